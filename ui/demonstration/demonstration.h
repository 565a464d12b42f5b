// The demonstration's player: the answer key of the exercise in progress
// (model/corrige.h) with the reason of every value (model/explications.h),
// played one step at a time on the real windows, as a student who knows
// the rules would play it: the station opened from the diagram, the frame
// taken at a router, each cell chosen then filled, "Emettre", and the
// destination's "Réception". The rules run as in any exercise (the diagram
// traces each hop in red); a right play counts no error.
#pragma once

#include <QRect>
#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

#include "model/corrige.h"
#include "model/explications.h"
#include "ui/contexte.h"
#include "ui/demonstration/coups.h"

class FenetrePrincipale;
class FenetresOuvertes;
class QWidget;

class Demonstration {
 public:
  struct Pas {
    enum class Geste {
      valeur,       // a value into its cell
      trame_recue,  // a router opened from the diagram, "Trame reçue"
      emettre,      // "Emettre" at the station whose values were just played
      reception,    // the destination opened from the diagram, "Réception"
    };
    Geste geste = Geste::valeur;
    Station station = Station::de_l_hote(1);
    // The value and its reason (`valeur` and `reception`).
    std::optional<ValeurCorrigee> valeur;
    PasExplique explique;
    QString titre;   // one line: the station and the field
    QString raison;  // what the value is and why, where it comes from
  };

  Demonstration(Contexte& contexte, FenetrePrincipale& principale, FenetresOuvertes& fenetres);

  // The exercise in progress brought back to its start (the last one, when
  // the series is over), or a new one: the source host's window open,
  // nothing played. False when there is nothing to show (no exercise can
  // start).
  bool commencer();

  // The next step played; false when every step is played already or a
  // window did not do what the step expects (the steps played stay).
  bool suivant();
  // Back to `n` steps played: the exercise from its start, then its first
  // `n` steps again.
  bool aller_a(std::size_t n);
  bool precedent() { return joues_ > 0 && aller_a(joues_ - 1); }
  bool recommencer() { return aller_a(0); }

  std::size_t joues() const { return joues_; }
  std::size_t nombre() const { return pas_.size(); }
  bool fini() const { return joues_ == pas_.size(); }
  const std::vector<Pas>& pas() const { return pas_; }
  // The question of the exercise shown.
  const QString& question() const { return question_; }

  // The window of the step last played (the source host's before the
  // first), and on screen the cell or button it acted on; nothing when no
  // window is shown.
  QWidget* fenetre_en_cours() const;
  std::optional<QRect> champ_en_cours() const;

 private:
  // The list of steps of the exercise in progress, from its answer key.
  void lire_exercice();
  bool jouer(const Pas& pas);
  // Opens a station's window by a press in the middle of its place on the
  // diagram, as the student does.
  QWidget* ouvrir(Station station);
  QWidget* fenetre(Station station) const;

  Contexte& contexte_;
  FenetrePrincipale& principale_;
  FenetresOuvertes& fenetres_;
  GestesDuProgramme gestes_;
  std::vector<Pas> pas_;
  std::size_t joues_ = 0;
  QString question_;
};
