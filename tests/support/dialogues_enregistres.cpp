#include "dialogues_enregistres.h"

void DialoguesEnregistres::message(Genre genre, const QString& texte) {
  boites.push_back({genre, texte, observateur ? observateur() : QString()});
}

bool DialoguesEnregistres::confirmer(const QString& texte) {
  confirmations.push_back(texte);
  if (reponses.empty()) return reponse_par_defaut;
  const bool oui = reponses.front();
  reponses.pop_front();
  return oui;
}

void DialoguesEnregistres::montrer_modal(QWidget* fenetre) {
  montrer_fenetre(fenetre, Qt::ApplicationModal);
}

QStringList DialoguesEnregistres::textes() const {
  QStringList liste;
  for (const auto& boite : boites) liste << boite.texte;
  return liste;
}
