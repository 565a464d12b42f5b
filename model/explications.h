// Why each value of the exercise in progress is what it is. For every value
// the student has to produce, in play order (the moves of the answer key),
// the field as the student sees it and the rule that gives the value, with
// this exercise's numbers: the answer key shows them, the training mode
// (`explications`) adds the reason of the first wrong field to the boxes
// that count an error, and a demonstration can play the list.
//
// Nothing here restates what the program accepts: the values come from the
// answer key's play (model/corrige.h), the facts from the topology (networks
// and masks, gateways, ARP caches, routing tables), and a field is called
// wrong only when the check itself (`emettre_hote`, `juger_emission`)
// refuses it on a copy of the state.
//
// Texts are Windows-1252, as everywhere in the model.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "global.h"
#include "routeur.h"
#include "services.h"
#include "stations.h"

// Where a value goes: the grid of the station's window, by its control's
// object name, or the host's "Réception" button for the step that ends the
// exercise (no cell).
enum class GrilleReponse {
  adresses,
  couche_appli_a_emettre,
  couche_transport_a_emettre,
  couche_ip_a_emettre,
  couche_mac_a_emettre,
  reception,
};

// One move of the exercise and its reason.
struct PasExplique {
  Station station = Station::de_l_hote(1);  // the window it is played in
  GrilleReponse grille = GrilleReponse::adresses;
  // The cell, as the grid addresses it: (column 1 or 2, row 1 or 2) of
  // `adresses`; (0, row) of a router's outgoing grid; (0, 0) for the
  // reception.
  int colonne = 0;
  int ligne = 0;
  // Its step in the answer key (`Corrige::etapes`) and its rank among that
  // step's values (0 for the reception, which has none).
  std::size_t etape = 0;
  std::size_t rang = 0;
  std::string champ;   // "Routeur 1, couche IP à émettre, Durée de vie"
  std::string valeur;  // what the program accepts there; empty for the reception
  std::string regle;   // the rule, in one or two sentences, with the exercise's numbers
  std::string ou;      // where the student finds the value, or what to press
};

// The moves of the current exercise in play order, each with its reason;
// nothing before the first exercise.
std::vector<PasExplique> explications_exercice(const Global& g);

// The lines the training mode adds under a box: the field, the rule, where
// the right value is found.
std::string lignes_explication(const PasExplique& pas);

// The text of a box that counts an error at `etape` (`compter_erreur`): in
// training mode, `message` unchanged as its first line, then the reason of
// the first wrong field (the host's address grid) or where the frame waits
// (a reception where none does); otherwise `message` alone.
std::string texte_de_boite(const Global& g, EtapeExercice etape, const std::string& message);

// While it lives, it stands in for the screen of `g` and adds to each box
// of the forwarding report of `routeur` (the computations left undone, then
// one box per layer at fault, as `signaler_emission` shows them) the reason
// of its field: the computation's cell, or the first wrong field of the
// layer. Does nothing when the training mode is off or the frame is right.
class ExplicationsEmission final : public Ecran {
 public:
  ExplicationsEmission(Global& g, int routeur, const JugementEmission& jugement);
  ~ExplicationsEmission() override;
  ExplicationsEmission(const ExplicationsEmission&) = delete;
  ExplicationsEmission& operator=(const ExplicationsEmission&) = delete;

  void afficher_cumul(const std::string& libelle) override;
  void avertissement(const std::string& message) override;
  void erreur(const std::string& message) override;
  void numero_exercice(const std::string& texte) override;
  void tracer_segment(int reseau) override;

 private:
  // The boxes of the report and their texts.
  void expliquer(int routeur, const JugementEmission& jugement);

  Global& g_;
  Ecran* ecran_;
  // The boxes the report shows, in order, and their texts with reasons.
  std::vector<std::string> messages_;
  std::vector<std::string> textes_;
  std::size_t rang_ = 0;
};
