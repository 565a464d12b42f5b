// The one seam through which every modal interaction passes: message boxes,
// the close confirmation, and the windows shown modally. The program uses
// `DialoguesQt`; tests use `DialoguesEnregistres`, which records every box
// and answers it at once, so that a whole exercise plays without a person.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <vector>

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

// For tests: every box is recorded with what the observer saw at that
// moment, and answered at once.
class DialoguesEnregistres final : public Dialogues {
 public:
  struct Boite {
    Genre genre;
    QString texte;
    QString vu;  // what `observateur` returned when the box was shown
  };

  void message(Genre genre, const QString& texte) override;
  bool confirmer(const QString& texte) override;
  void montrer_modal(QWidget* fenetre) override;

  // Texts of the message boxes shown so far, in order.
  QStringList textes() const;
  void oublier() {
    boites.clear();
    confirmations.clear();
  }

  std::vector<Boite> boites;
  QStringList confirmations;
  // Answers to the next confirmations; Yes once they run out unless
  // `reponse_par_defaut` says otherwise.
  std::deque<bool> reponses;
  bool reponse_par_defaut = true;
  // Called at each message box, e.g. to read the error label as shown.
  std::function<QString()> observateur;
};
