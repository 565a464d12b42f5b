// The end of the student's session (logout, shutdown, the program told to
// stop by SIGTERM or SIGHUP, the X connection lost): what must not be lost
// is written, then the program ends.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <functional>

class QSocketNotifier;

class SurveillanceFinDeSession : public QObject, public QAbstractNativeEventFilter {
 public:
  // How the program ends after a signal; by default as the signal would
  // have ended it.
  using Fin = std::function<void(int signal)>;

  // `avant_de_finir` runs once the end is announced: after a signal, from
  // the event loop, then `finir`; on Windows at the end-of-session message
  // (the system then ends the process); and when the process is ended by
  // exit() while this object lives (Qt ends it so when the X connection is
  // lost).
  explicit SurveillanceFinDeSession(std::function<void()> avant_de_finir, Fin finir = {});
  ~SurveillanceFinDeSession() override;

  void remplacer_fin(Fin finir) { finir_ = std::move(finir); }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* resultat) override;

 private:
  void signal_recu();
  static void a_la_sortie();

  std::function<void()> avant_de_finir_;
  Fin finir_;
  QSocketNotifier* notificateur_ = nullptr;
};
