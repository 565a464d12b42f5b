#include "dialogues.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

QWidget* fenetre_active() {
  return QApplication::activeWindow();
}

// A modal box whose text shows as written: folder names and settings values
// are outside text, never markup.
QMessageBox::StandardButton boite(QMessageBox::Icon icone, const QString& texte,
                                  QMessageBox::StandardButtons boutons,
                                  QMessageBox::StandardButton defaut) {
  QMessageBox boite(icone, QApplication::applicationDisplayName(), texte, boutons,
                    fenetre_active());
  boite.setTextFormat(Qt::PlainText);
  boite.setDefaultButton(defaut);
  // The keyboard goes back where it was when the box is answered, whether
  // or not the desktop gives the window back its activation.
  const QPointer<QWidget> fenetre = boite.parentWidget();
  const QPointer<QWidget> controle = QApplication::focusWidget();
  const auto reponse = static_cast<QMessageBox::StandardButton>(boite.exec());
  // Unless another modal window came up meanwhile.
  QWidget* modale = QApplication::activeModalWidget();
  if (fenetre != nullptr && fenetre->isVisible() && (modale == nullptr || modale == fenetre)) {
    fenetre->activateWindow();
    if (controle != nullptr && controle->window() == fenetre && controle->isVisible() &&
        controle->isEnabled()) {
      controle->setFocus(Qt::ActiveWindowFocusReason);
    }
  }
  return reponse;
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
  boite(genre == Genre::avertissement ? QMessageBox::Warning : QMessageBox::Critical, texte,
        QMessageBox::Ok, QMessageBox::Ok);
}

bool DialoguesQt::confirmer(const QString& texte) {
  return boite(QMessageBox::Warning, texte, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
         QMessageBox::Yes;
}

void DialoguesQt::montrer_modal(QWidget* fenetre) {
  montrer_fenetre(fenetre, Qt::ApplicationModal);
}
