// What the station windows may ask of the main window.
#pragma once

#include <QRect>
#include <QString>

class Principale {
 public:
  virtual ~Principale() = default;
  // Enables the menu item `Nouveau` (the exercise is over).
  virtual void activer_nouveau() = 0;
  // The end-of-series test, run after a successful reception: the text the
  // main window now shows for the end of the series, empty while the
  // series goes on.
  virtual QString fin_de_serie() = 0;
  // The main window's outer frame and its diagram, in screen coordinates:
  // a host window opens where it leaves the diagram in view.
  virtual QRect cadre_a_l_ecran() const = 0;
  virtual QRect schema_a_l_ecran() const = 0;
  // What the window manager adds around a window (title bar, borders), as
  // the main window has it.
  virtual QSize bords_de_fenetre() const = 0;
};
