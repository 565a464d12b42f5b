/*
 * Drives the whole application in tests. It builds a temporary class folder from the options, then
 * starts Application on it with a fixed clock and scripted dialog answers, and waits for the main
 * window to appear. The helpers find menu actions and the diagram by object name and press them
 * through QTest, as a user would.
 */
#include "application_essai.h"

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include "ui/main/fenetre_principale.h"

ApplicationEssai::ApplicationEssai() : ApplicationEssai(Options{}) {}

ApplicationEssai::ApplicationEssai(const Options& options) {
  // Null when the options carry no exercise file.
  const QByteArray* exercices = options.exercices ? &*options.exercices : nullptr;
  dossier_ = std::make_unique<DossierEssai>(options.reglages.value_or(QByteArray()), exercices);
  // Without settings, the folder's devireda.INI is removed after the folder is made, so start-up
  // finds no settings file at all.
  if (!options.reglages) QFile::remove(dossier_->chemin() + QStringLiteral("/devireda.INI"));
  global.horloge = &horloge;
  dialogues.textes_saisis = options.textes_saisis;
  application_ = std::make_unique<Application>(global, dialogues, dossier_->chemin_std());
  // Only a started application is shown and waited for; a failed start leaves no window.
  if (application_->demarree()) {
    application_->montrer();
    if (!QTest::qWaitForWindowExposed(&principale())) qFatal("main window not shown");
  }
}

// The application is destroyed first, and only then is the folder it ran on removed.
ApplicationEssai::~ApplicationEssai() {
  application_.reset();
  dossier_.reset();
}

FenetrePrincipale& ApplicationEssai::principale() {
  return application_->principale();
}

QAction* ApplicationEssai::menu(const char* nom) {
  auto* action = principale().findChild<QAction*>(QString::fromLatin1(nom));
  if (action == nullptr) qFatal("no menu item %s", nom);
  return action;
}

void ApplicationEssai::cliquer_menu(const char* nom) {
  QAction* action = menu(nom);
  QMenuBar* barre = principale().menuBar();
  // The click lands at the centre of the action's place in the menu bar.
  QTest::mouseClick(barre, Qt::LeftButton, Qt::NoModifier, barre->actionGeometry(action).center());
}

void ApplicationEssai::appuyer_schema(int x, int y) {
  auto* image = principale().findChild<QWidget*>(QStringLiteral("Image"));
  if (image == nullptr) qFatal("no image area");
  // A press and a release at the same point, in the image's own coordinates.
  QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
  QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

// Hides every window except the main one.
void ApplicationEssai::fermer_stations() {
  for (QWidget* fenetre : application_->fenetres()) {
    if (fenetre != &principale()) fenetre->hide();
  }
}
