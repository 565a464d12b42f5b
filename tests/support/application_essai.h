// The whole program, started as `main` starts it, in a temporary folder and
// with the recording seam: the nine windows, the model, and the helpers a
// test needs to act through the real widgets.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <deque>
#include <memory>
#include <optional>

#include "model/doubles.h"
#include "model/global.h"
#include "support/dialogues_enregistres.h"
#include "support/dossier_essai.h"
#include "ui/main/demarrage.h"

class QAction;
class FenetrePrincipale;

class ApplicationEssai {
 public:
  struct Options {
    // Text of devireda.INI; none: the folder has no settings file.
    std::optional<QByteArray> reglages = QByteArray();
    // Text of questions/routexos.qv; none: no exercise file.
    std::optional<QByteArray> exercices;
    // Answers to the text dialogs asked at start-up (the student's name).
    std::deque<std::optional<QString>> textes_saisis;

    // A folder with this settings file and this exercise file.
    static Options avec(const QByteArray& reglages, const QByteArray& exercices) {
      Options o;
      o.reglages = reglages;
      o.exercices = exercices;
      return o;
    }
  };

  // An exercise file of the twelve paths, one exercise each, then the end
  // of the series.
  static inline const QByteArray douze_chemins =
      "1 2 D\r\n1 3 p\r\n1 4 T\r\n2 1 w\r\n2 3 W\r\n2 4 d\r\n"
      "3 1 P\r\n3 2 t\r\n3 4 W\r\n4 1 D\r\n4 2 p\r\n4 3 T\r\nFIN\r\n";

  // Starts with an empty settings file (every default) and no exercise file.
  // When the model starts, the main window is shown, as the program does.
  ApplicationEssai();
  explicit ApplicationEssai(const Options& options);
  ~ApplicationEssai();

  // The state of the run. The clock is `horloge`, which the test moves.
  Global global;
  HorlogeFixe horloge;
  DialoguesEnregistres dialogues;

  Application& application() { return *application_; }
  FenetrePrincipale& principale();
  const DossierEssai& dossier() const { return *dossier_; }

  // A menu item of the main window by its name (`Nouveau`, `Apropos1`,
  // `Quitter1`).
  QAction* menu(const char* nom);
  // A click on a menu item of the main window's menu bar, as the student
  // does (nothing happens when it is disabled or the window is blocked).
  void cliquer_menu(const char* nom);
  // Chooses the menu item `Nouveau`.
  void nouvel_exercice() { cliquer_menu("Nouveau"); }
  // A press of the left button at (x, y) of the diagram's image area.
  void appuyer_schema(int x, int y);
  void appuyer_schema(QPoint position) { appuyer_schema(position.x(), position.y()); }
  // Hides every window except the main one, as if the student closed them.
  void fermer_stations();

 private:
  std::unique_ptr<DossierEssai> dossier_;
  std::unique_ptr<Application> application_;
};
