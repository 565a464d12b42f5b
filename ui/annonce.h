// What screen readers are told when a text the student must hear changes
// or a panel appears (the error count, the question, the exercise number,
// the success panel, the end of the series), and what an action did when
// the keyboard stays where it was (a value copied or computed, where the
// frame waits).
#pragma once

#include <QString>

class QLabel;
class QWidget;

// Sets the label's text and announces it: the label's accessible name is
// its text, so its name changes.
void ecrire_et_annoncer(QLabel* label, const QString& texte);

// Announces that `zone`, now shown, is to be read at once.
void annoncer_apparition(QWidget* zone);

// Says `texte` at once, the keyboard left where it is: the window of
// `pres_de` holds a few notifications (never drawn), used in turn; the one
// whose turn it is takes the object name "annonce" and the name `texte`,
// and is reported as appearing, the way screen readers expect a
// notification to speak.
void annoncer(QWidget* pres_de, const QString& texte);

// The last text announced in the window of `pres_de`; empty before any.
QString derniere_annonce(const QWidget* pres_de);

// While one lives, nothing is announced (a demonstration going back
// replays its steps from the start: only where it stops is told, not every
// copy on the way). Texts and names still change.
class SilenceAnnonces {
 public:
  SilenceAnnonces();
  ~SilenceAnnonces();
  SilenceAnnonces(const SilenceAnnonces&) = delete;
  SilenceAnnonces& operator=(const SilenceAnnonces&) = delete;
};

// Whether a SilenceAnnonces lives: what would be said later of an action
// done now is not to be said either.
bool annonces_en_silence();
