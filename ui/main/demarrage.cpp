#include "demarrage.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <stdexcept>

#include "model/generation.h"
#include "ui/anneau_focus.h"
#include "ui/dialogs/U_ip95.h"
#include "ui/hosts/f_host.h"
#include "ui/main/anim_r.h"
#include "ui/main/apropos.h"
#include "ui/main/francais.h"
#include "ui/main/schema_dessin.h"
#include "ui/routers/f_routeur.h"

void preparer_application(QApplication& application) {
  // Not the display name: Qt would append it to every window caption.
  QCoreApplication::setApplicationName(QStringLiteral("QV_routage_IP"));
  QGuiApplication::setDesktopFileName(QStringLiteral("QV_routage_IP"));
  QIcon icone;
  for (int taille : {16, 32, 48, 64}) icone.addPixmap(QPixmap::fromImage(icone_programme(taille)));
  application.setWindowIcon(icone);
  charger_textes_qt_francais(application);
  AnneauFocus::installer();
}

Application::Application(Global& global, Dialogues& dialogues,
                         const std::optional<std::string>& repertoire)
    : contexte_{global, dialogues} {
  principale_ = std::make_unique<Tprincipale>(contexte_, repertoire);
  contexte_.principale = principale_.get();
  ordre_.push_back(principale_.get());
  // Closing the main window ends the program, whatever else is open.
  QObject::connect(principale_.get(), &Tprincipale::fermee, principale_.get(),
                   [] { QCoreApplication::quit(); });
  if (!principale_->modele_pret()) return;

  ip95_ = std::make_unique<TF_ip95>(contexte_);
  contexte_.ip95 = ip95_.get();
  ordre_.push_back(ip95_.get());
  for (int hote : {1, 2, 4, 3}) {
    hotes_[hote - 1] = std::make_unique<Tf_host>(contexte_, hote);
    ordre_.push_back(hotes_[hote - 1].get());
  }
  for (int routeur : {1, 2}) {
    routeurs_[routeur - 1] = std::make_unique<Tf_routeur>(contexte_, routeur);
    ordre_.push_back(routeurs_[routeur - 1].get());
  }
  apropos_ = std::make_unique<TAboutBox>();
  ordre_.push_back(apropos_.get());

  FenetresOuvertes fenetres;
  for (int k = 0; k < 4; ++k) fenetres.hotes[k] = hotes_[k].get();
  for (int k = 0; k < 2; ++k) fenetres.routeurs[k] = routeurs_[k].get();
  fenetres.apropos = apropos_.get();
  principale_->relier(fenetres);
}

Application::~Application() {
  // The station windows go first: the main window outlives them.
  apropos_.reset();
  for (auto& routeur : routeurs_) routeur.reset();
  for (auto& hote : hotes_) hote.reset();
  ip95_.reset();
  if (principale_) principale_->relier(FenetresOuvertes{});
  contexte_.ip95 = nullptr;
  contexte_.principale = nullptr;
  principale_.reset();
}

bool Application::demarree() const {
  return principale_->modele_pret();
}

void Application::montrer() {
  principale_->show();
}

void Application::abandonner_exercice() {
  ::abandonner_exercice(contexte_.global);
  for (QWidget* fenetre : ordre_) {
    if (fenetre == principale_.get()) continue;
    if (auto* station = qobject_cast<FenetreStation*>(fenetre)) {
      station->preparer_exercice(station->windowTitle());
    }
    fenetre->hide();
  }
  principale_->activer_nouveau();
  principale_->FIN();
}

Tf_host* Application::hote(int hote) {
  if (hote < 1 || hote > 4) throw std::out_of_range("hôte hors de 1..4");
  return hotes_[hote - 1].get();
}

Tf_routeur* Application::routeur(int routeur) {
  if (routeur < 1 || routeur > 2) throw std::out_of_range("routeur hors de 1..2");
  return routeurs_[routeur - 1].get();
}
