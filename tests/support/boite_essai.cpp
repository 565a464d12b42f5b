/*
 * Runs a caller's function that opens a real message box and, from a polling timer driven by the
 * box's own modal loop, copies what the box shows into a BoiteVue before answering it.
 */
#include "boite_essai.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

BoiteVue lire_boite(const std::function<void()>& montrer, QMessageBox::StandardButton reponse) {
  BoiteVue vu;
  QTimer sonde;
  sonde.setInterval(5);
  // The timer fires inside the box's modal event loop, because `montrer` does not return until the
  // box closes. Ticks that find no visible message box return without stopping, so the probe
  // repeats every 5 ms.
  QObject::connect(&sonde, &QTimer::timeout, [&] {
    auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (boite == nullptr || !boite->isVisible()) return;
    sonde.stop();
    vu.vue = true;
    vu.icone = boite->icon();
    vu.boutons = boite->standardButtons();
    QPushButton* defaut = boite->defaultButton();
    vu.defaut = defaut != nullptr ? boite->standardButton(defaut) : QMessageBox::NoButton;
    vu.titre = boite->windowTitle();
    vu.description = boite->accessibleDescription();
    vu.modale = boite->isModal();
    // The text and its format come from the child label with that object name. Without one,
    // `texte` and `format` keep their defaults.
    if (auto* label = boite->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      vu.texte = label->text();
      vu.format = label->textFormat();
    }
    if (reponse == QMessageBox::Escape) {
      QTest::keyClick(boite, Qt::Key_Escape);
    } else if (QAbstractButton* bouton = boite->button(reponse)) {
      QTest::mouseClick(bouton, Qt::LeftButton);
    } else {
      boite->reject();
    }
  });
  sonde.start();
  // `vu` is filled only by the timer while this call runs. If no box ever comes up, `vue` stays
  // false.
  montrer();
  return vu;
}
