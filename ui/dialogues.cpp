#include "dialogues.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QWidget* fenetre_active() {
  return QApplication::activeWindow();
}

}  // namespace

void montrer_fenetre(QWidget* fenetre, Qt::WindowModality modalite) {
  if (fenetre->isVisible() && fenetre->windowModality() != modalite) {
    fenetre->hide();  // modality is taken into account only when shown
  }
  fenetre->setWindowModality(modalite);
  fenetre->show();
  fenetre->raise();
  fenetre->activateWindow();
}

void DialoguesQt::message(Genre genre, const QString& texte) {
  const QString titre = QApplication::applicationDisplayName();
  if (genre == Genre::avertissement) {
    QMessageBox::warning(fenetre_active(), titre, texte, QMessageBox::Ok);
  } else {
    QMessageBox::critical(fenetre_active(), titre, texte, QMessageBox::Ok);
  }
}

bool DialoguesQt::confirmer(const QString& texte) {
  const auto reponse =
      QMessageBox::warning(fenetre_active(), QApplication::applicationDisplayName(), texte,
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  return reponse == QMessageBox::Yes;
}

void DialoguesQt::montrer_modal(QWidget* fenetre) {
  montrer_fenetre(fenetre, Qt::ApplicationModal);
}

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
