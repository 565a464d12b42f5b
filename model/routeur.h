// The rules of a router's workbench: reception of the frame, copies into
// the frame to forward, computations on demand, and the forwarding check.
// `routeur` is 1 or 2; each works on `g.routeurs[routeur]` only.
// Rows are those of `Trame`. Where a rule depends on a grid's current cell,
// the window passes that row.
#pragma once

#include <optional>
#include <string>

#include "global.h"

// Interfaces of a router: 5 and 6 for Routeur 1, 7 and 8 for Routeur 2.
int interface_gauche(int routeur);
int interface_droite(int routeur);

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
// the flags. A copy from Routeur 1's routing table leaves its MAC flag.
void copier_depuis_tables(Global& g, int routeur, const std::string& texte,
                          std::optional<Couche> couche_visible, int ligne_destination,
                          bool depuis_table_routage);

// "Tout copier" of the application, transport or IP layer (the MAC layer
// has none).
void tout_copier(Global& g, int routeur, Couche couche);

// Routeur 2 only: double click on the outgoing transport grid copies the
// whole received transport layer and clears only the MAC flag.
void copier_transport_par_double_clic(Global& g, int routeur);

// Double click on the outgoing IP grid: computes the time-to-live (row 3)
// or the IP check value (row 5) when its flag is false; nothing otherwise.
void calculer_ip(Global& g, int routeur, int ligne);

// Double click on the outgoing MAC grid: computes the MAC check value (row
// 0) when its flag is false; nothing otherwise.
void calculer_mac(Global& g, int routeur, int ligne);

// "Emettre": checks the frame to forward layer by layer, shows the messages
// in order through the screen's error box and counts the errors in the
// router's own way (Routeur 1: one per layer message, Routeur 2: the total).
// A correct frame is forwarded (red segment, flags, group of the other
// router) and the result is true; the window then closes and disables its
// controls. A wrong one changes nothing but the count: false.
bool emettre_routeur(Global& g, int routeur);
