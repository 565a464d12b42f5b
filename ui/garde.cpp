/*
 * Every event Qt delivers passes through a try block. Any exception is handed to faute, which
 * writes it to standard error, runs the restore function, and then shows one error box.
 */
#include "garde.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "ui/dialogues.h"

const QString ApplicationGardee::message_faute =
    QStringLiteral("Une erreur interne s'est produite.\nL'exercice en cours est abandonné.");

ApplicationGardee::ApplicationGardee(int& argc, char** argv) : QApplication(argc, argv) {}

void ApplicationGardee::garder(Dialogues* dialogues, std::function<void()> retablir) {
  dialogues_ = dialogues;
  retablir_ = std::move(retablir);
}

bool ApplicationGardee::notify(QObject* destinataire, QEvent* evenement) {
  try {
    return QApplication::notify(destinataire, evenement);
  } catch (const std::exception& e) {
    faute(e.what());
  } catch (...) {
    faute("exception inconnue");
  }
  // After a fault, the event is reported to Qt as not handled.
  return false;
}

void ApplicationGardee::faute(const char* quoi) {
  std::fprintf(stderr, "%s : erreur interne : %s\n", qPrintable(applicationName()), quoi);
  std::fflush(stderr);
  if (en_cours_) return;
  en_cours_ = true;
  // A fault raised while restoring or while the box is shown is caught here, so nothing escapes
  // notify. The flag is cleared afterwards in every case.
  try {
    if (retablir_) retablir_();
    if (dialogues_ != nullptr) dialogues_->message(Dialogues::Genre::erreur, message_faute);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s : erreur interne en revenant d'une erreur : %s\n",
                 qPrintable(applicationName()), e.what());
  } catch (...) {
    std::fprintf(stderr, "%s : erreur interne en revenant d'une erreur\n",
                 qPrintable(applicationName()));
  }
  en_cours_ = false;
}
