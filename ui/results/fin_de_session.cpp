/*
 * A watcher of the session's end calls `avant_de_finir` at most once per announcement and, after a
 * signal, ends the program through `finir`. The constructor listens on the platform's signals
 * descriptor through a socket notifier, installs itself as a native event filter, and registers an
 * exit() hook once per process. The last watcher built becomes `active`. Each path that calls the
 * callback clears `active` first, so a later path finds nothing to do. `nb_surveillances` lets the
 * platform's watching stop only when the last watcher holding a notifier is destroyed.
 */
#include "fin_de_session.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdlib>

#include "platform/fin_de_session.h"

namespace {

// The one that watches now: exit() reaches it through `a_la_sortie`.
SurveillanceFinDeSession* active = nullptr;
// How many watch the signals' descriptor.
int nb_surveillances = 0;

}  // namespace

SurveillanceFinDeSession::SurveillanceFinDeSession(std::function<void()> avant_de_finir, Fin finir)
    : avant_de_finir_(std::move(avant_de_finir)), finir_(std::move(finir)) {
  if (!finir_) finir_ = [](int signal) { finir_comme(signal); };
  const int descripteur = surveiller_fin_de_session();
  if (descripteur >= 0) {
    // Counted only when a descriptor was obtained; the destructor decrements only when
    // `notificateur_` exists, so the two stay paired.
    ++nb_surveillances;
    notificateur_ = new QSocketNotifier(descripteur, QSocketNotifier::Read, this);
    connect(notificateur_, &QSocketNotifier::activated, this,
            &SurveillanceFinDeSession::signal_recu);
  }
  if (auto* application = QCoreApplication::instance()) {
    application->installNativeEventFilter(this);
  }
  // A function-local static, so the exit() hook is registered once however many watchers are
  // built.
  static const bool enregistre = std::atexit(&SurveillanceFinDeSession::a_la_sortie) == 0;
  (void)enregistre;
  active = this;
}

SurveillanceFinDeSession::~SurveillanceFinDeSession() {
  if (active == this) active = nullptr;
  // Only the last watcher with a notifier stops the platform's watching, so destroying one does
  // not silence another still alive.
  if (notificateur_ && --nb_surveillances == 0) arreter_surveillance_fin_de_session();
  if (auto* application = QCoreApplication::instance()) {
    application->removeNativeEventFilter(this);
  }
}

void SurveillanceFinDeSession::signal_recu() {
  const int signal = signal_de_fin_recu(static_cast<int>(notificateur_->socket()));
  // Zero means no end-of-session signal was read, and nothing is done.
  if (signal == 0) return;
  if (active == this) active = nullptr;  // written once
  avant_de_finir_();
  finir_(signal);
}

bool SurveillanceFinDeSession::nativeEventFilter(const QByteArray&, void* message, qintptr*) {
  if (message_de_fin_de_session(message) && active == this) {
    active = nullptr;
    avant_de_finir_();
  }
  return false;  // the system goes on with its end of session
}

void SurveillanceFinDeSession::a_la_sortie() {
  if (active == nullptr) return;
  // `active` is cleared before the call, so a second exit() path finds it null and returns.
  SurveillanceFinDeSession* derniere = active;
  active = nullptr;
  derniere->avant_de_finir_();
}
