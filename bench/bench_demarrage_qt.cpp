// Start-up of the program, measured as a separate process: the time at
// which the main window is first painted, and the peak memory then.
//
//   bench_demarrage_qt programme DOSSIER   the real start-up, in DOSSIER
//                                          (which holds devireda.INI)
//   bench_demarrage_qt nu                  a bare Qt Widgets window
//
// Prints "peinture_ns=<CLOCK_REALTIME at the first paint, ns>",
// "cpu_ms=<processor time used by then, ms>" and "vmhwm_ko=<peak resident
// memory by then, kB>"; then, once the windows that follow the main one have
// been built in idle time, "vmhwm_complet_ko=<peak resident memory, kB>"
// (the bare window has nothing more to build). scripts/bench_demarrage.sh
// turns them into medians and ratios.
#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "model/global.h"
#include "platform/verrou.h"
#include "ui/application.h"
#include "ui/dialogues.h"
#include "ui/garde.h"
#include "ui/main/demarrage.h"
#include "ui/main/fenetre_principale.h"

namespace {

long long maintenant_ns() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

long long vmhwm_ko() {
  QFile statut(QStringLiteral("/proc/self/status"));
  if (!statut.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& ligne : statut.readAll().split('\n')) {
    if (ligne.startsWith("VmHWM:")) return ligne.mid(6).trimmed().split(' ').value(0).toLongLong();
  }
  return -1;
}

double cpu_ms() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Notes the first paint of `fenetre` (or of one of its children), lets the
// paint finish, prints the figures of that moment, then waits until
// `fini()` says that start-up has nothing left to build, prints the peak
// memory again and ends the event loop.
class GuetPeinture : public QObject {
 public:
  GuetPeinture(QWidget* fenetre, std::function<bool()> fini)
      : fenetre_(fenetre), fini_(std::move(fini)) {}

  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (!vu_ && evenement->type() == QEvent::Paint && objet->isWidgetType() &&
        static_cast<QWidget*>(objet)->window() == fenetre_) {
      vu_ = true;
      QTimer::singleShot(0, this, [this] {
        const long long instant = maintenant_ns();
        std::printf("peinture_ns=%lld\ncpu_ms=%.1f\nvmhwm_ko=%lld\n", instant, cpu_ms(),
                    vmhwm_ko());
        std::fflush(stdout);
        attendre_la_fin();
      });
    }
    return false;
  }

 private:
  void attendre_la_fin() {
    if (!fini_()) {
      QTimer::singleShot(1, this, [this] { attendre_la_fin(); });
      return;
    }
    std::printf("vmhwm_complet_ko=%lld\n", vmhwm_ko());
    std::fflush(stdout);
    QCoreApplication::exit(0);
  }

  QWidget* fenetre_;
  std::function<bool()> fini_;
  bool vu_ = false;
};

// The main window and the eight that follow it.
constexpr std::size_t neuf_fenetres = 9;

int programme(int argc, char** argv, const std::string& dossier) {
  // As main does: the lock first, then the application and every window.
  const VerrouInstance verrou(VerrouInstance::nom_pour(argv[0]));
  ApplicationGardee application(argc, argv);
  preparer_application(application);
  Global global;
  DialoguesQt dialogues;
  Application programme(global, dialogues, dossier);
  if (!programme.demarree()) return 1;
  application.garder(&dialogues, [&programme] { programme.abandonner_exercice(); });
  GuetPeinture guet(&programme.principale(),
                    [&programme] { return programme.fenetres_creees().size() == neuf_fenetres; });
  application.installEventFilter(&guet);
  programme.montrer();
  return application.exec();
}

int fenetre_nue(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel fenetre(QStringLiteral("QV"));
  fenetre.resize(636, 479);
  GuetPeinture guet(&fenetre, [] { return true; });
  application.installEventFilter(&guet);
  fenetre.show();
  return application.exec();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "programme" && argc > 2) return programme(1, argv, argv[2]);
  if (mode == "nu") return fenetre_nue(1, argv);
  std::fprintf(stderr, "usage: %s programme DOSSIER | nu\n", argv[0]);
  return 2;
}
