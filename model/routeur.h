// The rules of a router's workbench: reception of the frame, copies into
// the frame to forward, computations on demand, and the forwarding check.
// `routeur` is 1 or 2; each works on `g.routeurs[routeur]` only.
// Rows are those of `Trame`. Where a rule depends on a grid's current cell,
// the window passes that row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "global.h"

// What every received frame holds in its application layer, and in the
// fields a router shows masked (transport and IP "other fields").
extern const std::string donnees_application;
extern const std::string champs_masques;

// "Trame reçue". When no frame waits at either interface, counts one error
// with "Il n'est pas destinataire d'une trame !" and returns false, nothing
// else changed. Otherwise fills the received frame (application, transport
// and IP from the exercise, MAC from the router's group of `champs_trame`
// with the check value computed here), empties the frame to forward,
// clears the three flags, counts the hop and returns true.
bool recevoir_trame(Global& g, int routeur);

// Double click on a received grid: row `ligne_source` of the received layer
// into row `ligne_destination` of the same outgoing layer (both 0 for the
// application), then the flags that copy invalidates.
void copier_valeur_recue(Global& g, int routeur, Couche couche, int ligne_source,
                         int ligne_destination);

// Double click on the ARP cache grid or the routing-table grid: `texte`
// (the cell as the grid shows it) goes into row `ligne_destination` of the
// visible layer's outgoing grid, or nowhere when no layer is shown; then
// the flags. A copy from the routing table leaves the MAC flag where the
// router's profile says so (`table_routage_garde_total_mac`).
void copier_depuis_tables(Global& g, int routeur, const std::string& texte,
                          std::optional<Couche> couche_visible, int ligne_destination,
                          bool depuis_table_routage);

// "Tout copier" of the application, transport or IP layer (the MAC layer
// has none).
void tout_copier(Global& g, int routeur, Couche couche);

// Double click on the outgoing transport grid: at a router whose profile
// says `double_clic_transport_copie`, copies the whole received transport
// layer, clears only the MAC flag and returns true; elsewhere nothing
// (false).
bool copier_transport_par_double_clic(Global& g, int routeur);

// Double click on the outgoing IP grid: computes the time-to-live (row 3)
// or the IP check value (row 5) when its flag is false; nothing otherwise.
void calculer_ip(Global& g, int routeur, int ligne);

// Double click on the outgoing MAC grid: computes the MAC check value (row
// 0) when its flag is false; nothing otherwise.
void calculer_mac(Global& g, int routeur, int ligne);

// What "Emettre" finds wrong in the frame to forward, layer by layer.
struct JugementEmission {
  unsigned application = 0;
  unsigned transport = 0;
  unsigned reseau = 0;
  unsigned mac = 0;
  // The computations left undone (each also counted in its layer: the
  // time-to-live and the IP check value in `reseau`, the MAC check value in
  // `mac`).
  bool duree_vie_manquante = false;
  bool total_ip_manquant = false;
  bool total_mac_manquant = false;

  unsigned total() const;
  // One message per computation left undone, in the order they are
  // reported: time-to-live, IP check value, MAC check value.
  std::vector<std::string> messages_calculs() const;
  // One message per layer at fault, application to MAC.
  std::vector<std::string> messages_couches() const;
};

// Judges the frame to forward against the received one and the next hop;
// changes nothing. A router with no frame waiting is a fault.
JugementEmission juger_emission(Global& g, int routeur);

// Shows the judgement through the screen's error box, the missing
// computations first, then the layer messages, and counts the errors the
// way the router's profile says (`comptage_emission`).
void signaler_emission(Global& g, int routeur, const JugementEmission& jugement);

// The error count that each box of `signaler_emission` stands for, in the
// order the boxes come: the count once that box's own error is counted
// (a missing computation's box is its layer's error where a router counts
// one per layer), from the count `g.cumul_erreurs` before the report.
// Read by screen readers with each box; the label keeps its own timing.
std::vector<std::uint16_t> cumuls_des_messages(const Global& g, int routeur,
                                               const JugementEmission& jugement);

// Forwards the frame: red segment of the network it leaves on, this
// router's flags down, the next station's up, and the group of
// `champs_trame` of the other router when it is the next station.
void transmettre_trame(Global& g, int routeur);

// "Emettre": judges, reports and counts; a correct frame is forwarded and
// the result is true (the window then closes and disables its controls). A
// wrong one changes nothing but the count: false.
bool emettre_routeur(Global& g, int routeur);
