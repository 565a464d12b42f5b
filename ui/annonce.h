// What screen readers are told when a text the student must hear changes
// or a panel appears (the error count, the question, the exercise number,
// the success panel, the end of the series).
#pragma once

#include <QString>

class QLabel;
class QWidget;

// Sets the label's text and announces it: the label's accessible name is
// its text, so its name changes.
void ecrire_et_annoncer(QLabel* label, const QString& texte);

// Announces that `zone`, now shown, is to be read at once.
void annoncer_apparition(QWidget* zone);
