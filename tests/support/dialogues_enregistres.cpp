/*
 * Records every box, confirmation and question the program raises. Confirmations are answered from
 * `reponses` and text, folder and file dialogs from `textes_saisis`, each queue used front first.
 */
#include "dialogues_enregistres.h"

void DialoguesEnregistres::message(Genre genre, const QString& texte) {
  // `observateur` and the description are read at the moment the box is recorded, so `vu` reflects
  // the screen as it was then.
  boites.push_back({genre, texte, observateur ? observateur() : QString(), prendre_description()});
}

bool DialoguesEnregistres::confirmer(const QString& texte) {
  confirmations.push_back(texte);
  // The text is recorded before answering, so `confirmations` also lists those answered by
  // default. With `reponses` {false}, the first call returns false and later ones
  // `reponse_par_defaut`.
  if (reponses.empty()) return reponse_par_defaut;
  const bool oui = reponses.front();
  reponses.pop_front();
  return oui;
}

void DialoguesEnregistres::montrer_modal(QWidget* fenetre) {
  montrer_fenetre(fenetre, Qt::ApplicationModal);
}

namespace {

// An empty queue and a queued nullopt both read as cancelled, but only the queued one is consumed.
// With {nullopt, "x"}: cancelled, then "x", then cancelled for good.
std::optional<QString> reponse_suivante(std::deque<std::optional<QString>>& reponses) {
  if (reponses.empty()) return std::nullopt;
  const bool repondu = reponses.front().has_value();
  const QString texte = reponses.front().value_or(QString());
  reponses.pop_front();
  if (!repondu) return std::nullopt;
  return texte;
}

}  // namespace

std::optional<QString> DialoguesEnregistres::demander_texte(const QString& titre,
                                                            const QString& libelle, int) {
  // Title and label are joined by " : ", so a test can tell which question was asked.
  questions_texte.push_back(titre + " : " + libelle);
  return reponse_suivante(textes_saisis);
}

std::optional<QString> DialoguesEnregistres::choisir_dossier(const QString& titre) {
  questions_texte.push_back(titre);
  return reponse_suivante(textes_saisis);
}

// The proposed name and filters are ignored; only the title is recorded.
std::optional<QString> DialoguesEnregistres::choisir_fichier_a_ecrire(const QString& titre,
                                                                      const QString&,
                                                                      const QString&) {
  questions_texte.push_back(titre);
  return reponse_suivante(textes_saisis);
}

QStringList DialoguesEnregistres::textes() const {
  QStringList liste;
  for (const auto& boite : boites) liste << boite.texte;
  return liste;
}
