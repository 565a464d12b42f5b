// The one seam through which every modal interaction passes: message boxes,
// the close confirmation, and the windows shown modally. The program uses
// `DialoguesQt`; the tests put a recorder in its place (tests/support), which
// answers every box at once, so that a whole exercise plays without a person.
#pragma once

#include <QString>
#include <QWidget>

class Dialogues {
 public:
  enum class Genre { avertissement, erreur };

  virtual ~Dialogues() = default;
  // A modal box with one OK button; returns once it is dismissed.
  virtual void message(Genre genre, const QString& texte) = 0;
  // A warning box with Yes and No; true for Yes. Dismissing it is No.
  virtual bool confirmer(const QString& texte) = 0;
  // Shows `fenetre` application-modal (it blocks the other windows), without
  // a nested event loop: the call returns at once.
  virtual void montrer_modal(QWidget* fenetre) = 0;
};

// Shows a window with the given modality and brings it to the front.
void montrer_fenetre(QWidget* fenetre, Qt::WindowModality modalite);

class DialoguesQt final : public Dialogues {
 public:
  void message(Genre genre, const QString& texte) override;
  bool confirmer(const QString& texte) override;
  void montrer_modal(QWidget* fenetre) override;
};
