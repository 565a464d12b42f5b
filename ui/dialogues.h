// The one seam through which every modal interaction passes: message boxes,
// the close confirmation, and the windows shown modally. The program uses
// `DialoguesQt`; the tests put a recorder in its place (tests/support), which
// answers every box at once, so that a whole exercise plays without a person.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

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
  // A small box that asks for one line of text (at most `longueur_max`
  // characters); nothing when it is cancelled.
  virtual std::optional<QString> demander_texte(const QString& titre, const QString& libelle,
                                                int longueur_max) = 0;
  // What the next message boxes say to a screen reader besides their text,
  // one each, in order, where the caller knows better than the usual
  // description (the count each box of a router's report stands for).
  // What is left over is dropped by the next call.
  void decrire_prochains_messages(QStringList a_venir) {
    descriptions_a_venir_ = std::move(a_venir);
  }
  // A folder dialog; nothing when it is cancelled.
  virtual std::optional<QString> choisir_dossier(const QString& titre) = 0;
  // A save dialog offering `nom_propose` and the file types of `filtres`
  // (Qt's "Description (*.ext);;..."); nothing when it is cancelled.
  virtual std::optional<QString> choisir_fichier_a_ecrire(const QString& titre,
                                                          const QString& nom_propose,
                                                          const QString& filtres) = 0;

 protected:
  // The description given for the box shown now, if one was given.
  std::optional<QString> prendre_description() {
    if (descriptions_a_venir_.isEmpty()) return std::nullopt;
    return descriptions_a_venir_.takeFirst();
  }

 private:
  QStringList descriptions_a_venir_;
};

// Shows a window with the given modality and brings it to the front.
void montrer_fenetre(QWidget* fenetre, Qt::WindowModality modalite);

// From now on, notes which control each window's menu bar took the keyboard
// from, so that a window or a box opened from the menu gives the keyboard
// back to that control, not to the menu bar (which, once its menu is gone,
// would hold the keyboard without acting on any key). Once is enough.
void suivre_le_clavier();

// The control whose keys the student was using: the focused one, or, while
// the menu bar holds the keyboard, the one it took it from.
QWidget* controle_en_usage();

class DialoguesQt final : public Dialogues {
 public:
  // What a screen reader says with every message box besides its text
  // (the error count): asked for each time a box is shown.
  void decrire_messages(std::function<QString()> description) {
    description_ = std::move(description);
  }

  void message(Genre genre, const QString& texte) override;
  bool confirmer(const QString& texte) override;
  void montrer_modal(QWidget* fenetre) override;
  std::optional<QString> demander_texte(const QString& titre, const QString& libelle,
                                        int longueur_max) override;
  std::optional<QString> choisir_dossier(const QString& titre) override;
  std::optional<QString> choisir_fichier_a_ecrire(const QString& titre, const QString& nom_propose,
                                                  const QString& filtres) override;

 private:
  std::function<QString()> description_;
};
