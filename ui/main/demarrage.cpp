/*
 * Application owns the main window and builds every other window lazily, in the fixed order of
 * `ordre_creation`, which a compile-time check keeps complete and free of repeats. Once the main
 * window is up, `GuetPremierePeinture` waits for its first paint and then starts `creer_au_repos`,
 * which builds one window per event-loop turn. Any accessor asking for a window sooner calls
 * `creer_jusqua`, which builds every earlier step first. `etapes_faites_` counts the steps built,
 * and `ordre_` lists the built windows in order, with the main window at its head. If the model
 * refused to start, no other window is ever built.
 */
#include "demarrage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "model/generation.h"
#include "ui/dialogs/dialogue_tcpip.h"
#include "ui/dialogues.h"
#include "ui/hosts/fenetre_hote.h"
#include "ui/main/boite_apropos.h"
#include "ui/main/fenetre_principale.h"
#include "ui/results/enregistrement.h"
#include "ui/routers/fenetre_routeur.h"

namespace {

// The windows that follow the main one, in their order of creation: the
// TCP/IP dialog, the station windows (the server after the other hosts),
// the About box.
struct Etape {
  enum class Genre { dialogue_tcpip, station, apropos } genre;
  Station station{};  // the station, for a station window
};
// The size is fixed by the constants. More initializers than that fail to compile. Fewer leave
// default entries (dialog kind, empty station), and the check below rejects those because the last
// entry must be the About box.
constexpr std::array<Etape, 2 + nb_hotes + nb_routeurs_reseau> ordre_creation{
    {{Etape::Genre::dialogue_tcpip},
     {Etape::Genre::station, Station::de_l_hote(1)},
     {Etape::Genre::station, Station::de_l_hote(2)},
     {Etape::Genre::station, Station::de_l_hote(4)},
     {Etape::Genre::station, Station::de_l_hote(3)},
     {Etape::Genre::station, Station::du_routeur(1)},
     {Etape::Genre::station, Station::du_routeur(2)},
     {Etape::Genre::apropos}}};

// Each window once: the dialog first, every host and router, the About box
// last.
constexpr bool chaque_fenetre_une_fois() {
  // The dialog must come first because `creer_station` dereferences `dialogue_tcpip_` when it
  // builds a host window.
  if (ordre_creation.front().genre != Etape::Genre::dialogue_tcpip ||
      ordre_creation.back().genre != Etape::Genre::apropos) {
    return false;
  }
  // One counter per station: hosts at 0..nb_hotes-1, routers after them. For example, Routeur 2
  // counts at index nb_hotes + 1.
  std::array<int, nb_hotes + nb_routeurs_reseau> vues{};
  for (std::size_t etape = 1; etape + 1 < ordre_creation.size(); ++etape) {
    const Etape& e = ordre_creation[etape];
    if (e.genre != Etape::Genre::station) return false;
    const bool hote = e.station.genre == GenreStation::hote;
    const int compte = hote ? nb_hotes : nb_routeurs_reseau;
    if (e.station.numero < 1 || e.station.numero > compte) return false;
    // The post-increment yields the earlier count, so a station seen twice is rejected. With
    // exactly nb_hotes + nb_routeurs_reseau middle entries, all valid and distinct, every station
    // appears once.
    if (vues[static_cast<std::size_t>((hote ? 0 : nb_hotes) + e.station.numero - 1)]++ != 0)
      return false;
  }
  return true;
}
static_assert(chaque_fenetre_une_fois(), "a window is missing from the order of creation");

// Linear search over the table. The dialog and About entries carry a default `Station`, so the
// default argument matches them. A step that is not in the table throws `std::logic_error`.
std::size_t etape_de(Etape::Genre genre, Station station = {}) {
  for (std::size_t etape = 0; etape < ordre_creation.size(); ++etape) {
    if (ordre_creation[etape].genre == genre && ordre_creation[etape].station == station)
      return etape;
  }
  throw std::logic_error("fenêtre absente de l'ordre de création");
}

// Calls `premiere_peinture` once, after `fenetre` (or one of its children)
// has been painted for the first time and that paint has ended.
class GuetPremierePeinture final : public QObject {
 public:
  // The filter is installed on the whole application, so paints of child widgets are seen as well
  // as those of the window itself.
  GuetPremierePeinture(QWidget* fenetre, std::function<void()> premiere_peinture)
      : fenetre_(fenetre), premiere_peinture_(std::move(premiere_peinture)) {
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool eventFilter(QObject* objet, QEvent* evenement) override {
    // Any widget whose top-level window is `fenetre_` counts. The filter removes itself at once,
    // so the callback is queued only once. The zero-delay timer runs it after the paint has
    // returned, and since its context is this object, the call is dropped if the object is gone
    // first.
    if (evenement->type() == QEvent::Paint && objet->isWidgetType() &&
        static_cast<QWidget*>(objet)->window() == fenetre_) {
      QCoreApplication::instance()->removeEventFilter(this);
      QTimer::singleShot(0, this, premiere_peinture_);
    }
    // Returning false lets every event, including the paint, go on.
    return false;
  }

 private:
  QWidget* fenetre_;
  std::function<void()> premiere_peinture_;
};

}  // namespace

Application::Application(Global& global, Dialogues& dialogues,
                         const std::optional<std::string>& repertoire)
    : contexte_{global, dialogues} {
  principale_ = std::make_unique<FenetrePrincipale>(contexte_, repertoire);
  // The main window heads `ordre_`, so `fenetres()` returns it first.
  ordre_.push_back(principale_.get());
  // Closing the main window ends the program, whatever else is open.
  QObject::connect(principale_.get(), &FenetrePrincipale::fermee, principale_.get(),
                   [] { QCoreApplication::quit(); });
  // If the model refused to start, nothing else is linked or scheduled, and `repos_` stays null.
  if (!principale_->modele_pret()) return;
  principale_->relier(this);
  repos_ = std::make_unique<GuetPremierePeinture>(principale_.get(), [this] { creer_au_repos(); });
}

Application::~Application() {
  // Resetting this first drops any pending idle turn, whose context is `repos_`, before the
  // windows it would build are destroyed.
  repos_.reset();
  // The other windows go first: the main window outlives them.
  if (principale_) principale_->relier(nullptr);
  apropos_.reset();
  for (auto& routeur : routeurs_) routeur.reset();
  for (auto& hote : hotes_) hote.reset();
  dialogue_tcpip_.reset();
  principale_.reset();
}

bool Application::demarree() const {
  return principale_->modele_pret();
}

void Application::montrer() {
  principale_->show();
}

bool Application::creer_suivante() {
  // This returns false both before the model starts and after the last step. That ends the loop in
  // `creer_jusqua` and the chain in `creer_au_repos`.
  if (!demarree() || etapes_faites_ >= ordre_creation.size()) return false;
  const Etape etape = ordre_creation[etapes_faites_];
  QWidget* fenetre = nullptr;
  switch (etape.genre) {
    case Etape::Genre::dialogue_tcpip:
      dialogue_tcpip_ = std::make_unique<DialogueTcpip>();
      // Lines copied in the dialog are appended to the main window's memo.
      QObject::connect(dialogue_tcpip_.get(), &DialogueTcpip::ligneCopiee, principale_.get(),
                       &FenetrePrincipale::ajouter_memo);
      fenetre = dialogue_tcpip_.get();
      break;
    case Etape::Genre::station:
      fenetre = creer_station(etape.station);
      break;
    case Etape::Genre::apropos:
      apropos_ = std::make_unique<BoiteAPropos>();
      fenetre = apropos_.get();
      break;
  }
  ordre_.push_back(fenetre);
  ++etapes_faites_;
  return true;
}

QWidget* Application::creer_station(Station station) {
  // Stations are numbered from 1, so the rank is numero - 1. `at` throws on a number outside the
  // array.
  const auto rang = static_cast<std::size_t>(station.numero - 1);
  if (station.genre == GenreStation::hote) {
    // This needs the TCP/IP dialog to exist already; its place first in the order guarantees it.
    hotes_.at(rang) =
        std::make_unique<FenetreHote>(contexte_, *principale_, *dialogue_tcpip_, station.numero);
    return hotes_[rang].get();
  }
  routeurs_.at(rang) = std::make_unique<FenetreRouteur>(contexte_, station.numero);
  return routeurs_[rang].get();
}

void Application::creer_jusqua(std::size_t etape) {
  // This builds up to step `etape` included. For example, asking for host 3 gives step 4 (0 is the
  // dialog, then hosts 1, 2, 4, 3). With etapes_faites_ at 2, steps 2, 3 and 4 are built and
  // etapes_faites_ ends at 5. If the model never started, it builds nothing and the accessor
  // returns null.
  while (etapes_faites_ <= etape && creer_suivante()) {
  }
}

void Application::creer_au_repos() {
  // One window per turn, so that a click or a key pressed meanwhile waits
  // at most for one window.
  if (creer_suivante()) QTimer::singleShot(0, repos_.get(), [this] { creer_au_repos(); });
}

DialogueTcpip* Application::dialogue_tcpip() {
  creer_jusqua(etape_de(Etape::Genre::dialogue_tcpip));
  return dialogue_tcpip_.get();
}

void Application::abandonner_exercice() {
  // The windows not built yet are in their waiting state: a running
  // exercise has had them all built.
  if (auto* resultats = principale_->resultats()) resultats->fin_exercice(Issue::abandonne);
  ::abandonner_exercice(contexte_.global);
  // Only built windows are touched. Each station is reset using its own current title, and every
  // window but the main one is hidden.
  for (QWidget* fenetre : ordre_) {
    if (fenetre == principale_.get()) continue;
    if (auto* station = qobject_cast<FenetreStation*>(fenetre)) {
      station->preparer_exercice(station->windowTitle());
    }
    fenetre->hide();
  }
  principale_->activer_nouveau();
  principale_->fin_de_serie();
}

FenetreHote* Application::hote(int hote) {
  verifier_hote(hote);
  creer_jusqua(etape_de(Etape::Genre::station, Station::de_l_hote(hote)));
  // `creer_jusqua` has built this host unless the model is not started, in which case the pointer
  // is null.
  return hotes_[hote - 1].get();
}

FenetreRouteur* Application::routeur(int routeur) {
  verifier_routeur(routeur);
  creer_jusqua(etape_de(Etape::Genre::station, Station::du_routeur(routeur)));
  return routeurs_[routeur - 1].get();
}

BoiteAPropos* Application::apropos() {
  creer_jusqua(etape_de(Etape::Genre::apropos));
  return apropos_.get();
}

std::vector<QWidget*> Application::fenetres() {
  // The index of the last step, so every window is built before the list is returned.
  creer_jusqua(ordre_creation.size() - 1);
  return ordre_;
}
