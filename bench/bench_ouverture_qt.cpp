// Opening a station window on a click of the diagram, against showing a
// bare window created beforehand, in one process under an X server: for
// each kind of station window (a host, the server, a router), the median
// time from the press until the window is on the screen and painted, over
// many openings interleaved with as many showings of the bare window.
//
//   bench_ouverture_qt DOSSIER [openings, default 15]
//
// DOSSIER holds devireda.INI. Run by scripts/bench_demarrage.sh.
#include <time.h>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "model/global.h"
#include "ui/application.h"
#include "ui/dialogues.h"
#include "ui/hosts/fenetre_hote.h"
#include "ui/main/demarrage.h"
#include "ui/main/fenetre_principale.h"
#include "ui/routers/fenetre_routeur.h"

namespace {

double maintenant_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double mediane(std::vector<double> valeurs) {
  std::sort(valeurs.begin(), valeurs.end());
  const std::size_t n = valeurs.size();
  return n % 2 == 1 ? valeurs[n / 2] : (valeurs[n / 2 - 1] + valeurs[n / 2]) / 2;
}

// Runs `geste`, then the event loop until `fenetre` is exposed on the screen
// and the paint that its exposure brings has ended; the time taken, in
// milliseconds (or -1 after two seconds without it).
double jusqu_a_l_affichage(QWidget* fenetre, const std::function<void()>& geste) {
  class Guet : public QObject {
   public:
    Guet(QWidget* fenetre, QEventLoop& boucle) : fenetre_(fenetre), boucle_(boucle) {}
    bool eventFilter(QObject* objet, QEvent* evenement) override {
      if (!vu_ && evenement->type() == QEvent::Expose && objet == fenetre_->windowHandle() &&
          fenetre_->windowHandle()->isExposed()) {
        vu_ = true;  // the exposure paints at once; what follows runs after it
        QTimer::singleShot(0, &boucle_, [this] { boucle_.exit(0); });
      }
      return false;
    }

   private:
    QWidget* fenetre_;
    QEventLoop& boucle_;
    bool vu_ = false;
  };

  QEventLoop boucle;
  Guet guet(fenetre, boucle);
  qApp->installEventFilter(&guet);
  QTimer::singleShot(2000, &boucle, [&boucle] { boucle.exit(1); });
  const double debut = maintenant_ms();
  geste();
  const int resultat = boucle.exec();
  const double duree = maintenant_ms() - debut;
  qApp->removeEventFilter(&guet);
  return resultat == 0 ? duree : -1;
}

// Lets the windows settle after a hiding.
void laisser_passer() {
  QEventLoop boucle;
  QTimer::singleShot(20, &boucle, &QEventLoop::quit);
  boucle.exec();
}

// A press and a release of the left button at (x, y) of `zone`.
void appuyer(QWidget* zone, QPoint position) {
  const QPointF global = zone->mapToGlobal(QPointF(position));
  QMouseEvent appui(QEvent::MouseButtonPress, QPointF(position), global, Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(zone, &appui);
  QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(position), global, Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(zone, &relache);
}

struct Genre {
  const char* nom;
  QPoint appui;  // in the diagram's image area
  std::function<QWidget*(Application&)> fenetre;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DOSSIER [ouvertures]\n", argv[0]);
    return 2;
  }
  const std::string dossier = argv[1];
  const int ouvertures = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
  int argc_qt = 1;
  QApplication application(argc_qt, argv);
  preparer_application(application);
  Global global;
  DialoguesQt dialogues;
  Application programme(global, dialogues, dossier);
  if (!programme.demarree()) return 1;
  programme.montrer();
  programme.fenetres();  // every window built, as idle time leaves them
  laisser_passer();
  auto* image = programme.principale().findChild<QWidget*>(QStringLiteral("Image"));
  if (image == nullptr) return 1;

  const std::vector<Genre> genres{
      {"hôte", QPoint(20, 100), [](Application& a) -> QWidget* { return a.hote(1); }},
      {"serveur", QPoint(240, 100), [](Application& a) -> QWidget* { return a.hote(3); }},
      {"routeur", QPoint(100, 30), [](Application& a) -> QWidget* { return a.routeur(1); }},
  };
  std::printf(
      "Ouverture d'une fenêtre de station sur un clic du schéma, contre une fenêtre nue\n"
      "créée d'avance et montrée, médiane de %d ouvertures (la première à part) :\n",
      ouvertures);
  std::printf("             première      médiane      fenêtre nue   rapport\n");
  for (const Genre& genre : genres) {
    QWidget* station = genre.fenetre(programme);
    QLabel nue(QStringLiteral("QV"));  // sized as the station once this one is shown
    std::vector<double> temps_station;
    std::vector<double> temps_nue;
    for (int k = 0; k < ouvertures; ++k) {
      temps_station.push_back(jusqu_a_l_affichage(station, [&] { appuyer(image, genre.appui); }));
      if (k == 0) nue.resize(station->size());
      station->hide();
      laisser_passer();
      temps_nue.push_back(jusqu_a_l_affichage(&nue, [&] { nue.show(); }));
      nue.hide();
      laisser_passer();
    }
    const double premiere = temps_station.front();
    const double station_ms = mediane(temps_station);
    const double nue_ms = mediane(temps_nue);
    std::printf("  %-9s %7.1f ms   %7.1f ms   %7.1f ms   %7.2f\n", genre.nom, premiere, station_ms,
                nue_ms, station_ms / nue_ms);
  }
  return 0;
}
