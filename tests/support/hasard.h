// A student who clicks everything: from a seed, a long sequence of the
// gestures a person can make on the real windows (menu, diagram, grid
// cells, console words, buttons, tabs, closing windows), only on what is
// visible, enabled and not blocked by a modal window; now and then the
// right move of the exercise, so that exercises go on. After each gesture
// the invariants of the program are checked against what the student saw:
// the error count, the frame's passage, the state of `Nouveau`, the
// controls each window may show, and the progress of the exercise.
//
// One concern a file: hasard_gestes.cpp (the random gestures and what a
// person can reach), hasard_coups.cpp (the right moves), hasard_invariants.cpp
// (the checks), hasard.cpp (the set-up and a run).
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>

#include "model/global.h"
#include "model/services.h"
#include "support/application_essai.h"

class GrilleChaines;
class QWidget;

// The program's generator, played from a seed so that a run can be
// repeated exactly; reseeding does nothing.
class AleatoireGraine final : public Aleatoire {
 public:
  explicit AleatoireGraine(std::uint64_t graine) : moteur_(graine) {}
  void reinitialiser() override {}
  double reel() override;
  int entier(int n) override;

 private:
  std::mt19937_64 moteur_;
};

// How a run is set up: the exercise file and the starting counts.
struct DepartHasard {
  // Text of routexos.qv; none: the settings name no exercise file.
  std::optional<QByteArray> exercices = QByteArray("1 4 P\r\n4 1 D\r\n2 3 T\r\n");
  std::uint32_t compteur_exercices = 0;
  std::uint16_t cumul_erreurs = 0;
  // Share of right moves among the gestures (0..1).
  double part_juste = 0.3;
};

// The set-up that seed `graine` gets in a long run: mostly random series
// without end, sometimes a closed list, no exercise file, or counts near
// their limits.
DepartHasard depart_pour_graine(std::uint64_t graine);

class EleveHasard {
 public:
  EleveHasard(ApplicationEssai& essai, std::uint64_t graine, double part_juste);

  // One gesture, chosen at random; returns what was done ("" when nothing
  // could be done).
  QString agir();
  // One gesture of a student who knows the exercise: the next step toward
  // its end (a new exercise between exercises). "" when there is none (the
  // series is over).
  QString coup_juste();
  // Checks every invariant against the state before the last gesture;
  // returns the faults found (none: empty) and takes the new state as the
  // reference for the next gesture.
  QStringList verifier();
  // Takes the present state as the reference, after a test changed the
  // model behind the windows' back (a count set near its limit).
  void reprendre() { avant_ = etat(); }

  // What was seen so far.
  long exercices_termines() const { return exercices_termines_; }
  long receptions_routeur() const { return receptions_routeur_; }
  long emissions_routeur() const { return emissions_routeur_; }
  long emissions_hote() const { return emissions_hote_; }

 private:
  struct Avant {
    std::uint16_t cumul = 0;
    std::size_t boites = 0;
    std::size_t confirmations = 0;
    std::uint32_t compteur = 0;
    bool nouveau_actif = true;
    bool frame_emise = false;
    std::array<bool, 2> routeur_recu{};
    std::array<bool, 2> routeur_emis{};
  };

  // Windows that can receive input now: the topmost modal one only, or
  // else every visible window of the program.
  std::vector<QWidget*> fenetres_atteignables() const;
  bool atteignable(const QWidget* controle) const;
  bool principale_atteignable() const;

  // Gestures.
  QString geste();
  QString geste_menu();
  QString geste_schema();
  QString geste_grille(bool double_clic);
  QString geste_console();
  QString geste_bouton();
  QString geste_onglet();
  QString geste_touche();
  QString geste_fermer();
  // "Show" opens its popup menu; the student then chooses its item or
  // leaves it.
  QString apres_show(QWidget* fenetre);

  // Steps of the right moves.
  QString ouvrir_station(QWidget* fenetre, int x, int y);
  QString juste_source();
  QString juste_routeur(int r);
  // Shows layer `couche` of router `r`.
  QString coup_couche(int r, Couche couche);

  // Whether router `r` has received / forwarded in this exercise, from
  // the model's hop count and flags.
  bool routeur_recu(int r) const;
  bool routeur_emis(int r) const;
  bool trame_emise() const;
  Avant etat() const;

  void verifier_comptes(QStringList& fautes);
  void verifier_passage(QStringList& fautes);
  void verifier_hotes(QStringList& fautes);
  void verifier_routeurs(QStringList& fautes);
  void verifier_fenetres(QStringList& fautes);

  template <class T>
  T* controle(QWidget* fenetre, const char* nom) const;
  int hasard(int n);
  bool pile(double probabilite);

  ApplicationEssai& essai_;
  Global& g_;
  std::mt19937_64 moteur_;
  double part_juste_;
  Avant avant_;
  // What the student knows beyond the model: an exercise started, and it
  // was received at its destination.
  bool commence_ = false;
  bool recu_ = false;
  int reception_hote_ = 0;
  bool impasse_ = false;  // the right move found nothing to do  // host whose "Réception" the last
                          // gesture pressed
  // Snapshots of what must stay until the next exercise.
  std::array<std::optional<Trame>, 2> recue_gardee_;
  std::array<std::optional<Trame>, 2> envoyee_gardee_;
  Tableau<std::string, 1, nb_stations> ip_depart_, mac_depart_;
  // The configuration file of each host that has one, as first shown.
  std::array<QString, nb_hotes + 1> inetcfg_;
  long exercices_termines_ = 0;
  long receptions_routeur_ = 0;
  long emissions_routeur_ = 0;
  long emissions_hote_ = 0;
};

// One run: the whole program started with `depart`, then `actions`
// gestures of the student of seed `graine`, each followed by the checks.
// Stops at the first fault (or exception), which `echec` describes: the
// seed, the gesture's index, what it was and the gestures before it.
struct ResultatHasard {
  bool reussi = true;
  QString echec;
  long actions = 0;
  long exercices_termines = 0;
  long receptions_routeur = 0;
  long emissions_routeur = 0;
  long emissions_hote = 0;
  std::uint16_t cumul_erreurs = 0;
  std::uint32_t compteur_exercices = 0;
};

ResultatHasard jouer_au_hasard(std::uint64_t graine, long actions, const DepartHasard& depart,
                               bool quitter_a_la_fin = false);

// The gesture being made, for a crash handler (a plain C string).
const char* geste_en_cours();
