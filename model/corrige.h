// The answer key of the exercise in progress, for the teacher: every value
// the student has to enter, in play order, each with where it comes from.
// The values are not restated here: the whole exercise is played on a copy
// of the state with the model's own operations (the host's emission, the
// router's reception, copies, computations and forwarding check, the
// destination's reception), and each value is read from that play; a value
// the rules refused would be a fault.
//
// Texts are Windows-1252, as everywhere in the model.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "global.h"

// How the student gets a value into its cell.
enum class Provenance {
  question,     // a double click on the address in the question of the console
  cache_arp,    // a double click on the value in the station's ARP cache
  trame_recue,  // a copy of the same row of the received frame
  calcul,       // a double click on the cell itself, which computes it
};

struct ValeurCorrigee {
  // The cell: at a host, (colonne 1 "Destination" or 2 "Source", ligne 1
  // "Couche réseau" or 2 "Couche MAC") of `adresses`; at a router, row
  // `ligne` of the outgoing grid of `couche` (colonne 0).
  Couche couche = Couche::application;
  int colonne = 0;
  int ligne = 0;
  std::string intitule;  // the cell as the window labels it
  std::string valeur;    // what the program accepts there
  // At a router, the same row of the received frame; empty at a host.
  std::string recu;
  Provenance provenance = Provenance::trame_recue;
  std::string origine;  // one short line: where it comes from
};

struct EtapeCorrigee {
  enum class Genre { emission, routeur, reception };
  Genre genre = Genre::emission;
  int numero = 0;        // the host 1..4, or the router 1..2
  std::string titre;     // "Host 1 : émission", "Routeur 1", ...
  std::string consigne;  // what to press, in one line
  std::vector<ValeurCorrigee> valeurs;
};

struct Corrige {
  std::string question;  // the question line of the main window
  std::vector<EtapeCorrigee> etapes;
  // The step the frame is at; `etapes.size()` once the exercise is over.
  std::size_t etape_en_cours = 0;
};

// The moves of a student who knows the rules, at `routeur` once it has
// received the frame: the received layers copied whole, the MAC type
// copied, the next hop's MAC addresses, then the time-to-live, the IP check
// value and the MAC check value computed in that order. The answer key is
// read from this play; tests replay it to forward a right frame.
void construire_trame_juste(Global& g, int routeur);

// The exercise in progress back at its start: nothing emitted, nothing
// received, the frame at its first time-to-live, the hosts' address grids
// and the routers' work empty. The count, the series and the exercise's
// own values stay as they are.
void remettre_au_depart(Global& g);

// The answer key of the current exercise; nothing before the first one.
// `termine`: the exercise is over (the main window offers `Nouveau` again).
std::optional<Corrige> corrige_exercice(const Global& g, bool termine);
