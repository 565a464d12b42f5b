// The recording seam of the tests: every box is recorded with what the
// observer saw at that moment, and answered at once, so that a whole
// exercise plays through the real windows without a person.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "ui/dialogues.h"

class DialoguesEnregistres final : public Dialogues {
 public:
  struct Boite {
    Genre genre;
    QString texte;
    QString vu;  // what `observateur` returned when the box was shown
    // What the program asked a screen reader to say with this box besides
    // its text, when it asked (decrire_prochains_messages).
    std::optional<QString> description;
  };

  void message(Genre genre, const QString& texte) override;
  bool confirmer(const QString& texte) override;
  void montrer_modal(QWidget* fenetre) override;
  // The next answer of `textes_saisis` (nothing: cancelled); each question
  // is kept in `questions_texte`.
  std::optional<QString> demander_texte(const QString& titre, const QString& libelle,
                                        int longueur_max) override;
  std::optional<QString> choisir_dossier(const QString& titre) override;
  std::optional<QString> choisir_fichier_a_ecrire(const QString& titre, const QString& nom_propose,
                                                  const QString& filtres) override;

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
  // Answers to the text, folder and file dialogs, in order; cancelled once
  // they run out.
  std::deque<std::optional<QString>> textes_saisis;
  QStringList questions_texte;
};
