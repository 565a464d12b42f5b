#include "joueur.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "model/schema.h"
#include "model/stations.h"
#include "support/application_essai.h"
#include "support/gestes.h"
#include "ui/grille.h"
#include "ui/hosts/console.h"
#include "ui/hosts/description_hote.h"
#include "ui/hosts/f_host.h"
#include "ui/main/anim_r.h"
#include "ui/main/demarrage.h"
#include "ui/routers/f_routeur.h"
#include "ui/texte.h"

namespace {

// The router interface that leaves network `reseau` toward network
// `vers`: Routeur 1 joins networks 1 (station 5) and 2 (station 6),
// Routeur 2 networks 2 (station 7) and 3 (station 8).
int interface_vers(int reseau, int vers) {
  if (vers > reseau) return reseau == 1 ? 5 : 7;
  return reseau == 2 ? 6 : 8;
}

// The network part of a dotted address under a dotted mask: the groups
// where the mask reads 255, the others written 000.
QString reseau_masque(const QString& ip, const QString& masque) {
  const QStringList groupes = ip.split(u'.');
  const QStringList masques = masque.split(u'.');
  QStringList resultat;
  for (qsizetype i = 0; i < groupes.size(); ++i) {
    resultat << (masques.value(i) == QStringLiteral("255") ? groupes[i] : QStringLiteral("000"));
  }
  return resultat.join(u'.');
}

// Whether the route to `reseau` (a network completed to four groups)
// covers `ip`: every group of the network that is not 000 is that of the
// address.
bool route_couvre(const QString& reseau, const QString& ip) {
  const QStringList groupes = reseau.split(u'.');
  const QStringList adresse = ip.split(u'.');
  if (groupes.size() != 4 || adresse.size() != 4) return false;
  for (int i = 0; i < 4; ++i) {
    if (groupes[i] != QStringLiteral("000") && groupes[i] != adresse[i]) return false;
  }
  return true;
}

template <class T>
T* controle(QWidget& fenetre, const QString& nom) {
  auto* trouve = fenetre.findChild<T*>(nom);
  if (trouve == nullptr) {
    throw JeuImpossible("pas de contrôle " + nom.toStdString() + " dans " +
                        fenetre.windowTitle().toStdString());
  }
  return trouve;
}

// Lets the windows take the events that showing or closing a window left
// (activations redraw the caches in a new order), so that what the player
// reads next is what it then clicks.
void laisser_faire() {
  QApplication::processEvents();
  QApplication::processEvents();
}

}  // namespace

Joueur::Joueur(ApplicationEssai& essai) : essai_(essai) {}

// --- Gestures -------------------------------------------------------------------

QPoint Joueur::centre_station(int fenetre) {
  // Middles of the diagram's hit regions, in image-area coordinates.
  if (fenetre < 1 || fenetre > static_cast<int>(stations_schema.size())) {
    throw JeuImpossible("pas de station " + std::to_string(fenetre) + " sur le schéma");
  }
  const Region& region = stations_schema[static_cast<std::size_t>(fenetre - 1)].region;
  return {region.centre_x(), region.centre_y()};
}

void Joueur::appuyer_station(int fenetre) {
  essai_.appuyer_schema(centre_station(fenetre));
  laisser_faire();
}

void Joueur::fermer(QWidget* fenetre) {
  fenetre->close();
  laisser_faire();
}

void Joueur::fermer_stations() {
  for (QWidget* fenetre : essai_.application().fenetres()) {
    if (fenetre != static_cast<QWidget*>(&essai_.principale()) && fenetre->isVisible())
      fermer(fenetre);
  }
}

void Joueur::cliquer(QAbstractButton* bouton) {
  gestes::cliquer(bouton);
  laisser_faire();
}

// --- A whole exercise -------------------------------------------------------------

void Joueur::nouvel_exercice() {
  fermer_stations();
  essai_.nouvel_exercice();
  laisser_faire();
}

void Joueur::jouer(const Fautes& fautes) {
  lire_exercice();
  if (fautes.reception_trop_tot && routeurs_.isEmpty()) {
    fermer(&hote_visible(source_));
    appuyer_reception(destination_);
    ouvrir_hote(source_);
  }
  emettre_source(fautes.adresse_hote);
  for (qsizetype i = 0; i < routeurs_.size(); ++i) {
    if (fautes.reception_trop_tot && i == routeurs_.size() - 1) appuyer_reception(destination_);
    passer_routeur(routeurs_[i], fautes.duree_de_vie_oubliee);
  }
  recevoir(destination_);
}

void Joueur::lire_exercice() {
  source_ = 0;
  for (int h = 1; h <= 4; ++h) {
    Tf_host* fenetre = essai_.application().hote(h);
    if (fenetre != nullptr && fenetre->isVisible() &&
        controle<QWidget>(*fenetre, QStringLiteral("Panel_emission"))->isVisible()) {
      source_ = h;
    }
  }
  if (source_ == 0) throw JeuImpossible("aucun hôte ne s'est ouvert pour émettre");

  // The destination is the host whose address the question names.
  const QString question =
      controle<ConsoleHote>(hote_visible(source_), QStringLiteral("Memo"))->toPlainText();
  const QString adresse = question.split(u' ', Qt::SkipEmptyParts).value(1);
  destination_ = 0;
  for (int h = 1; h <= 4; ++h) {
    if (vers_qt(essai_.global.table_ip[h]) == adresse) destination_ = h;
  }
  if (destination_ == 0) {
    throw JeuImpossible("la question ne nomme aucun hôte : " + question.toStdString());
  }

  // Routeur 1 joins networks 1 and 2, Routeur 2 networks 2 and 3.
  routeurs_.clear();
  const int depart = reseau_de_la_station(source_);
  const int arrivee = reseau_de_la_station(destination_);
  for (int n = depart; n < arrivee; ++n) routeurs_ << n;
  for (int n = depart; n > arrivee; --n) routeurs_ << n - 1;
}

Tf_host& Joueur::hote_visible(int hote) {
  Tf_host* fenetre = essai_.application().hote(hote);
  if (fenetre == nullptr || !fenetre->isVisible()) {
    throw JeuImpossible("la fenêtre de l'hôte " + std::to_string(hote) + " n'est pas ouverte");
  }
  return *fenetre;
}

Tf_routeur& Joueur::routeur_visible(int routeur) {
  Tf_routeur* fenetre = essai_.application().routeur(routeur);
  if (fenetre == nullptr || !fenetre->isVisible()) {
    throw JeuImpossible("la fenêtre du Routeur " + std::to_string(routeur) + " n'est pas ouverte");
  }
  return *fenetre;
}

// --- At a host --------------------------------------------------------------------

void Joueur::copier_du_cache(GrilleChaines* cache, const QString& ip, int colonne) {
  for (int ligne = cache->lignes_fixes(); ligne < cache->rowCount(); ++ligne) {
    if (cache->texte(1, ligne) == ip) {
      gestes::double_cliquer(cache, colonne, ligne);
      return;
    }
  }
  throw JeuImpossible("le cache " + cache->objectName().toStdString() + " ne montre pas " +
                      ip.toStdString());
}

void Joueur::copier_adresse_destination(Tf_host& fenetre) {
  // The address is the last word of the question: a double click in its
  // middle.
  auto* console = controle<ConsoleHote>(fenetre, QStringLiteral("Memo"));
  const QString ligne = console->toPlainText().section(u'\n', 0, 0);
  qsizetype fin = ligne.size();
  while (fin > 0 && ligne[fin - 1].isSpace()) --fin;
  qsizetype debut = fin;
  while (debut > 0 && !ligne[debut - 1].isSpace()) --debut;
  if (debut == fin) throw JeuImpossible("la console de l'hôte ne pose aucune question");
  gestes::double_cliquer(console, 0, static_cast<int>((debut + fin) / 2));
}

void Joueur::remplir_adresses(bool faute_d_adresse) {
  Tf_host& fenetre = hote_visible(source_);
  auto* adresses = controle<GrilleChaines>(fenetre, QStringLiteral("adresses"));
  auto* cache =
      controle<GrilleChaines>(fenetre, QString::fromLatin1(description_hote(source_).objet_cache));

  // The first hop: the destination on the same network, else the router
  // interface of this network that leads toward it.
  const int depart = reseau_de_la_station(source_);
  const int arrivee = reseau_de_la_station(destination_);
  const int premier = depart == arrivee ? destination_ : interface_vers(depart, arrivee);
  const Global& g = essai_.global;
  const QString ip_source = vers_qt(g.table_ip[source_]);

  gestes::cliquer(adresses, 1, 1);
  if (faute_d_adresse) {
    copier_du_cache(cache, ip_source, 1);
  } else {
    copier_adresse_destination(fenetre);
  }
  gestes::cliquer(adresses, 1, 2);
  copier_du_cache(cache, vers_qt(g.table_ip[premier]), 0);
  gestes::cliquer(adresses, 2, 1);
  copier_du_cache(cache, ip_source, 1);
  gestes::cliquer(adresses, 2, 2);
  copier_du_cache(cache, ip_source, 0);
}

void Joueur::emettre_source(bool faute_d_adresse) {
  Tf_host& fenetre = hote_visible(source_);
  auto* emettre = controle<QPushButton>(fenetre, QStringLiteral("emettre"));
  remplir_adresses(faute_d_adresse);
  cliquer(emettre);
  if (faute_d_adresse) {
    if (!fenetre.isVisible()) throw JeuImpossible("l'hôte a émis une adresse fausse");
    gestes::cliquer(controle<GrilleChaines>(fenetre, QStringLiteral("adresses")), 1, 1);
    copier_adresse_destination(fenetre);
    cliquer(emettre);
  }
  if (fenetre.isVisible()) {
    throw JeuImpossible("l'hôte " + std::to_string(source_) + " a refusé ses adresses");
  }
}

void Joueur::appuyer_reception(int hote) {
  ouvrir_hote(hote);
  Tf_host& fenetre = hote_visible(hote);
  cliquer(controle<QPushButton>(fenetre, QStringLiteral("b_reception")));
  fermer(&fenetre);
}

void Joueur::recevoir(int hote) {
  ouvrir_hote(hote);
  cliquer(controle<QPushButton>(hote_visible(hote), QStringLiteral("b_reception")));
}

// --- At a router ------------------------------------------------------------------

QList<Joueur::Interface> Joueur::show_interfaces(Tf_routeur& fenetre) {
  cliquer(fenetre.bouton_show());
  QMenu* menu = fenetre.menu_show();
  if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000)) {
    throw JeuImpossible("le menu Show ne s'ouvre pas");
  }
  QAction* action = menu->actions().value(0);
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
  laisser_faire();

  // " ip address 192.168.101.205  255.255.255.000", once per interface.
  QList<Interface> interfaces;
  for (const QString& ligne : fenetre.console()->toPlainText().split(u'\n')) {
    const QStringList mots = ligne.split(u' ', Qt::SkipEmptyParts);
    if (mots.size() == 4 && mots[0] == QStringLiteral("ip"))
      interfaces << Interface{mots[2], mots[3]};
  }
  if (interfaces.size() != 2) {
    throw JeuImpossible("Show Interfaces ne donne pas deux interfaces");
  }
  return interfaces;
}

void Joueur::calculer(Tf_routeur& fenetre, bool duree_de_vie) {
  GrilleChaines* ip = fenetre.grille_a_emettre(Couche::ip);
  gestes::choisir_couche(fenetre, Couche::ip);
  if (duree_de_vie) gestes::double_cliquer(ip, 0, 3);
  gestes::double_cliquer(ip, 0, 5);
  gestes::choisir_couche(fenetre, Couche::mac);
  gestes::double_cliquer(fenetre.grille_a_emettre(Couche::mac), 0, 0);
}

void Joueur::preparer_trame(int routeur, bool oublier_duree_de_vie) {
  ouvrir_routeur(routeur);
  Tf_routeur& fenetre = routeur_visible(routeur);
  cliquer(fenetre.bouton_recu());
  if (!fenetre.zone_trame()->isVisible()) {
    throw JeuImpossible("le Routeur " + std::to_string(routeur) + " n'a pas pris la trame");
  }
  const QList<Interface> interfaces = show_interfaces(fenetre);

  // Application, transport and IP: the received layers as they are.
  for (const Couche couche : {Couche::application, Couche::transport, Couche::ip}) {
    gestes::choisir_couche(fenetre, couche);
    cliquer(fenetre.bouton_tout_copier(couche));
  }

  // The next station: the destination itself when it lies on a network of
  // this router, else the gateway of the route that covers it; the frame
  // leaves by the interface on the next station's network.
  const QString destination = fenetre.grille_recue(Couche::ip)->texte(1, 1);
  QString suivante;
  for (const Interface& i : interfaces) {
    if (reseau_masque(destination, i.masque) == reseau_masque(i.ip, i.masque)) {
      suivante = destination;
    }
  }
  if (suivante.isEmpty()) {
    GrilleChaines* table = fenetre.grille_table();
    for (int ligne = table->lignes_fixes(); ligne < table->rowCount(); ++ligne) {
      const QString via = table->texte(1, ligne);
      if (via.startsWith(QStringLiteral("Direct"))) continue;
      if (route_couvre(table->texte(0, ligne), destination)) suivante = via;
    }
  }
  const Interface* sortie = nullptr;
  for (const Interface& i : interfaces) {
    if (reseau_masque(suivante, i.masque) == reseau_masque(i.ip, i.masque)) sortie = &i;
  }
  if (suivante.isEmpty() || sortie == nullptr) {
    throw JeuImpossible("le Routeur " + std::to_string(routeur) + " ne mène pas vers " +
                        destination.toStdString());
  }

  // MAC: the received type; the outgoing interface's address and the next
  // station's, from the ARP cache.
  GrilleChaines* mac = fenetre.grille_a_emettre(Couche::mac);
  gestes::choisir_couche(fenetre, Couche::mac);
  gestes::cliquer(mac, 0, 1);
  gestes::double_cliquer(fenetre.grille_recue(Couche::mac), 1, 1);
  gestes::cliquer(mac, 0, 2);
  copier_du_cache(fenetre.grille_cache(), sortie->ip, 0);
  gestes::cliquer(mac, 0, 3);
  copier_du_cache(fenetre.grille_cache(), suivante, 0);

  // The computations, time-to-live first, MAC check value last.
  calculer(fenetre, !oublier_duree_de_vie);
}

void Joueur::passer_routeur(int routeur, bool oublier_duree_de_vie) {
  preparer_trame(routeur, oublier_duree_de_vie);
  Tf_routeur& fenetre = routeur_visible(routeur);
  cliquer(fenetre.bouton_emettre());
  if (oublier_duree_de_vie) {
    if (!fenetre.isVisible()) throw JeuImpossible("le routeur a émis sans durée de vie");
    calculer(fenetre, true);
    cliquer(fenetre.bouton_emettre());
  }
  if (fenetre.isVisible()) {
    throw JeuImpossible("le Routeur " + std::to_string(routeur) + " a refusé la trame");
  }
}
