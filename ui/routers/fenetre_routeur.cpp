/*
 * Builds and drives the window of one router station. The constructor creates the upper controls
 * and the frame area, widens grid columns to fit the topology's texts, then sizes the window and
 * places every control. Placement comes from the layout table, which finds each control by its
 * object name, and signals are connected last. Each student action takes the same path: keep a
 * copy of the router's outgoing frame through etat(), call a model function, redraw the outgoing
 * grids, and announce the cells that differ from the copy. The window starts out waiting for a
 * frame. accueillir_trame shows the frame area and enables the work controls, and a successful
 * emettre closes the window and disables them again.
 */
#include "fenetre_routeur.h"

#include <QAccessible>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QTextOption>
#include <algorithm>

#include "model/erreurs.h"
#include "model/generation.h"
#include "model/presentation.h"
#include "model/routeur.h"
#include "ui/annonce.h"
#include "ui/commun_stations.h"
#include "ui/disposition.h"
#include "ui/grille_accessible.h"
#include "ui/police.h"
#include "ui/routers/images_routeur.h"
#include "ui/texte.h"

namespace {

// Converts the UTF-8 literals of the layout and profile tables to QString.
QString u8(const char* texte) {
  return QString::fromUtf8(texte);
}

// Creates a label under `parent` with the object name `nom`, which is the name disposer uses to
// look the control up.
QLabel* etiquette(QWidget* parent, const char* nom, const QString& texte) {
  auto* label = new QLabel(texte, parent);
  label->setObjectName(u8(nom));
  return label;
}

// Room that a cell needs around its text: the item margins and the grid
// line.
constexpr int marge_cellule = 8;

// Widens the columns of `grille` whose texts would not fit (never narrows
// them): a text is never clipped, whatever the font. Runs at creation only,
// with every text a column will show.
void elargir_colonnes(GrilleChaines* grille, const QStringList& autres_textes = {},
                      int colonne_autres = -1) {
  // Widths are measured in the grid's own font, so each grid is sized for the text it actually
  // shows.
  const QFontMetrics mesures(grille->font());
  QList<int> largeurs;
  bool change = false;
  // For each column, gathers every text already written in it, plus `autres_textes` for the single
  // column `colonne_autres` (-1 matches none). Example: in a column 100 wide whose widest text
  // needs 104 pixels, the margin brings the need to 112, so the column becomes 112. A column whose
  // text needs 90 keeps its 100.
  for (int colonne = 0; colonne < grille->columnCount(); ++colonne) {
    QStringList textes;
    for (int ligne = 0; ligne < grille->rowCount(); ++ligne)
      textes << grille->texte(colonne, ligne);
    if (colonne == colonne_autres) textes << autres_textes;
    const int besoin = largeur_textes(mesures, textes) + marge_cellule;
    const int largeur = std::max(grille->columnWidth(colonne), besoin);
    change = change || largeur != grille->columnWidth(colonne);
    largeurs << largeur;
  }
  // All widths are set at once, and only when some column grew, together with the common cell
  // height.
  if (change) grille->definir_largeurs(largeurs, hauteur_cellule);
}

// Eight digits of the widest hexadecimal digit in the grid's font: room for
// any check value.
QString hexa_le_plus_large(const QFontMetrics& mesures) {
  // Starts from '0' and keeps only a digit strictly wider than the widest so far, so a tie keeps
  // the earlier digit.
  QChar large = u'0';
  for (const QChar c : QStringLiteral("0123456789ABCDEF")) {
    if (mesures.horizontalAdvance(c) > mesures.horizontalAdvance(large)) large = c;
  }
  return QString(8, large);
}

// Whether `parent` is the window itself (the layout table writes "").
bool parent_attendu(const QWidget* controle, const char* parent) {
  const QWidget* p = controle->parentWidget();
  // An empty `parent` means the direct parent must be the top-level window. Otherwise the parent
  // must exist and carry that object name.
  return *parent == '\0' ? p == controle->window() : p != nullptr && p->objectName() == u8(parent);
}

}  // namespace

FenetreRouteur::FenetreRouteur(Contexte& contexte, int routeur, QWidget* parent)
    : FenetreStation(parent),
      contexte_(contexte),
      routeur_(routeur),
      differences_(differences_routeur(routeur)) {
  // The object name and the caption come from this router's entry in the differences table, which
  // `routeur` selects.
  setObjectName(u8(differences_.nom_objet));
  // Its accessible name is its caption, as shown (Qt reads the caption of
  // a window that has no name of its own).
  setWindowTitle(u8(differences_.profil().nom));
  setAccessibleDescription(QStringLiteral(
      "Au clavier : Tab passe d'une zone à l'autre. Dans les couches du modèle DOD, flèches et "
      "Espace affichent une couche. Dans la trame à émettre, flèches pour choisir la case "
      "destinatrice, puis Entrée sur la valeur à copier (trame reçue, cache ARP, table de "
      "routage), ou Entrée sur une case à calculer. Echap ferme la fenêtre."));
  // The font is set before any child is created, so the children inherit it and the width
  // measurements in elargir_grilles use it.
  setFont(police_dialogue());
  // Order matters. Grids must exist and hold their headers before they are widened, and be widened
  // before they are placed. Every control must carry its object name before disposer looks it up,
  // and the window must be sized before it is centred.
  creer_haut();
  creer_zone_trame();
  elargir_grilles();
  // A profile with a fixed border forbids resizing; otherwise the designed size is only the
  // starting size.
  if (differences_.bordure_fixe) {
    setFixedSize(differences_.taille);
  } else {
    resize(differences_.taille);
  }
  disposer();
  relier();
  // Centres the window on the primary screen's available area; with no screen, the window stays
  // where Qt puts it.
  if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
    move(ecran->availableGeometry().center() - rect().center());
  }

  // Waiting state at creation: only the upper half and "Trame reçue".
  zone_trame_->hide();
  completer_->hide();
  // Whether the tables respond before the first frame depends on the profile; activer_travail
  // later enables them along with the rest of the work.
  bouton_recu_->setEnabled(differences_.profil().tables_actives_a_la_creation);
  g_mac_->setEnabled(differences_.profil().tables_actives_a_la_creation);
  table_r_->setEnabled(differences_.profil().tables_actives_a_la_creation);
}

EtatRouteur& FenetreRouteur::etat() const {
  // This router's state in the model, indexed by `routeur_`. Every action reads and compares its
  // frames through this reference.
  return contexte_.global.routeurs[routeur_];
}

void FenetreRouteur::creer_haut() {
  titre_cache_ = etiquette(this, "Label1", QStringLiteral("Adresses résolues   en cache"));
  titre_table_ = etiquette(this, "Label2", QStringLiteral("Table de routage"));

  image_routeur_ = etiquette(this, "Image1", QString());
  image_routeur_->setPixmap(image_routeur(devicePixelRatioF()));
  image_routeur_->setAlignment(Qt::AlignCenter);
  image_routeur_->setAccessibleName(QStringLiteral("Routeur"));

  // The two vertical lines exist only for profiles that ask for them; disposer finds them by name
  // and places them.
  if (differences_.biseaux) {
    for (const char* nom : {"Bevel1", "Bevel2"}) {
      auto* ligne = new QFrame(this);
      ligne->setObjectName(u8(nom));
      ligne->setFrameShape(QFrame::VLine);
      ligne->setFrameShadow(QFrame::Plain);
      ligne->setForegroundRole(QPalette::Mid);
    }
  }

  // One header row plus one row per cache entry; the profile says which cache this router shows.
  const int n = taille_cache(differences_.profil().cache);
  g_mac_ = new GrilleChaines(2, n + 1, 1, 0, this);
  g_mac_->setObjectName(u8(differences_.nom_cache));
  g_mac_->ecrire(0, 0, QStringLiteral("MAC"));
  g_mac_->ecrire(1, 0, QStringLiteral("IP"));
  g_mac_->surligner_toujours(differences_.cache_toujours_surligne);
  g_mac_->setToolTip(u8(differences_.bulle_tables));
  g_mac_->setAccessibleName(QStringLiteral("Cache ARP du routeur"));

  // One header row plus one row per network, with columns for network, gateway and cost.
  table_r_ = new GrilleChaines(3, 1 + nb_reseaux, 1, 0, this);
  table_r_->setObjectName(u8(differences_.nom_table));
  table_r_->ecrire(0, 0, QStringLiteral("Réseau"));
  table_r_->ecrire(1, 0, QStringLiteral("Via"));
  table_r_->ecrire(2, 0, QStringLiteral("Coût"));
  table_r_->setToolTip(u8(differences_.bulle_tables));
  table_r_->setAccessibleName(QStringLiteral("Table de routage"));

  bouton_show_ = new QPushButton(QStringLiteral("Show"), this);
  bouton_show_->setObjectName(QStringLiteral("bouton_Show"));
  bouton_show_->setAccessibleName(QStringLiteral("Show, commandes de la console"));
  bouton_show_->setAutoDefault(false);

  menu_show_ = new QMenu(this);
  menu_show_->setObjectName(QStringLiteral("PopupMenuShow"));
  action_show_interfaces_ = menu_show_->addAction(QStringLiteral("Show Interfaces"));
  action_show_interfaces_->setObjectName(QStringLiteral("ShowInterfaces"));

  // A read-only but selectable console with no wrapping that starts with the profile's prompt;
  // montrer_interfaces later replaces its whole text.
  console_ = new QPlainTextEdit(this);
  console_->setObjectName(QStringLiteral("Config"));
  console_->setReadOnly(true);
  console_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  console_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  console_->setLineWrapMode(QPlainTextEdit::NoWrap);
  colorer_console(console_, QColor(64, 0, 64), Qt::white);
  console_->setPlainText(vers_qt(differences_.profil().invite));
  console_->setAccessibleName(QStringLiteral("Console du routeur"));

  bouton_recu_ = new QPushButton(QStringLiteral("Trame reçue"), this);
  bouton_recu_->setObjectName(QStringLiteral("bouton_recu"));
  bouton_recu_->setAccessibleName(QStringLiteral("Trame reçue"));
  bouton_recu_->setAutoDefault(false);
}

void FenetreRouteur::creer_zone_trame() {
  zone_trame_ = new QWidget(this);
  zone_trame_->setObjectName(QStringLiteral("Panel"));
  zone_trame_->setAccessibleName(QStringLiteral("Trame"));

  // A yellow hint that stays hidden until a frame has been taken in.
  completer_ = etiquette(zone_trame_, "completer",
                         QStringLiteral("Cliquer sur la couche à copier ou modifier"));
  completer_->setAlignment(Qt::AlignCenter);
  completer_->setWordWrap(true);
  completer_->setAutoFillBackground(true);
  QPalette jaune = completer_->palette();
  jaune.setColor(QPalette::Window, Qt::yellow);
  jaune.setColor(QPalette::WindowText, Qt::black);
  completer_->setPalette(jaune);

  // The selector of the four layers: one column and four rows named from noms_couches. Its click
  // signal picks which panel is shown.
  couches_ = new GrilleChaines(1, 4, 0, 0, zone_trame_);
  couches_->setObjectName(QStringLiteral("couches"));
  couches_->definir_cellules(largeur_cellule_couches, hauteur_cellule);
  for (int k = 0; k < 4; ++k) couches_->ecrire(0, k, u8(noms_couches[static_cast<std::size_t>(k)]));
  couches_->surligner_toujours(true);
  couches_->setAccessibleName(QStringLiteral("Couches du modèle DOD"));

  etiquette(zone_trame_, "Label5", QStringLiteral("Modèle DOD"));

  emettre_ = new QPushButton(QStringLiteral("Emettre"), zone_trame_);
  emettre_->setObjectName(QStringLiteral("emettre"));
  emettre_->setAccessibleName(QStringLiteral("Emettre la trame"));
  emettre_->setAutoDefault(false);

  // Creates one panel per layer, in the order of description_couches.
  for (const auto& description : description_couches) creer_couche(description.couche);
}

void FenetreRouteur::creer_couche(Couche c) {
  const DescriptionCouche& d = description_couches[static_cast<std::size_t>(c)];
  // This is the slot of couches_controles_ at the layer's index, the same slot the couche()
  // accessor reads.
  ControlesCouche& controles = couches_controles_[static_cast<std::size_t>(c)];
  const QString nom_accessible = u8(d.nom_accessible);

  controles.panneau = new QWidget(zone_trame_);
  controles.panneau->setObjectName(u8(d.panneau));
  controles.panneau->setAccessibleName(QStringLiteral("Panneau de la ") + nom_accessible);
  // Panels start hidden; choisir_couche shows one at a time.
  controles.panneau->hide();

  const int lignes = Trame::lignes(c);
  // The application layer has a single value column. The other layers put field labels in column 0
  // and values in column 1, and afficher_recue finds that value column through colonnes_fixes().
  const bool etiquetee = c != Couche::application;
  controles.recue =
      new GrilleChaines(etiquetee ? 2 : 1, lignes, 0, etiquetee ? 1 : 0, controles.panneau);
  controles.recue->setObjectName(u8(d.recue));
  controles.recue->definir_cellules(d.largeur_cellule, hauteur_cellule);
  if (etiquetee) {
    for (int ligne = 0; ligne < lignes; ++ligne) {
      controles.recue->ecrire(0, ligne, u8(Trame::libelle(c, ligne)));
    }
  }
  controles.recue->setToolTip(u8(d.bulle_recue(routeur_)));
  controles.recue->setAccessibleName(nom_accessible + QStringLiteral(" reçue"));

  // The outgoing grid holds values only, on a red background. Its rows are named after the trimmed
  // field labels, so each cell carries its field's name.
  controles.a_emettre = new GrilleChaines(1, lignes, 0, 0, controles.panneau);
  controles.a_emettre->setObjectName(u8(d.a_emettre));
  controles.a_emettre->definir_cellules(d.largeur_cellule, hauteur_cellule);
  controles.a_emettre->definir_fond(Qt::red);
  controles.a_emettre->setToolTip(u8(d.bulle_a_emettre(routeur_)));
  controles.a_emettre->setAccessibleName(nom_accessible + QStringLiteral(" à émettre"));
  if (etiquetee) {
    QStringList noms;
    for (int ligne = 0; ligne < lignes; ++ligne) noms << u8(Trame::libelle(c, ligne)).trimmed();
    controles.a_emettre->nommer_lignes(noms);
  }

  // These captions have no place of their own in the layout table; disposer puts them under their
  // grids.
  controles.legende_recue = etiquette(controles.panneau, "", QStringLiteral("Reçu"));
  controles.legende_a_emettre = etiquette(controles.panneau, "", QStringLiteral("A émettre"));

  // Only a layer whose description names a button gets one. The others keep `tout` null, which
  // relier and activer_travail both check.
  if (d.tout != nullptr) {
    controles.tout = new QToolButton(controles.panneau);
    controles.tout->setObjectName(u8(d.tout));
    controles.tout->setText(QStringLiteral("Tout copier"));
    controles.tout->setToolTip(QStringLiteral("Tout copier"));
    controles.tout->setIcon(icone_tout_copier());
    controles.tout->setIconSize(QSize(32, 20));
    controles.tout->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    controles.tout->setAccessibleName(QStringLiteral("Tout copier la ") + nom_accessible);
  }

  // The prompt's box is set by placer_invite in disposer, not by placer.
  controles.invite = etiquette(controles.panneau, d.invite, u8(d.texte_invite));
  controles.invite->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  controles.invite->setWordWrap(true);
}

// Cells are designed 100 pixels wide (110 in the IP grids); a column whose
// addresses or labels would not fit in the window's font is widened, once,
// from the topology's own addresses, so that no grid changes size later.
void FenetreRouteur::elargir_grilles() {
  // Collects every address of stations 1 to nb_stations and of entries 1 to the cache's size of
  // this router's cache.
  const Global& g = contexte_.global;
  QStringList macs, ips;
  for (int station = 1; station <= nb_stations; ++station) {
    macs << vers_qt(g.table_mac[station]);
    ips << vers_qt(g.table_ip[station]);
  }
  const int cache = differences_.profil().cache;
  for (int k = 1; k <= taille_cache(cache); ++k) {
    macs << vers_qt(g.caches_arp[cache][k].mac);
    ips << vers_qt(g.caches_arp[cache][k].ip);
  }
  // The values a received frame holds besides addresses: the application
  // data, the masked fields, the commands and protocols, check values.
  QStringList valeurs{vers_qt(donnees_application), vers_qt(champs_masques)};
  // Adds the question texts and the widest possible check value, so that a computed cell fits as
  // well.
  for (const std::string& texte : textes_des_questions()) valeurs << vers_qt(texte);
  valeurs << hexa_le_plus_large(QFontMetrics(font()));
  QStringList reseaux, passerelles;
  for (const Route& route : routes_affichees(g, routeur_)) {
    reseaux << vers_qt(route.reseau);
    passerelles << vers_qt(route.passerelle);
  }
  // Each list widens only its own column. MAC addresses go to column 0 of the cache and IP
  // addresses to column 1. Networks and gateways go to columns 0 and 1 of the routing table.
  elargir_colonnes(g_mac_, macs, 0);
  elargir_colonnes(g_mac_, ips, 1);
  elargir_colonnes(table_r_, reseaux, 0);
  elargir_colonnes(table_r_, passerelles, 1);
  // The IP and MAC grids get their own addresses plus the common values. Received grids take
  // values in column 1 and outgoing grids in column 0.
  elargir_colonnes(couche(Couche::ip).recue, ips + valeurs, 1);
  elargir_colonnes(couche(Couche::ip).a_emettre, ips + valeurs, 0);
  elargir_colonnes(couche(Couche::mac).recue, macs + valeurs, 1);
  elargir_colonnes(couche(Couche::mac).a_emettre, macs + valeurs, 0);
  for (const Couche c : {Couche::application, Couche::transport}) {
    // The received application grid reports column 0 here and the transport grid column 1,
    // matching how creer_couche built them.
    const int colonne = couche(c).recue->colonnes_fixes();
    elargir_colonnes(couche(c).recue, valeurs, colonne);
    elargir_colonnes(couche(c).a_emettre, valeurs, 0);
  }
  // These last passes fit the label columns and the selector to their own texts.
  for (const auto& controles : couches_controles_) elargir_colonnes(controles.recue);
  elargir_colonnes(couches_);
}

// Places every control of the layout table, then the "Reçu" and "A
// émettre" labels under their grids. A text that would not fit its
// designed box gets a larger box: nothing is clipped.
void FenetreRouteur::disposer() {
  for (const PlaceControle& place : disposition_routeur) {
    // This router's rectangle for the control; an empty one means this router has no such control.
    const QRect& rectangle = place.pour(routeur_);
    QString nom = u8(place.nom);
    // The table lists the cache and routing grids under generic names, which are replaced here by
    // this router's own object names.
    if (nom == QStringLiteral("g_mac")) nom = u8(differences_.nom_cache);
    if (nom == QStringLiteral("table_r")) nom = u8(differences_.nom_table);
    auto* controle = findChild<QWidget*>(nom);
    if (rectangle.isEmpty()) {
      // The program stops at once if a control has no place, or if a placed control is missing or
      // under the wrong parent. Any mismatch between the table and the created controls therefore
      // shows at the first construction.
      if (controle != nullptr) qFatal("FenetreRouteur: %s has no place", qPrintable(nom));
      continue;
    }
    if (controle == nullptr || !parent_attendu(controle, place.parent)) {
      qFatal("FenetreRouteur: %s missing or misplaced", qPrintable(nom));
    }
    // Layer prompts are recognised by pointer, by comparing the control with each layer's
    // `invite`.
    const bool invite = std::any_of(
        couches_controles_.begin(), couches_controles_.end(),
        [controle](const ControlesCouche& controles) { return controles.invite == controle; });
    if (invite) {
      placer_invite(static_cast<QLabel*>(controle), rectangle);
    } else {
      placer(controle, rectangle);
    }
  }
  // Captions are placed after all the grids, so they follow the grids' final rectangles.
  for (const ControlesCouche& controles : couches_controles_) {
    placer_sous(controles.legende_recue, *controles.recue);
    placer_sous(controles.legende_a_emettre, *controles.a_emettre);
  }
}

void FenetreRouteur::relier() {
  connect(couches_, &GrilleChaines::clic, this, &FenetreRouteur::choisir_couche);
  connect(bouton_show_, &QPushButton::clicked, this, &FenetreRouteur::ouvrir_menu_show);
  connect(action_show_interfaces_, &QAction::triggered, this, &FenetreRouteur::montrer_interfaces);
  connect(bouton_recu_, &QPushButton::clicked, this, &FenetreRouteur::accueillir_trame);
  connect(emettre_, &QPushButton::clicked, this, &FenetreRouteur::emettre);
  // A double click on either table copies the clicked cell; the flag tells the model whether the
  // cell came from the routing table.
  connect(g_mac_, &GrilleChaines::doubleClic, this, [this] { copier_depuis_table(g_mac_, false); });
  connect(table_r_, &GrilleChaines::doubleClic, this,
          [this] { copier_depuis_table(table_r_, true); });
  // Every received grid copies on double click, but only layers with a "Tout copier" button get
  // that connection.
  for (const auto& description : description_couches) {
    const Couche c = description.couche;
    connect(couche(c).recue, &GrilleChaines::doubleClic, this,
            [this, c] { copier_depuis_recue(c); });
    if (couche(c).tout != nullptr) {
      connect(couche(c).tout, &QToolButton::clicked, this,
              [this, c] { copier_toute_la_couche(c); });
    }
  }
  // Computations run on a double click in the transport, IP or MAC outgoing grid; the application
  // outgoing grid has no such connection.
  connect(couche(Couche::transport).a_emettre, &GrilleChaines::doubleClic, this,
          &FenetreRouteur::calculer_couche_transport);
  connect(couche(Couche::ip).a_emettre, &GrilleChaines::doubleClic, this,
          &FenetreRouteur::calculer_couche_ip);
  connect(couche(Couche::mac).a_emettre, &GrilleChaines::doubleClic, this,
          &FenetreRouteur::calculer_couche_mac);
}

// Both routers open on the same control: « Trame reçue » while a frame may
// be taken in, the student's first step there.
void FenetreRouteur::showEvent(QShowEvent* evenement) {
  FenetreStation::showEvent(evenement);
  // Focus moves only while the button is both shown and enabled; once a frame has been taken in,
  // focus stays where Qt puts it.
  if (bouton_recu_->isVisible() && bouton_recu_->isEnabled()) bouton_recu_->setFocus();
}

void FenetreRouteur::fenetre_activee() {
  Global& g = contexte_.global;
  const int cache = differences_.profil().cache;
  // Redraws the cache and the routing table from the model on every activation, so changes made
  // while the window was inactive appear.
  afficher_cache(g_mac_, g, cache, ordre_cache(g, taille_cache(cache), false));
  const std::vector<Route> routes = routes_affichees(g, routeur_);
  // Routes start at row 1, below the header row, so row i shows route i-1.
  for (int ligne = 1; ligne <= static_cast<int>(routes.size()); ++ligne) {
    const Route& route = routes[static_cast<std::size_t>(ligne - 1)];
    table_r_->ecrire(0, ligne, vers_qt(route.reseau));
    table_r_->ecrire(1, ligne, vers_qt(route.passerelle));
    table_r_->ecrire(2, ligne, vers_qt(route.cout));
  }
}

void FenetreRouteur::choisir_couche() {
  const int k = couches_->ligne_courante();
  // Any row outside the four layers, including the case of no current row, is ignored.
  if (k < 0 || k > 3) return;
  // An empty couche_visible_ differs from every layer, so the first choice is always announced;
  // choosing the layer already shown says nothing.
  const bool nouvelle = couche_visible_ != static_cast<Couche>(k);
  couche_visible_ = static_cast<Couche>(k);
  for (const auto& controles : couches_controles_) {
    // Exactly one panel ends up visible: the chosen layer's.
    controles.panneau->setVisible(controles.panneau == couche(*couche_visible_).panneau);
  }
  if (nouvelle) {
    QString nom = u8(description_couches[static_cast<std::size_t>(k)].nom_accessible);
    // The first letter is capitalised so the name can start the spoken sentence.
    nom[0] = nom[0].toUpper();
    annoncer(this, nom + QStringLiteral(" affichée : reçue et à émettre"));
  }
}

void FenetreRouteur::ouvrir_menu_show() {
  // At the pointer when the mouse pressed the button; pressed from the
  // keyboard, under the button.
  const QPoint pointeur = QCursor::pos();
  if (bouton_show_->rect().contains(bouton_show_->mapFromGlobal(pointeur))) {
    menu_show_->popup(pointeur);
  } else {
    menu_show_->popup(bouton_show_->mapToGlobal(bouton_show_->rect().bottomLeft()));
  }
}

void FenetreRouteur::montrer_interfaces() {
  QStringList lignes;
  for (const std::string& ligne : lignes_show_interfaces(contexte_.global, routeur_)) {
    lignes << vers_qt(ligne);
  }
  // Replaces the console's whole text, prompt included, with the model's lines.
  console_->setPlainText(lignes.join(QLatin1Char('\n')));
}

void FenetreRouteur::accueillir_trame() {
  // If the model takes no frame, nothing changes and the window stays in its waiting state.
  if (!recevoir_trame(contexte_.global, routeur_)) return;
  // Fills both sides of the frame, swaps the button for the frame area and its hint, then enables
  // the work controls.
  afficher_recue();
  afficher_a_emettre();
  zone_trame_->show();
  bouton_recu_->hide();
  completer_->show();
  activer_travail(true);
}

void FenetreRouteur::copier_depuis_recue(Couche c) {
  // The application layer has a single cell, so row 0 is used on both sides. Other layers use the
  // current rows of the received and outgoing grids.
  const int source = c == Couche::application ? 0 : couche(c).recue->ligne_courante();
  const int destination = c == Couche::application ? 0 : couche(c).a_emettre->ligne_courante();
  // A copy of the outgoing frame taken before the change, so the announcement can list what the
  // copy altered.
  const Trame avant = etat().a_emettre;
  copier_valeur_recue(contexte_.global, routeur_, c, source, destination);
  afficher_a_emettre();
  annoncer_changements(avant, QStringLiteral("copié"));
}

void FenetreRouteur::copier_depuis_table(GrilleChaines* grille, bool table_routage) {
  const std::string texte =
      depuis_qt(grille->texte(grille->colonne_courante(), grille->ligne_courante()));
  // With no layer chosen yet, the destination row is 0 and the empty layer is passed on to the
  // model as it is.
  const int destination =
      couche_visible_ ? couche(*couche_visible_).a_emettre->ligne_courante() : 0;
  const Trame avant = etat().a_emettre;
  copier_depuis_tables(contexte_.global, routeur_, texte, couche_visible_, destination,
                       table_routage);
  afficher_a_emettre();
  annoncer_changements(avant, QStringLiteral("copié"));
}

void FenetreRouteur::copier_toute_la_couche(Couche c) {
  const Trame avant = etat().a_emettre;
  tout_copier(contexte_.global, routeur_, c);
  afficher_a_emettre();
  QString nom = u8(description_couches[static_cast<std::size_t>(c)].nom_accessible);
  nom[0] = nom[0].toUpper();
  // Compares whole frames, so a layer that already matched gets "déjà copiée".
  const bool change = !(etat().a_emettre == avant);
  annoncer(this, nom + (change ? QStringLiteral(" copiée") : QStringLiteral(" déjà copiée")));
}

void FenetreRouteur::calculer_couche_transport() {
  const Trame avant = etat().a_emettre;
  // The grids are redrawn only when the model reports a copy, but the announcement runs in both
  // cases and says the frame is unchanged when nothing moved.
  if (copier_transport_par_double_clic(contexte_.global, routeur_)) afficher_a_emettre();
  annoncer_changements(avant, QStringLiteral("copié"));
}

void FenetreRouteur::calculer_couche_ip() {
  const Trame avant = etat().a_emettre;
  // The count is taken before the computation, so annoncer_calcul can recognise a computation that
  // left the cell as it was.
  const int calcules = nb_calculs();
  const int ligne = couche(Couche::ip).a_emettre->ligne_courante();
  calculer_ip(contexte_.global, routeur_, ligne);
  afficher_a_emettre();
  annoncer_calcul(avant, calcules, Couche::ip, ligne);
}

void FenetreRouteur::calculer_couche_mac() {
  const Trame avant = etat().a_emettre;
  const int calcules = nb_calculs();
  const int ligne = couche(Couche::mac).a_emettre->ligne_courante();
  calculer_mac(contexte_.global, routeur_, ligne);
  afficher_a_emettre();
  annoncer_calcul(avant, calcules, Couche::mac, ligne);
}

// Says what an action changed in the frame to forward, the keyboard left
// where it was: the cell changed with its field's name ("Durée de vie :
// 0F9, calculé"), the number of cells when several changed, or that
// nothing changed.
void FenetreRouteur::annoncer_changements(const Trame& avant, const QString& action) {
  // Walks every cell of every layer in order and names each changed cell by the accessible name of
  // its outgoing cell.
  const Trame& apres = etat().a_emettre;
  QStringList changees;
  for (const auto& description : description_couches) {
    const Couche c = description.couche;
    for (int ligne = 0; ligne < Trame::lignes(c); ++ligne) {
      if (avant.cellule(c, ligne) != apres.cellule(c, ligne)) {
        changees << nom_accessible(couche(c).a_emettre, 0, ligne);
      }
    }
  }
  if (changees.isEmpty()) {
    annoncer(this, QStringLiteral("Trame à émettre inchangée"));
  } else if (changees.size() == 1) {
    annoncer(this, changees.front() + QStringLiteral(", ") + action);
  } else {
    // Example: two changed cells give "2 cases changées : " followed by both names, separated by
    // commas.
    annoncer(this, QStringLiteral("%1 cases changées : ").arg(changees.size()) +
                       changees.join(QStringLiteral(", ")));
  }
}

int FenetreRouteur::nb_calculs() const {
  const EtatRouteur& r = etat();
  // Ranges from 0 to 3, one for each computation flag set in the router's state.
  return (r.duree_vie_calculee ? 1 : 0) + (r.total_ip_calcule ? 1 : 0) +
         (r.total_mac_calcule ? 1 : 0);
}

// A computation that gives the value the cell held already (a check value
// of a frame copied whole) is still a computation done: it is said so.
void FenetreRouteur::annoncer_calcul(const Trame& avant, int calcules, Couche c, int ligne) {
  // If the frame equals the earlier copy but one more computation is counted, the cell is named
  // with "calculé". Otherwise the usual difference announcement runs.
  if (etat().a_emettre == avant && nb_calculs() > calcules) {
    annoncer(this, nom_accessible(couche(c).a_emettre, 0, ligne) + QStringLiteral(", calculé"));
    return;
  }
  annoncer_changements(avant, QStringLiteral("calculé"));
}

void FenetreRouteur::emettre() {
  // Each box of the report is heard with the count its own error makes;
  // the label keeps the model's timing.
  Global& g = contexte_.global;
  QStringList cumuls;
  // The emission is judged first, and the verdict is turned into one error count per message box,
  // before anything is emitted.
  for (const std::uint16_t cumul : cumuls_des_messages(g, routeur_, juger_emission(g, routeur_))) {
    cumuls << vers_qt(libelle_erreurs(cumul));
  }
  contexte_.dialogues.decrire_prochains_messages(cumuls);
  const bool emise = emettre_routeur(g, routeur_);
  // The descriptions are cleared right after emission, so later messages are not read with these
  // counts.
  contexte_.dialogues.decrire_prochains_messages({});
  // A refused emission leaves the window open and the work controls enabled for corrections.
  if (!emise) return;
  close();
  // After the window closes, the work controls stay disabled until the next accueillir_trame.
  activer_travail(false);
}

void FenetreRouteur::afficher_recue() {
  const Trame& trame = etat().recue;
  for (const auto& description : description_couches) {
    const Couche c = description.couche;
    GrilleChaines* grille = couche(c).recue;
    // Values go after the label column: column 1 for labelled layers, column 0 for the application
    // layer.
    const int colonne = grille->colonnes_fixes();
    for (int ligne = 0; ligne < Trame::lignes(c); ++ligne) {
      grille->ecrire(colonne, ligne, vers_qt(trame.cellule(c, ligne)));
    }
  }
}

void FenetreRouteur::afficher_a_emettre() {
  const Trame& trame = etat().a_emettre;
  for (const auto& description : description_couches) {
    const Couche c = description.couche;
    for (int ligne = 0; ligne < Trame::lignes(c); ++ligne) {
      // Outgoing grids have a single column, so every value goes to column 0.
      couche(c).a_emettre->ecrire(0, ligne, vers_qt(trame.cellule(c, ligne)));
    }
  }
}

void FenetreRouteur::activer_travail(bool actif) {
  // The selector, the console and "Trame reçue" are left as they are.
  emettre_->setEnabled(actif);
  g_mac_->setEnabled(actif);
  table_r_->setEnabled(actif);
  for (const auto& controles : couches_controles_) {
    controles.recue->setEnabled(actif);
    controles.a_emettre->setEnabled(actif);
    if (controles.tout != nullptr) controles.tout->setEnabled(actif);
  }
}

void FenetreRouteur::preparer_exercice(const QString& legende) {
  // Closes the window first, then restores the waiting controls. The work controls keep the state
  // activer_travail last gave them, and couche_visible_ keeps its value.
  close();
  bouton_recu_->show();
  bouton_recu_->setEnabled(true);
  completer_->hide();
  zone_trame_->hide();
  // The caption `legende` replaces the profile name set at construction.
  setWindowTitle(legende);
}
