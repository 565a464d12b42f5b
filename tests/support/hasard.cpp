#include "hasard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>

#include "model/generation.h"
#include "model/passage.h"
#include "model/presentation.h"
#include "model/schema.h"
#include "model/stations.h"
#include "support/gestes.h"
#include "ui/grille.h"
#include "ui/hosts/console.h"
#include "ui/hosts/f_host.h"
#include "ui/main/anim_r.h"
#include "ui/routers/f_routeur.h"
#include "ui/texte.h"

namespace {

char geste_courant[512] = "";

void noter_geste(const QString& texte) {
  const QByteArray octets = texte.toUtf8();
  const std::size_t n = std::min<std::size_t>(octets.size(), sizeof geste_courant - 1);
  std::memcpy(geste_courant, octets.constData(), n);
  geste_courant[n] = '\0';
}

// The stations' hit regions of the diagram, hosts 1..4 then Routeur 1 and
// 2, within the image area: the hosts' regions stop at its last row.
const std::array<Region, 6> regions = [] {
  std::array<Region, 6> dans_l_image{};
  for (std::size_t k = 0; k < dans_l_image.size(); ++k) {
    Region r = stations_schema[k].region;
    r.y2 = std::min(r.y2, hauteur_zone_schema - 1);
    dans_l_image[k] = r;
  }
  return dans_l_image;
}();
constexpr int largeur_image = largeur_zone_schema;
constexpr int hauteur_image = hauteur_zone_schema;

QPoint centre(const Region& r) {
  return QPoint(r.centre_x(), r.centre_y());
}

// The station that receives hop 0 of the current exercise, whatever the
// hop count is now.
int premier_saut_de(const Global& g) {
  const exercice& ex = g.exercice_en_cours();
  if (g.nb_routeurs == 0) return ex.destination;
  return recepteur_saut(ex.source, ex.destination, 0);
}

const QString debut_fin_de_serie = QStringLiteral("TOUS LES EXERCICES ONT ETE TRAITES en ");

// How many errors a message box stands for: the counted messages of the
// stations, and the router's per-layer reports (whose number is the
// count of that layer); its other messages only explain a layer's count.
std::optional<int> erreurs_annoncees(const QString& texte) {
  static const QRegularExpression couche(
      QStringLiteral("^(\\d+) erreur\\(s\\) au niveau (transport|réseau|MAC)$"));
  if (texte == QStringLiteral("Il n'est pas destinataire d'une trame !") ||
      texte == QStringLiteral("Au moins une adresse est incorrecte") ||
      texte == QStringLiteral(" Niveau application incorrect")) {
    return 1;
  }
  if (const auto m = couche.match(texte); m.hasMatch()) return m.captured(1).toInt();
  if (texte == QStringLiteral("Mettre à jour la durée de vie au niveau réseau") ||
      texte == QStringLiteral("Recalculer le Total de Contrôle au niveau réseau") ||
      texte == QStringLiteral("Recalculer le Total de Contrôle au niveau MAC")) {
    return 0;
  }
  return std::nullopt;
}

QString nom(const QObject* objet) {
  return objet->objectName().isEmpty() ? QString::fromLatin1(objet->metaObject()->className())
                                       : objet->objectName();
}

// "fenetre/controle" for the log.
QString chemin(const QWidget* controle) {
  return nom(controle->window()) + u'/' + nom(controle);
}

}  // namespace

const char* geste_en_cours() {
  return geste_courant;
}

double AleatoireGraine::reel() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(moteur_);
}

int AleatoireGraine::entier(int n) {
  return std::uniform_int_distribution<int>(0, n - 1)(moteur_);
}

DepartHasard depart_pour_graine(std::uint64_t graine) {
  DepartHasard depart;
  switch (graine % 8) {
    case 3:  // a closed list: the series ends, then nothing can start
      depart.exercices = QByteArray("1 2 P\r\n3 4 W\r\n4 2 D\r\nFIN\r\n");
      break;
    case 5:  // no exercise file: one random exercise
      depart.exercices.reset();
      break;
    case 6:  // an empty file: random exercises from the start
      depart.exercices = QByteArray();
      break;
    default:
      break;
  }
  if (graine % 5 == 1) depart.compteur_exercices = 250;
  if (graine % 7 == 2) depart.cumul_erreurs = 65500;
  depart.part_juste = 0.2 + 0.1 * static_cast<double>(graine % 4);
  return depart;
}

EleveHasard::EleveHasard(ApplicationEssai& essai, std::uint64_t graine, double part_juste)
    : essai_(essai), g_(essai.global), moteur_(graine), part_juste_(part_juste) {
  // However "Réception" is pressed (mouse, keyboard), the button says so.
  for (int h = 1; h <= 4; ++h) {
    auto* bouton = controle<QPushButton>(essai_.application().hote(h), "b_reception");
    QObject::connect(bouton, &QPushButton::clicked, bouton, [this, h] { reception_hote_ = h; });
  }
  QStringList lignes;
  for (const auto& ligne : lignes_inetcfg(g_)) lignes << vers_qt(ligne);
  inetcfg_ = lignes.join(u'\n');
  ip_depart_ = g_.table_ip;
  mac_depart_ = g_.table_mac;
  avant_ = etat();
  commence_ = false;
}

int EleveHasard::hasard(int n) {
  return std::uniform_int_distribution<int>(0, n - 1)(moteur_);
}

bool EleveHasard::pile(double probabilite) {
  return std::uniform_real_distribution<double>(0.0, 1.0)(moteur_) < probabilite;
}

template <class T>
T* EleveHasard::controle(QWidget* fenetre, const char* nom_controle) const {
  auto* trouve = fenetre->findChild<T*>(QString::fromLatin1(nom_controle));
  if (trouve == nullptr) qFatal("EleveHasard: no %s in %s", nom_controle, qPrintable(nom(fenetre)));
  return trouve;
}

// --- What a person can reach --------------------------------------------------

std::vector<QWidget*> EleveHasard::fenetres_atteignables() const {
  // An application-modal window blocks every other; the last one shown is
  // on top and blocks the earlier ones too.
  if (QWidget* modale = QApplication::activeModalWidget()) return {modale};
  std::vector<QWidget*> fenetres;
  for (QWidget* fenetre : essai_.application().fenetres()) {
    if (fenetre->isVisible()) fenetres.push_back(fenetre);
  }
  return fenetres;
}

bool EleveHasard::atteignable(const QWidget* cible) const {
  if (!cible->isVisible() || !cible->isEnabled()) return false;
  const auto fenetres = fenetres_atteignables();
  return std::find(fenetres.begin(), fenetres.end(), cible->window()) != fenetres.end();
}

bool EleveHasard::principale_atteignable() const {
  return atteignable(&essai_.principale());
}

// --- Random gestures -----------------------------------------------------------

QString EleveHasard::agir() {
  reception_hote_ = 0;
  QString fait = geste();
  // "Show" opened its popup menu (by the mouse or a key): the student
  // chooses its item or leaves it.
  for (int r = 1; r <= 2; ++r) {
    Tf_routeur* fenetre = essai_.application().routeur(r);
    if (fenetre->menu_show()->isVisible()) fait += apres_show(fenetre);
  }
  return fait;
}

QString EleveHasard::geste() {
  if (pile(part_juste_)) {
    const QString juste = coup_juste();
    if (!juste.isEmpty()) return juste;
    // While an exercise runs there is always a next step.
    impasse_ = commence_ && !recu_;
  }
  // Weighted kinds of gesture; one that finds nothing to act on gives way
  // to another.
  struct Genre {
    int poids;
    QString (EleveHasard::*geste)();
  };
  static const std::array<Genre, 9> genres{{
      {3, &EleveHasard::geste_touche},
      {3, &EleveHasard::geste_menu},
      {6, &EleveHasard::geste_schema},
      {10, nullptr},  // click on a grid cell
      {10, nullptr},  // double click on a grid cell
      {4, &EleveHasard::geste_console},
      {10, &EleveHasard::geste_bouton},
      {3, &EleveHasard::geste_onglet},
      {3, &EleveHasard::geste_fermer},
  }};
  int total = 0;
  for (const auto& genre : genres) total += genre.poids;
  for (int essai = 0; essai < 20; ++essai) {
    int tirage = hasard(total);
    std::size_t k = 0;
    while (tirage >= genres[k].poids) tirage -= genres[k++].poids;
    QString fait;
    if (k == 3 || k == 4) {
      fait = geste_grille(k == 4);
    } else {
      fait = (this->*genres[k].geste)();
    }
    if (!fait.isEmpty()) return fait;
  }
  return {};
}

QString EleveHasard::geste_menu() {
  if (!principale_atteignable()) return {};
  switch (hasard(4)) {
    case 0:
    case 1:
      if (!essai_.menu("Nouveau")->isEnabled()) return {};
      essai_.cliquer_menu("Nouveau");
      return QStringLiteral("menu Nouveau");
    case 2:
      essai_.cliquer_menu("Apropos1");
      return QStringLiteral("menu A propos");
    default:
      essai_.dialogues.reponses.push_back(false);
      essai_.cliquer_menu("Quitter1");
      return QStringLiteral("menu Quitter, réponse Non");
  }
}

QString EleveHasard::geste_schema() {
  if (!principale_atteignable()) return {};
  QPoint point;
  if (pile(0.6)) {
    const Region& r = regions[static_cast<std::size_t>(hasard(6))];
    point = QPoint(r.x1 + hasard(r.x2 - r.x1 + 1), r.y1 + hasard(r.y2 - r.y1 + 1));
  } else {
    point = QPoint(hasard(largeur_image), hasard(hauteur_image));
  }
  // The button does not matter.
  const Qt::MouseButton bouton = pile(0.8) ? Qt::LeftButton : Qt::RightButton;
  auto* image = controle<QWidget>(&essai_.principale(), "Image");
  QTest::mousePress(image, bouton, {}, point);
  QTest::mouseRelease(image, bouton, {}, point);
  return QStringLiteral("schéma (%1, %2)%3")
      .arg(point.x())
      .arg(point.y())
      .arg(bouton == Qt::LeftButton ? QString() : QStringLiteral(" bouton droit"));
}

QString EleveHasard::geste_grille(bool double_clic) {
  std::vector<GrilleChaines*> grilles;
  for (QWidget* fenetre : fenetres_atteignables()) {
    for (GrilleChaines* grille : fenetre->findChildren<GrilleChaines*>()) {
      if (grille->isVisible() && grille->isEnabled()) grilles.push_back(grille);
    }
  }
  if (grilles.empty()) return {};
  GrilleChaines* grille =
      grilles[static_cast<std::size_t>(hasard(static_cast<int>(grilles.size())))];
  const int colonne = hasard(grille->columnCount());
  const int ligne = hasard(grille->rowCount());
  if (double_clic) {
    gestes::double_cliquer(grille, colonne, ligne);
  } else {
    gestes::cliquer(grille, colonne, ligne);
  }
  return QStringLiteral("%1 %2 (%3, %4)")
      .arg(double_clic ? QStringLiteral("double clic") : QStringLiteral("clic"), chemin(grille))
      .arg(colonne)
      .arg(ligne);
}

QString EleveHasard::geste_console() {
  std::vector<ConsoleHote*> consoles;
  for (QWidget* fenetre : fenetres_atteignables()) {
    for (ConsoleHote* console : fenetre->findChildren<ConsoleHote*>()) {
      if (console->isVisible() && console->isEnabled()) consoles.push_back(console);
    }
  }
  if (consoles.empty()) return {};
  ConsoleHote* console =
      consoles[static_cast<std::size_t>(hasard(static_cast<int>(consoles.size())))];
  const int ligne = hasard(std::max(1, console->document()->blockCount()));
  const QString texte = console->document()->findBlockByNumber(ligne).text();
  QPoint point;
  QString ou;
  if (!texte.isEmpty() && pile(0.8)) {
    const int colonne = hasard(static_cast<int>(texte.size()));
    point = console->centre_caractere(ligne, colonne);
    ou = QStringLiteral("ligne %1 caractère %2").arg(ligne).arg(colonne);
  } else {
    const QSize taille = console->viewport()->size();
    point = QPoint(hasard(std::max(1, taille.width())), hasard(std::max(1, taille.height())));
    ou = QStringLiteral("point (%1, %2)").arg(point.x()).arg(point.y());
  }
  QTest::mouseDClick(console->viewport(), Qt::LeftButton, {}, point);
  return QStringLiteral("double clic %1 %2").arg(chemin(console), ou);
}

QString EleveHasard::geste_bouton() {
  std::vector<QAbstractButton*> boutons;
  for (QWidget* fenetre : fenetres_atteignables()) {
    for (QAbstractButton* bouton : fenetre->findChildren<QAbstractButton*>()) {
      // The scroll arrows of a tab bar are not the student's buttons.
      if (qobject_cast<QTabBar*>(bouton->parentWidget()) != nullptr) continue;
      if (bouton->isVisible() && bouton->isEnabled()) boutons.push_back(bouton);
    }
  }
  if (boutons.empty()) return {};
  QAbstractButton* bouton =
      boutons[static_cast<std::size_t>(hasard(static_cast<int>(boutons.size())))];
  const QString fait = QStringLiteral("bouton ") + chemin(bouton);
  QTest::mouseClick(bouton, Qt::LeftButton, {}, bouton->rect().center());
  return fait;
}

QString EleveHasard::apres_show(QWidget* fenetre) {
  auto* menu = controle<QMenu>(fenetre, "PopupMenuShow");
  if (!menu->isVisible()) return QStringLiteral(", pas de menu");
  if (pile(0.6)) {
    QAction* action = controle<QAction>(fenetre, "ShowInterfaces");
    action->trigger();
    menu->hide();
    return QStringLiteral(", Show Interfaces");
  }
  QTest::keyClick(menu, Qt::Key_Escape);
  if (menu->isVisible()) menu->hide();
  return QStringLiteral(", menu laissé");
}

QString EleveHasard::geste_onglet() {
  std::vector<QTabBar*> onglets;
  for (QWidget* fenetre : fenetres_atteignables()) {
    for (QTabBar* barre : fenetre->findChildren<QTabBar*>()) {
      if (barre->isVisible() && barre->isEnabled()) onglets.push_back(barre);
    }
  }
  if (onglets.empty()) return {};
  QTabBar* barre = onglets[static_cast<std::size_t>(hasard(static_cast<int>(onglets.size())))];
  const int index = hasard(barre->count());
  QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(index).center());
  return QStringLiteral("onglet %1 de %2").arg(index).arg(chemin(barre));
}

QString EleveHasard::geste_touche() {
  static const std::array<std::pair<Qt::Key, const char*>, 14> touches{{
      {Qt::Key_Escape, "Echap"},
      {Qt::Key_Return, "Entrée"},
      {Qt::Key_Enter, "Entrée du pavé"},
      {Qt::Key_Space, "Espace"},
      {Qt::Key_Tab, "Tab"},
      {Qt::Key_Backtab, "Maj+Tab"},
      {Qt::Key_Up, "Haut"},
      {Qt::Key_Down, "Bas"},
      {Qt::Key_Left, "Gauche"},
      {Qt::Key_Right, "Droite"},
      {Qt::Key_Home, "Début"},
      {Qt::Key_Delete, "Suppr"},
      {Qt::Key_Backspace, "Retour arrière"},
      {Qt::Key_A, "a"},
  }};
  const auto fenetres = fenetres_atteignables();
  QWidget* fenetre = fenetres[static_cast<std::size_t>(hasard(static_cast<int>(fenetres.size())))];
  QWidget* cible = fenetre->focusWidget() != nullptr ? fenetre->focusWidget() : fenetre;
  if (!cible->isVisible() || !cible->isEnabled()) cible = fenetre;
  const auto& touche = touches[static_cast<std::size_t>(hasard(static_cast<int>(touches.size())))];
  QTest::keyClick(cible, touche.first);
  return QStringLiteral("touche %1 sur %2").arg(QString::fromUtf8(touche.second), chemin(cible));
}

QString EleveHasard::geste_fermer() {
  const auto fenetres = fenetres_atteignables();
  QWidget* fenetre = fenetres[static_cast<std::size_t>(hasard(static_cast<int>(fenetres.size())))];
  if (fenetre == &essai_.principale()) essai_.dialogues.reponses.push_back(false);
  fenetre->close();
  return QStringLiteral("fermer ") + nom(fenetre);
}

// --- The right moves ---------------------------------------------------------------

QString EleveHasard::coup_juste() {
  if (!commence_ || recu_) {
    if (!essai_.menu("Nouveau")->isEnabled()) return {};
    if (QWidget* modale = QApplication::activeModalWidget()) {
      modale->close();
      return QStringLiteral("juste : fermer ") + nom(modale);
    }
    essai_.nouvel_exercice();
    return QStringLiteral("juste : Nouveau");
  }
  int station = 0;
  for (int s = 1; s <= nb_stations; ++s) {
    if (g_.trame_attendue[s]) station = s;
  }
  const exercice& ex = g_.exercice_en_cours();
  if (station == 0) {
    if (QString fait =
            ouvrir_station(essai_.application().hote(ex.source), centre(regions[ex.source - 1]).x(),
                           centre(regions[ex.source - 1]).y());
        !fait.isEmpty()) {
      return fait;
    }
    return juste_source();
  }
  if (station <= 4) {
    Tf_host* fenetre = essai_.application().hote(station);
    const QPoint p = centre(regions[static_cast<std::size_t>(station - 1)]);
    if (QString fait = ouvrir_station(fenetre, p.x(), p.y()); !fait.isEmpty()) return fait;
    auto* bouton = controle<QPushButton>(fenetre, "b_reception");
    if (!bouton->isVisible() || !bouton->isEnabled()) return {};
    QTest::mouseClick(bouton, Qt::LeftButton);
    return QStringLiteral("juste : Réception Host %1").arg(station);
  }
  const int r = (station - 3) / 2;
  const QPoint p = centre(regions[static_cast<std::size_t>(3 + r)]);
  if (QString fait = ouvrir_station(essai_.application().routeur(r), p.x(), p.y());
      !fait.isEmpty()) {
    return fait;
  }
  return juste_routeur(r);
}

// Brings `fenetre` within reach: closes the modal window that blocks it, or
// presses its station on the diagram. "" when it already is.
QString EleveHasard::ouvrir_station(QWidget* fenetre, int x, int y) {
  QWidget* modale = QApplication::activeModalWidget();
  if (modale != nullptr && modale != fenetre) {
    modale->close();
    return QStringLiteral("juste : fermer ") + nom(modale);
  }
  if (fenetre->isVisible()) return {};
  essai_.appuyer_schema(x, y);
  return QStringLiteral("juste : schéma (%1, %2) pour %3").arg(x).arg(y).arg(nom(fenetre));
}

QString EleveHasard::juste_source() {
  const exercice& ex = g_.exercice_en_cours();
  Tf_host* fenetre = essai_.application().hote(ex.source);
  auto* adresses = controle<GrilleChaines>(fenetre, "adresses");
  struct Case {
    int colonne, ligne;
    std::string attendu;
  };
  const std::array<Case, 4> cases{{{1, 1, g_.table_ip[ex.destination]},
                                   {1, 2, g_.table_mac[premier_saut(g_)]},
                                   {2, 1, g_.table_ip[ex.source]},
                                   {2, 2, g_.table_mac[ex.source]}}};
  for (const Case& c : cases) {
    const QString attendu = vers_qt(c.attendu);
    if (adresses->texte(c.colonne, c.ligne) == attendu) continue;
    if (!adresses->isEnabled()) return {};
    if (adresses->colonne_courante() != c.colonne || adresses->ligne_courante() != c.ligne) {
      gestes::cliquer(adresses, c.colonne, c.ligne);
      return QStringLiteral("juste : case (%1, %2) de %3")
          .arg(c.colonne)
          .arg(c.ligne)
          .arg(nom(fenetre));
    }
    auto* cache = controle<GrilleChaines>(fenetre, description_hote(ex.source).objet_cache);
    for (int ligne = 1; ligne < cache->rowCount(); ++ligne) {
      for (int colonne = 0; colonne < cache->columnCount(); ++colonne) {
        if (cache->texte(colonne, ligne) != attendu) continue;
        gestes::double_cliquer(cache, colonne, ligne);
        return QStringLiteral("juste : copie de %1 du cache").arg(attendu);
      }
    }
    auto* console = controle<ConsoleHote>(fenetre, "Memo");
    if (!console->isVisible()) {
      auto* onglets = controle<QTabBar>(fenetre, "TabControl1");
      QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(0).center());
      return QStringLiteral("juste : onglet Console");
    }
    const qsizetype position = console->toPlainText().indexOf(attendu);
    if (position < 0) return {};
    QTest::mouseDClick(
        console->viewport(), Qt::LeftButton, {},
        console->centre_caractere(0, static_cast<int>(position + attendu.size() / 2)));
    return QStringLiteral("juste : copie de %1 de la console").arg(attendu);
  }
  auto* emettre = controle<QPushButton>(fenetre, "emettre");
  if (!emettre->isEnabled()) return {};
  QTest::mouseClick(emettre, Qt::LeftButton);
  return QStringLiteral("juste : Emettre de ") + nom(fenetre);
}

QString EleveHasard::choisir_couche(int r, Couche couche) {
  Tf_routeur* fenetre = essai_.application().routeur(r);
  gestes::cliquer(fenetre->grille_couches(), 0, static_cast<int>(couche));
  return QStringLiteral("juste : couche %1 de Routeur %2").arg(static_cast<int>(couche)).arg(r);
}

QString EleveHasard::juste_routeur(int r) {
  Tf_routeur* fenetre = essai_.application().routeur(r);
  if (!fenetre->bouton_recu()->isHidden()) {
    QTest::mouseClick(fenetre->bouton_recu(), Qt::LeftButton);
    return QStringLiteral("juste : Trame reçue de Routeur %1").arg(r);
  }
  if (!fenetre->bouton_emettre()->isEnabled()) return {};
  const EtatRouteur& e = g_.routeurs[r];
  const Trame& a = e.a_emettre;
  const Trame& recue = e.recue;
  const auto dans = [&](Couche c) { return fenetre->couche_visible() == c; };
  const auto tout = [&](Couche c) {
    if (!dans(c)) return choisir_couche(r, c);
    QTest::mouseClick(fenetre->bouton_tout_copier(c), Qt::LeftButton);
    return QStringLiteral("juste : Tout copier couche %1 de Routeur %2")
        .arg(static_cast<int>(c))
        .arg(r);
  };
  // One cell of the frame to forward: its row chosen, then the value
  // double-clicked where it is found.
  const auto copier = [&](Couche c, int ligne, GrilleChaines* source, const QString& valeur) {
    if (!dans(c)) return choisir_couche(r, c);
    GrilleChaines* cible = fenetre->grille_a_emettre(c);
    if (cible->ligne_courante() != ligne) {
      gestes::cliquer(cible, 0, ligne);
      return QStringLiteral("juste : ligne %1 à émettre de Routeur %2").arg(ligne).arg(r);
    }
    for (int l = source->lignes_fixes(); l < source->rowCount(); ++l) {
      for (int col = source->colonnes_fixes(); col < source->columnCount(); ++col) {
        if (source->texte(col, l) != valeur) continue;
        gestes::double_cliquer(source, col, l);
        return QStringLiteral("juste : copie de %1 dans Routeur %2").arg(valeur).arg(r);
      }
    }
    return QString();
  };
  const auto calculer = [&](Couche c, int ligne) {
    if (!dans(c)) return choisir_couche(r, c);
    gestes::double_cliquer(fenetre->grille_a_emettre(c), 0, ligne);
    return QStringLiteral("juste : calcul ligne %1 couche %2 de Routeur %3")
        .arg(ligne)
        .arg(static_cast<int>(c))
        .arg(r);
  };

  if (a.application != recue.application) return tout(Couche::application);
  if (a.transport != recue.transport) return tout(Couche::transport);
  for (std::size_t ligne : {0u, 1u, 2u, 4u}) {
    if (a.ip[ligne] != recue.ip[ligne]) return tout(Couche::ip);
  }
  const exercice& ex = g_.exercice_en_cours();
  const std::string& mac_source =
      g_.table_mac[emetteur_saut(ex.source, ex.destination, g_.nb_sauts)];
  const std::string& mac_destination =
      g_.table_mac[recepteur_saut(ex.source, ex.destination, g_.nb_sauts)];
  if (a.mac[1] != recue.mac[1]) {
    return copier(Couche::mac, 1, fenetre->grille_recue(Couche::mac), vers_qt(recue.mac[1]));
  }
  if (a.mac[2] != mac_source) {
    return copier(Couche::mac, 2, fenetre->grille_cache(), vers_qt(mac_source));
  }
  if (a.mac[3] != mac_destination) {
    return copier(Couche::mac, 3, fenetre->grille_cache(), vers_qt(mac_destination));
  }
  if (!e.duree_vie_calculee) return calculer(Couche::ip, 3);
  if (!e.total_ip_calcule) return calculer(Couche::ip, 5);
  if (!e.total_mac_calcule) return calculer(Couche::mac, 0);
  QTest::mouseClick(fenetre->bouton_emettre(), Qt::LeftButton);
  return QStringLiteral("juste : Emettre de Routeur %1").arg(r);
}

// --- The invariants -------------------------------------------------------------

bool EleveHasard::routeur_recu(int r) const {
  if (!commence_) return false;
  const exercice& ex = g_.exercice_en_cours();
  for (int saut = 0; saut < g_.nb_sauts && saut <= 2; ++saut) {
    const int station = recepteur_saut(ex.source, ex.destination, saut);
    const ProfilRouteur& profil = profil_routeur(r);
    if (station == profil.interface_gauche || station == profil.interface_droite) return true;
  }
  return false;
}

bool EleveHasard::routeur_emis(int r) const {
  return routeur_recu(r) && !trame_pour_routeur(g_, r);
}

bool EleveHasard::trame_emise() const {
  if (!commence_) return false;
  for (int s = 1; s <= nb_stations; ++s) {
    if (g_.trame_attendue[s]) return true;
  }
  return false;
}

EleveHasard::Avant EleveHasard::etat() const {
  Avant a;
  a.cumul = g_.cumul_erreurs;
  a.boites = essai_.dialogues.boites.size();
  a.confirmations = static_cast<std::size_t>(essai_.dialogues.confirmations.size());
  a.compteur = g_.compteur_exercices;
  a.nouveau_actif = essai_.menu("Nouveau")->isEnabled();
  a.frame_emise = trame_emise();
  for (int r = 1; r <= 2; ++r) {
    a.routeur_recu[static_cast<std::size_t>(r - 1)] = routeur_recu(r);
    a.routeur_emis[static_cast<std::size_t>(r - 1)] = routeur_emis(r);
  }
  return a;
}

QStringList EleveHasard::verifier() {
  QStringList fautes;
  // A new exercise: the counter moves by one, and only from an enabled
  // `Nouveau`.
  if (g_.compteur_exercices != avant_.compteur) {
    if (g_.compteur_exercices != avant_.compteur + 1) {
      fautes << QStringLiteral("compteur_exercices de %1 à %2")
                    .arg(avant_.compteur)
                    .arg(g_.compteur_exercices);
    }
    if (!avant_.nouveau_actif) fautes << QStringLiteral("exercice commencé sans Nouveau actif");
    commence_ = true;
    recu_ = false;
    recue_gardee_ = {};
    envoyee_gardee_ = {};
  }
  if (impasse_) fautes << QStringLiteral("l'exercice ne peut plus avancer");
  impasse_ = false;
  verifier_comptes(fautes);
  verifier_passage(fautes);
  verifier_hotes(fautes);
  verifier_routeurs(fautes);
  verifier_fenetres(fautes);

  const Avant apres = etat();
  if (apres.frame_emise && !avant_.frame_emise) ++emissions_hote_;
  for (std::size_t k = 0; k < 2; ++k) {
    if (apres.routeur_recu[k] && !avant_.routeur_recu[k]) ++receptions_routeur_;
    if (apres.routeur_emis[k] && !avant_.routeur_emis[k]) ++emissions_routeur_;
  }
  avant_ = apres;
  return fautes;
}

void EleveHasard::verifier_comptes(QStringList& fautes) {
  const auto& boites = essai_.dialogues.boites;
  int annoncees = 0;
  int comptees = 0;  // boxes that stand for at least one error
  for (std::size_t k = avant_.boites; k < boites.size(); ++k) {
    const auto n = erreurs_annoncees(boites[k].texte);
    if (!n) {
      fautes << QStringLiteral("message inattendu : ") + boites[k].texte;
      continue;
    }
    annoncees += *n;
    if (*n > 0) ++comptees;
  }
  const int delta = static_cast<int>(g_.cumul_erreurs) - static_cast<int>(avant_.cumul);
  const int place = 65535 - static_cast<int>(avant_.cumul);
  if (delta < 0) {
    fautes << QStringLiteral("cumul_erreurs a diminué : %1 puis %2")
                  .arg(avant_.cumul)
                  .arg(g_.cumul_erreurs);
  } else if (delta > annoncees || delta < std::min(comptees, place)) {
    fautes << QStringLiteral(
                  "cumul_erreurs de %1 à %2 pour %3 erreur(s) annoncée(s) en %4 boîte(s)")
                  .arg(avant_.cumul)
                  .arg(g_.cumul_erreurs)
                  .arg(annoncees)
                  .arg(boites.size() - avant_.boites);
  }
  // Once an error has been counted in this run the label shows the count.
  if (boites.size() > 0 && g_.cumul_erreurs > 0) {
    const QString attendu = QStringLiteral("Cumul erreurs = %1").arg(g_.cumul_erreurs);
    const QString lu = controle<QLabel>(&essai_.principale(), "label_erreurs")->text();
    if (comptees > 0 && lu != attendu) fautes << QStringLiteral("étiquette « %1 »").arg(lu);
  }

  // A press of "Réception" that showed no box accepted the frame: only at
  // the destination, once.
  if (reception_hote_ != 0 && boites.size() == avant_.boites) {
    if (!commence_ || recu_ || reception_hote_ != g_.exercice_en_cours().destination) {
      fautes << QStringLiteral("Réception acceptée à Host %1").arg(reception_hote_);
    } else {
      recu_ = true;
      ++exercices_termines_;
    }
  }
  reception_hote_ = 0;
}

void EleveHasard::verifier_passage(QStringList& fautes) {
  if (g_.nb_sauts > 2) fautes << QStringLiteral("nb_sauts = %1").arg(g_.nb_sauts);
  int attendues = 0;
  for (int s = 1; s <= nb_stations; ++s) {
    if (!g_.trame_attendue[s]) continue;
    ++attendues;
    bool sur_le_chemin = false;
    if (commence_) {
      const exercice& ex = g_.exercice_en_cours();
      for (int saut = 0; saut <= 2; ++saut) {
        if (recepteur_saut(ex.source, ex.destination, saut) == s) sur_le_chemin = true;
      }
    }
    if (!sur_le_chemin)
      fautes << QStringLiteral("trame attendue hors du chemin : station %1").arg(s);
  }
  if (attendues > 1) fautes << QStringLiteral("%1 trames attendues à la fois").arg(attendues);
  if (commence_ && g_.nb_sauts > g_.nb_routeurs) {
    fautes << QStringLiteral("nb_sauts %1 pour %2 routeur(s)").arg(g_.nb_sauts).arg(g_.nb_routeurs);
  }
  if (recu_ && !g_.trame_attendue[g_.exercice_en_cours().destination]) {
    fautes << QStringLiteral("la destination a perdu sa trame");
  }
  if (g_.table_ip != ip_depart_ || g_.table_mac != mac_depart_) {
    fautes << QStringLiteral("la topologie a changé");
  }

  // `Nouveau` is the between-exercises indicator; at the end of a series
  // it stays disabled for good.
  const bool fin = recu_ && serie_terminee(g_);
  const bool attendu = (!commence_ || recu_) && !fin;
  if (essai_.menu("Nouveau")->isEnabled() != attendu) {
    fautes << QStringLiteral("Nouveau %1")
                  .arg(attendu ? QStringLiteral("désactivé") : QStringLiteral("activé"));
  }
  if (!commence_) return;
  Tprincipale& p = essai_.principale();
  const QString resoudre = controle<QLabel>(&p, "Resoudre")->text();
  if (fin ? !resoudre.startsWith(debut_fin_de_serie) : resoudre != vers_qt(ligne_question(g_))) {
    fautes << QStringLiteral("question affichée « %1 »").arg(resoudre);
  }
  QString numero = QStringLiteral("Exercice N°   %1").arg(g_.compteur_exercices);
  // A closed series counts its list; with no exercise file at all, one exercise.
  if (!g_.suite_aleatoire) numero += QStringLiteral(" /%1").arg(std::max<int>(g_.nb_exercices, 1));
  if (const QString lu = controle<QLabel>(&p, "Num_exo")->text(); lu != numero) {
    fautes << QStringLiteral("numéro affiché « %1 », attendu « %2 »").arg(lu, numero);
  }
}

void EleveHasard::verifier_hotes(QStringList& fautes) {
  const int source = commence_ ? g_.exercice_en_cours().source : 0;
  const int destination = commence_ ? g_.exercice_en_cours().destination : 0;
  for (int h = 1; h <= 4; ++h) {
    Tf_host* fenetre = essai_.application().hote(h);
    const QString qui = QStringLiteral("Host %1 : ").arg(h);
    const bool emission = !controle<QWidget>(fenetre, "Panel_emission")->isHidden();
    const bool reception = !controle<QWidget>(fenetre, "Panel_reception")->isHidden();
    auto* bouton = controle<QPushButton>(fenetre, "b_reception");
    if (emission != (h == source))
      fautes << qui + QStringLiteral("Panel_emission %1").arg(emission);
    if (reception != (recu_ && h == destination)) {
      fautes << qui + QStringLiteral("Panel_reception %1").arg(reception);
    }
    if (bouton->isHidden() != (h == source || (recu_ && h == destination))) {
      fautes << qui + QStringLiteral("b_reception caché %1").arg(bouton->isHidden());
    }
    if (bouton->isEnabled() != commence_) {
      fautes << qui + QStringLiteral("b_reception actif %1").arg(bouton->isEnabled());
    }
    // The consoles: the question in the source's only, the server's
    // configuration file as built.
    const QString console = controle<ConsoleHote>(fenetre, "Memo")->toPlainText();
    const QString question = h == source ? vers_qt(g_.texte_question) : QString();
    if (console != question) fautes << qui + QStringLiteral("console « %1 »").arg(console);
    if (h == 3 && controle<ConsoleHote>(fenetre, "Memo_inetcfg")->toPlainText() != inetcfg_) {
      fautes << qui + QStringLiteral("fichier Inetcfg changé");
    }
    // The grid shows the model's cells; once the frame left the source,
    // they are the four right addresses, for good in this exercise.
    auto* adresses = controle<GrilleChaines>(fenetre, "adresses");
    const AdressesHote& cellules = g_.adresses[h];
    for (int colonne = 1; colonne <= 2; ++colonne) {
      for (int ligne = 1; ligne <= 2; ++ligne) {
        if (adresses->texte(colonne, ligne) != vers_qt(cellules.cellule(colonne, ligne))) {
          fautes << qui + QStringLiteral("case (%1, %2) de adresses différente du modèle")
                              .arg(colonne)
                              .arg(ligne);
        }
      }
    }
    if (h == source && trame_emise()) {
      const exercice& ex = g_.exercice_en_cours();
      const bool justes = cellules.cellule(1, 1) == g_.table_ip[ex.destination] &&
                          cellules.cellule(1, 2) == g_.table_mac[premier_saut_de(g_)] &&
                          cellules.cellule(2, 1) == g_.table_ip[ex.source] &&
                          cellules.cellule(2, 2) == g_.table_mac[ex.source];
      if (!justes) fautes << qui + QStringLiteral("adresses acceptées perdues");
      if (adresses->isEnabled() || controle<QWidget>(fenetre, "emettre")->isEnabled()) {
        fautes << qui + QStringLiteral("émission encore possible après l'envoi");
      }
    }
  }
}

void EleveHasard::verifier_routeurs(QStringList& fautes) {
  for (int r = 1; r <= 2; ++r) {
    Tf_routeur* fenetre = essai_.application().routeur(r);
    const QString qui = QStringLiteral("Routeur %1 : ").arg(r);
    const bool recu = routeur_recu(r);
    const bool emis = routeur_emis(r);
    if (fenetre->zone_trame()->isHidden() == recu) {
      fautes << qui + QStringLiteral("Panel visible %1").arg(!recu);
    }
    if (fenetre->indication()->isHidden() == recu) {
      fautes << qui + QStringLiteral("completer visible %1").arg(!recu);
    }
    if (fenetre->bouton_recu()->isHidden() != recu) {
      fautes << qui + QStringLiteral("Trame reçue caché %1").arg(!recu);
    }
    if (fenetre->bouton_recu()->isEnabled() != (commence_ || r == 2)) {
      fautes << qui +
                    QStringLiteral("Trame reçue actif %1").arg(fenetre->bouton_recu()->isEnabled());
    }
    int panneaux = 0;
    for (Couche c : {Couche::application, Couche::transport, Couche::ip, Couche::mac}) {
      if (!fenetre->panneau_couche(c)->isHidden()) ++panneaux;
    }
    if (panneaux != (fenetre->couche_visible() ? 1 : 0) ||
        (fenetre->couche_visible() &&
         fenetre->panneau_couche(*fenetre->couche_visible())->isHidden())) {
      fautes << qui + QStringLiteral("%1 panneaux de couche visibles").arg(panneaux);
    }
    if (!recu) continue;

    std::vector<QWidget*> travail{fenetre->bouton_emettre(), fenetre->grille_cache(),
                                  fenetre->grille_table()};
    for (Couche c : {Couche::application, Couche::transport, Couche::ip, Couche::mac}) {
      travail.push_back(fenetre->grille_recue(c));
      travail.push_back(fenetre->grille_a_emettre(c));
      if (fenetre->bouton_tout_copier(c) != nullptr)
        travail.push_back(fenetre->bouton_tout_copier(c));
    }
    for (QWidget* w : travail) {
      if (w->isEnabled() == emis) fautes << qui + nom(w) + QStringLiteral(" actif %1").arg(!emis);
    }
    // The grids show the model's frames; the received frame stays as it
    // came, the forwarded one as it left.
    const EtatRouteur& e = g_.routeurs[r];
    for (Couche c : {Couche::application, Couche::transport, Couche::ip, Couche::mac}) {
      GrilleChaines* recue = fenetre->grille_recue(c);
      GrilleChaines* a_emettre = fenetre->grille_a_emettre(c);
      for (int ligne = 0; ligne < Trame::lignes(c); ++ligne) {
        if (recue->texte(recue->colonnes_fixes(), ligne) != vers_qt(e.recue.cellule(c, ligne))) {
          fautes
              << qui +
                     QStringLiteral("%1 ligne %2 différente du modèle").arg(nom(recue)).arg(ligne);
        }
        if (a_emettre->texte(0, ligne) != vers_qt(e.a_emettre.cellule(c, ligne))) {
          fautes << qui + QStringLiteral("%1 ligne %2 différente du modèle")
                              .arg(nom(a_emettre))
                              .arg(ligne);
        }
      }
    }
    auto& recue_gardee = recue_gardee_[static_cast<std::size_t>(r - 1)];
    if (!recue_gardee) recue_gardee = e.recue;
    if (*recue_gardee != e.recue) fautes << qui + QStringLiteral("trame reçue changée");
    auto& envoyee_gardee = envoyee_gardee_[static_cast<std::size_t>(r - 1)];
    if (emis && !envoyee_gardee) envoyee_gardee = e.a_emettre;
    if (envoyee_gardee && *envoyee_gardee != e.a_emettre) {
      fautes << qui + QStringLiteral("trame envoyée changée");
    }
  }
}

void EleveHasard::verifier_fenetres(QStringList& fautes) {
  if (!essai_.principale().isVisible())
    fautes << QStringLiteral("la fenêtre principale s'est fermée");
  if (!essai_.dialogues.reponses.empty()) {
    fautes << QStringLiteral("une confirmation attendue n'a pas été demandée");
    essai_.dialogues.reponses.clear();
  }
  // Every window on screen is one of the program's: no box outside the
  // seam, no menu left open.
  const auto fenetres = essai_.application().fenetres();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || std::find(fenetres.begin(), fenetres.end(), w) != fenetres.end()) {
      continue;
    }
    if (QByteArray(w->metaObject()->className()) == "QTipLabel") continue;
    fautes << QStringLiteral("fenêtre inattendue à l'écran : ") + nom(w);
  }
}

// --- A run ---------------------------------------------------------------------------

ResultatHasard jouer_au_hasard(std::uint64_t graine, long actions, const DepartHasard& depart,
                               bool quitter_a_la_fin) {
  ResultatHasard resultat;
  ApplicationEssai::Options options;
  options.exercices = depart.exercices;
  ApplicationEssai essai(options);
  // The program's own draws (exercises, cache orders) follow the seed too.
  AleatoireGraine aleatoire(graine * 0x9E3779B97F4A7C15ull + 1);
  essai.global.aleatoire = &aleatoire;
  essai.global.compteur_exercices = depart.compteur_exercices;
  essai.global.cumul_erreurs = depart.cumul_erreurs;
  EleveHasard eleve(essai, graine, depart.part_juste);

  std::deque<QString> derniers;
  const auto echouer = [&](long index, const QString& geste, const QStringList& fautes) {
    resultat.reussi = false;
    QString texte =
        QStringLiteral("graine %1, geste n° %2 : %3\n  fautes : %4\n  gestes précédents :")
            .arg(graine)
            .arg(index)
            .arg(geste, fautes.join(QStringLiteral(" ; ")));
    for (const QString& avant : derniers) texte += QStringLiteral("\n    ") + avant;
    resultat.echec = texte;
  };
  for (long index = 0; index < actions; ++index) {
    QString geste;
    QStringList fautes;
    try {
      noter_geste(QStringLiteral("graine %1, geste n° %2").arg(graine).arg(index));
      geste = eleve.agir();
      noter_geste(QStringLiteral("graine %1, geste n° %2 : %3").arg(graine).arg(index).arg(geste));
      QCoreApplication::processEvents();
      fautes = eleve.verifier();
    } catch (const std::exception& e) {
      fautes << QStringLiteral("exception : ") + QString::fromLocal8Bit(e.what());
    }
    ++resultat.actions;
    if (!fautes.isEmpty()) {
      echouer(index, geste, fautes);
      break;
    }
    derniers.push_back(QStringLiteral("%1 : %2").arg(index).arg(geste));
    if (derniers.size() > 12) derniers.pop_front();
  }
  if (resultat.reussi && quitter_a_la_fin) {
    // Yes, at last: the program closes.
    while (QWidget* modale = QApplication::activeModalWidget()) modale->close();
    essai.dialogues.reponses.push_back(true);
    essai.cliquer_menu("Quitter1");
    if (essai.principale().isVisible()) {
      echouer(actions, QStringLiteral("menu Quitter, réponse Oui"),
              {QStringLiteral("la fenêtre principale reste ouverte")});
    }
  }
  resultat.exercices_termines = eleve.exercices_termines();
  resultat.receptions_routeur = eleve.receptions_routeur();
  resultat.emissions_routeur = eleve.emissions_routeur();
  resultat.emissions_hote = eleve.emissions_hote();
  resultat.cumul_erreurs = essai.global.cumul_erreurs;
  resultat.compteur_exercices = essai.global.compteur_exercices;
  return resultat;
}
