// Texts and orders that the station windows show, derived from the model.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "global.h"
#include "stations.h"

// Order in which a station's ARP cache entries are shown at an activation:
// `n` entry numbers (1-based), the stored order rotated from a random
// entry, forwards or backwards. With `sens_seul` (a host whose profile says
// `ordre_cache_sens_seul`) only the direction is drawn: entries 1, 2 or 2,
// 1. Draws from `g.aleatoire`.
std::vector<int> ordre_cache(Global& g, int n, bool sens_seul);

// A network part completed to four groups for display: "192.168.101" gives
// "192.168.101.000", "010" gives "010.000.000.000"; a full address stays.
std::string completer_reseau(const std::string& reseau);

// Routing table `routeur` as its grid shows it: rows 1..3, each network,
// gateway, metric (the network completed).
std::vector<Route> routes_affichees(const Global& g, int routeur);

// The five lines of "Show Interfaces" at router 1 or 2.
std::vector<std::string> lignes_show_interfaces(const Global& g, int routeur);

// The five lines of the configuration file ("Inetcfg") of host `hote`,
// whose row has one (the server); any other host is a programming fault
// (std::invalid_argument).
std::vector<std::string> lignes_inetcfg(const Global& g, int hote);

// The TCP/IP configuration that host 1, 2 or 4 shows in its properties
// dialog; `passerelle2` is set for host 2 only.
struct ConfigurationTcpip {
  std::string ip;
  std::string masque;
  std::string passerelle;
  std::optional<std::string> passerelle2;
  std::string dns;
};
ConfigurationTcpip configuration_tcpip(const Global& g, int hote);

// The lines that "Copier" appends to the main window's memo, from the texts
// of the dialog's fields; the third only when a second gateway is shown.
std::vector<std::string> lignes_copier(const std::string& ip, const std::string& masque,
                                       const std::string& passerelle, const std::string& dns,
                                       const std::optional<std::string>& passerelle2);

// The question written into a host console at the first activation after
// an exercise starts; empty (and nothing to do) otherwise. Clears
// `question_a_afficher`.
std::optional<std::string> prendre_question(Global& g);
