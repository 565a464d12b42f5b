// Reading a real message box of the program (`DialoguesQt`) while it is up:
// a timer, run by the box's own event loop, notes what the box shows and
// answers it as a person would.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

// What a message box showed while it was up.
struct BoiteVue {
  bool vue = false;
  QMessageBox::Icon icone = QMessageBox::NoIcon;
  QMessageBox::StandardButtons boutons;
  QMessageBox::StandardButton defaut = QMessageBox::NoButton;
  QString titre;
  // The text as the box's label holds it, and how the label reads it.
  QString texte;
  Qt::TextFormat format = Qt::AutoText;
  bool modale = false;
  // What a screen reader says of the box besides its text.
  QString description;
};

// Runs `montrer`, which opens a real message box, reads the box once it is
// up, then gives it `reponse`: a click on that button, or the Escape key
// for QMessageBox::Escape. A box without that button is closed unanswered
// (the test then fails on `boutons`).
BoiteVue lire_boite(const std::function<void()>& montrer, QMessageBox::StandardButton reponse);
