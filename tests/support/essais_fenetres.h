// The window tests make one program: each test file registers its test
// class here, and the program runs the class of the file named by its first
// argument, as CTest starts it (`essais_fenetres test_routeurs`), with Qt
// Test's own options after that name. One program is linked once and has
// its meta-object code made once, where a program per file had the build
// do both for each.
#pragma once

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

using LancerEssai = int (*)(int argc, char** argv);

// Registers `lancer` under the name of the source file `fichier` without
// its folder and extension ("test_routeurs"). Returns true, for a constant
// of the file to hold.
bool inscrire_essai(const char* fichier, LancerEssai lancer);

// Runs the registered test named `nom`; -1 when there is none.
int lancer_essai_inscrit(const char* nom, int argc, char** argv);

// What Qt Test's QTEST_MAIN does for a widget test: the application at
// 96 dots per inch, then the test class.
template <class Essai>
int lancer_essai_fenetres(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setAttribute(Qt::AA_Use96Dpi, true);
  // The user's data folders of the tests, apart from the real ones.
  QStandardPaths::setTestModeEnabled(true);
  Essai essai;
  return QTest::qExec(&essai, argc, argv);
}

// In place of QTEST_MAIN(Essai), at the end of a test file.
#define QV_ESSAI_FENETRES(Essai)                                                      \
  namespace {                                                                         \
  const bool essai_inscrit = inscrire_essai(__FILE__, &lancer_essai_fenetres<Essai>); \
  }
