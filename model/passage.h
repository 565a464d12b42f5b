// Passage of the frame from station to station: the hop tables, the
// waiting flags, the MAC fields left for the next router, the red trace.
#pragma once

#include <cstdint>

#include "global.h"

// Station sending / receiving hop `saut` (0..nb_sauts_max - 1) of the path
// from host `source` to host `destination`; 0 when the path has no such hop.
// The paths follow from the stations' networks (model/stations.h).
std::uint8_t emetteur_saut(int source, int destination, int saut);
std::uint8_t recepteur_saut(int source, int destination, int saut);

// Group of `champs_trame` read by receiving station `station`: its router's
// number for a router interface, 0 for a host.
int groupe_trame(int station);

// Network (1..nb_reseaux) a host lies on: `reseau_de_la_station`, refusing a
// station that is not a host.
int reseau_de_l_hote(int hote);

// Whether a frame waits at host `hote` (1..4) or at router `routeur` (1, 2:
// either of its interfaces).
bool trame_pour_hote(const Global& g, int hote);
bool trame_pour_routeur(const Global& g, int routeur);

// The station that receives the first hop of the current exercise: the
// destination when both hosts are on network 2, else the router interface.
std::uint8_t premier_saut(const Global& g);

// "Emettre" at host `hote`: compares the four cells of `adresses[hote]`
// with the addresses the exercise requires, in the order (1,1), (1,2),
// (2,1), (2,2). At the first difference counts one error with "Au moins une
// adresse est incorrecte" and returns false, changing nothing else. When
// all four are right marks the first-hop station, writes its group of
// `champs_trame`, draws the source network in red and returns true; the
// window then disables its controls and closes.
bool emettre_hote(Global& g, int hote);

// "Réception" at host `hote`: true when a frame waits there; otherwise
// counts one error with "Il n'est pas destinataire d'une trame !" and
// returns false.
bool accepter_trame_hote(Global& g, int hote);
