// Start-up of the program, measured as a separate process: the time at
// which the main window is first painted, and the peak memory then.
//
//   bench_demarrage_qt programme DOSSIER   the real start-up, in DOSSIER
//                                          (which holds devireda.INI)
//   bench_demarrage_qt nu                  a bare Qt Widgets window
//
// Prints "peinture_ns=<CLOCK_REALTIME at the first paint, ns>" and
// "vmhwm_ko=<peak resident memory, kB>"; scripts/bench_demarrage.sh turns
// them into medians and ratios.
#include <time.h>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>

#include "model/global.h"
#include "plateforme/verrou.h"
#include "ui/dialogues.h"
#include "ui/main/anim_r.h"
#include "ui/main/demarrage.h"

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

// Notes the first paint of `fenetre` (or of one of its children), then
// lets the paint finish and ends the event loop.
class GuetPeinture : public QObject {
 public:
  explicit GuetPeinture(QWidget* fenetre) : fenetre_(fenetre) {}

  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (!vu_ && evenement->type() == QEvent::Paint && objet->isWidgetType() &&
        static_cast<QWidget*>(objet)->window() == fenetre_) {
      vu_ = true;
      QTimer::singleShot(0, [] {
        const long long instant = maintenant_ns();
        std::printf("peinture_ns=%lld\nvmhwm_ko=%lld\n", instant, vmhwm_ko());
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return false;
  }

 private:
  QWidget* fenetre_;
  bool vu_ = false;
};

int programme(int argc, char** argv, const std::string& dossier) {
  // As main does: the lock first, then the application and every window.
  const VerrouInstance verrou(VerrouInstance::nom_pour(argv[0]));
  QApplication application(argc, argv);
  preparer_application(application);
  Global global;
  DialoguesQt dialogues;
  Application programme(global, dialogues, dossier);
  if (!programme.demarree()) return 1;
  GuetPeinture guet(&programme.principale());
  application.installEventFilter(&guet);
  programme.montrer();
  return application.exec();
}

int fenetre_nue(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel fenetre(QStringLiteral("QV"));
  fenetre.resize(636, 479);
  GuetPeinture guet(&fenetre);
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
