/*
 * Builds and drives one router window from the tables of differences_routeur.h. The constructor
 * creates the upper half (ARP cache grid, routing table, Show console, "Trame reçue" button) and
 * then the frame area (layer selector plus one hidden panel per layer). It then widens the grids
 * for the topology's texts, sizes the window, places every control from disposition_routeur and
 * connects the signals. The window opens in a waiting state: bouton_recuClick shows the frame
 * area, emettreClick closes the window and preparer_exercice resets it. Each handler calls a model
 * function on contexte_.global for routeur_, then redraws the grids from etat().
 */
#include "f_routeur.h"

#include <QAccessible>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QTextOption>

#include "model/presentation.h"
#include "model/routeur.h"
#include "ui/police.h"
#include "ui/routers/images_routeur.h"
#include "ui/texte.h"

namespace {

// What is the same for both windows in each layer of the frame area.
struct DescriptionCouche {
  Couche couche;
  const char* panneau;
  const char* nom_accessible;  // "couche application", ...
  const char* recue;
  const char* a_emettre;
  // creer_couche tests this for an empty text and creates no "Tout copier" button for that layer.
  const char* tout;  // "" for the MAC layer, which has no whole copy
  const char* invite;
  const char* texte_invite;
  // Passed to definir_cellules for both grids of the layer; the IP row uses largeur_cellule_ip.
  int largeur_cellule;
  // Labels of column 0 of the received grid (none for the application).
  std::array<const char*, 6> etiquettes;
  // An empty text makes creer_couche take the tooltip from differences_ instead, so that tooltip
  // can differ between the two routers.
  const char* bulle_recue;      // "" where the router decides
  const char* bulle_a_emettre;  // "" where the router decides
};

// The runs of blanks in the prompts lay out their lines.
const std::array<DescriptionCouche, 4> description_couches{{
    {Couche::application,
     "Panel_application",
     "couche application",
     "couche_appli_recue",
     "couche_appli_a_emettre",
     "tout_appli",
     "Label16",
     "Sélection de la case destinatrice               puis double click                 sur  la "
     "valeur à copier ",
     largeur_cellule,
     {},
     "Double click sur la valeur à copier",
     "Click sur la case destinatrice "},
    {Couche::transport,
     "Panel_UDP_TCP",
     "couche transport (Host to Host)",
     "couche_transport_recue",
     "couche_transport_a_emettre",
     "tout_transport",
     "Label13",
     "        Sélection de la case destinatrice           puis double click sur  la valeur à "
     "copier ",
     largeur_cellule,
     {"Port source", "Port destination", "autre(s) champ(s)", "Total de contrôle"},
     "",
     "Click sur la case destinatrice"},
    {Couche::ip,
     "Panel_IP",
     "couche réseau (Inter Net)",
     "couche_ip_recue",
     "couche_ip_a_emettre",
     "tout_ip",
     "Label10",
     "               Sélection de la case destinatrice              puis double click sur  la "
     "valeur à copier ou CALCULER",
     largeur_cellule_ip,
     {"Adresse IP source", "Adresse IP destination", "Protocole", "Durée de vie", "autres champs",
      "Total de contrôle"},
     "Double click sur la valeur à copier",
     "Click sur la case destinatrice ou double click sur la case à calculer"},
    {Couche::mac,
     "Panel_MAC",
     "couche MAC (Media Access)",
     "couche_mac_recue",
     "couche_mac_a_emettre",
     "",
     "Label6",
     "               Sélection de la case destinatrice              puis double click sur  la "
     "valeur à copier ou CALCULER",
     largeur_cellule,
     {"Total de Contrôle", "Type ", "Adresse source ", "Adresse destination"},
     "",
     ""},
}};

// Row k of the selector `couches_` is cast straight to Couche in couchesClick, so this order must
// match description_couches and the Couche values.
const char* const noms_couches[4] = {"Application", "Host to Host", "Inter Net", "Media Access"};

// The literals in this file hold accented characters, so they are decoded as UTF-8.
QString u8(const char* texte) {
  return QString::fromUtf8(texte);
}

// The parent takes ownership through Qt's parent-child tree. Labels created with an empty name
// cannot be found by name in disposer; they are placed through their "sous" property instead.
QLabel* etiquette(QWidget* parent, const char* nom, const QString& texte) {
  auto* label = new QLabel(texte, parent);
  label->setObjectName(u8(nom));
  return label;
}

// Room that a cell needs around its text: the item margins and the grid
// line.
constexpr int marge_cellule = 8;

// Widens the columns of `grille` whose texts would not fit (never narrows
// them): a text is never clipped, whatever the font.
void elargir_colonnes(GrilleChaines* grille, const QStringList& autres_textes = {},
                      int colonne_autres = -1) {
  // Measured with the grid's own font, which it inherits from the window's police_dialogue.
  const QFontMetrics mesures(grille->font());
  QList<int> largeurs;
  bool change = false;
  for (int colonne = 0; colonne < grille->columnCount(); ++colonne) {
    int largeur = grille->columnWidth(colonne);
    auto loger = [&](const QString& texte) {
      // Example: a 100-pixel column holding a text 97 pixels wide needs 105, so that column grows
      // to 105.
      const int besoin = mesures.horizontalAdvance(texte) + marge_cellule;
      if (besoin > largeur) {
        largeur = besoin;
        change = true;
      }
    };
    // `texte` takes column then row, as `ecrire` does throughout this file.
    for (int ligne = 0; ligne < grille->rowCount(); ++ligne) loger(grille->texte(colonne, ligne));
    // Extra texts, such as addresses not shown yet, are measured only against `colonne_autres`;
    // the default of -1 matches no column.
    if (colonne == colonne_autres) {
      for (const QString& texte : autres_textes) loger(texte);
    }
    largeurs << largeur;
  }
  // Widths go back to the grid only when one of them grew, with the row height kept at
  // hauteur_cellule.
  if (change) grille->definir_largeurs(largeurs, hauteur_cellule);
}

// Whether `parent` is the window itself (the layout table writes "").
bool parent_attendu(const QWidget* controle, const char* parent) {
  const QWidget* p = controle->parentWidget();
  // An empty name means the direct parent must be the top-level window; otherwise the direct
  // parent's object name must equal `parent`.
  return *parent == '\0' ? p == controle->window() : p != nullptr && p->objectName() == u8(parent);
}

}  // namespace

// The order of the steps matters. The controls must exist before elargir_grilles measures them,
// widths must be final before disposer places labels under the grids, and disposer looks controls
// up by the names set during creation.
Tf_routeur::Tf_routeur(Contexte& contexte, int routeur, QWidget* parent)
    : FenetreStation(parent),
      contexte_(contexte),
      routeur_(routeur),
      differences_(differences_routeur(routeur)) {
  setObjectName(u8(differences_.nom_objet));
  // Its accessible name is its caption, as shown (Qt reads the caption of
  // a window that has no name of its own).
  setWindowTitle(u8(differences_.legende));
  // Set before any child exists, so every control inherits this font and all measurements below
  // use it.
  setFont(police_dialogue());
  creer_haut();
  creer_zone_trame();
  elargir_grilles();
  // A fixed border forbids resizing; otherwise the designed size is only the starting size.
  if (differences_.bordure_fixe) {
    setFixedSize(differences_.taille);
  } else {
    resize(differences_.taille);
  }
  disposer();
  relier();
  // primaryScreen can be null, for example with no screen attached; the window then keeps its
  // default position.
  if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
    move(ecran->availableGeometry().center() - rect().center());
  }

  // Waiting state at creation: only the upper half and "Trame reçue".
  Panel_->hide();
  completer_->hide();
  // The router's profile decides whether the tables can be used before any frame has been
  // received.
  bouton_recu_->setEnabled(differences_.profil().tables_actives_a_la_creation);
  g_mac_->setEnabled(differences_.profil().tables_actives_a_la_creation);
  table_r_->setEnabled(differences_.profil().tables_actives_a_la_creation);
}

EtatRouteur& Tf_routeur::etat() const {
  return contexte_.global.routeurs[routeur_];
}

void Tf_routeur::creer_haut() {
  Label1_ = etiquette(this, "Label1", QStringLiteral("Adresses résolues   en cache"));
  Label2_ = etiquette(this, "Label2", QStringLiteral("Table de routage"));

  // The router picture is a label holding a pixmap rendered at the window's device pixel ratio.
  Image1_ = etiquette(this, "Image1", QString());
  Image1_->setPixmap(image_routeur(devicePixelRatioF()));
  Image1_->setAlignment(Qt::AlignCenter);
  Image1_->setAccessibleName(QStringLiteral("Routeur"));

  // The two lines are kept only by their parent; disposer later finds them by their names.
  if (differences_.biseaux) {
    for (const char* nom : {"Bevel1", "Bevel2"}) {
      auto* ligne = new QFrame(this);
      ligne->setObjectName(u8(nom));
      ligne->setFrameShape(QFrame::VLine);
      ligne->setFrameShadow(QFrame::Plain);
      ligne->setForegroundRole(QPalette::Mid);
    }
  }

  // One header row (row 0) above the n cache entries. The third and fourth constructor arguments
  // are fixed rows and fixed columns, as colonnes_fixes() in afficher_recue shows.
  const int n = taille_cache(differences_.profil().cache);
  g_mac_ = new GrilleChaines(2, n + 1, 1, 0, this);
  g_mac_->setObjectName(u8(differences_.nom_cache));
  g_mac_->ecrire(0, 0, QStringLiteral("MAC"));
  g_mac_->ecrire(1, 0, QStringLiteral("IP"));
  g_mac_->surligner_toujours(differences_.cache_toujours_surligne);
  g_mac_->setToolTip(u8(differences_.bulle_tables));
  g_mac_->setAccessibleName(QStringLiteral("Cache ARP du routeur"));

  // Three columns and a header row above three routes; FormActivate fills at most three.
  table_r_ = new GrilleChaines(3, 4, 1, 0, this);
  table_r_->setObjectName(u8(differences_.nom_table));
  table_r_->ecrire(0, 0, QStringLiteral("Réseau"));
  table_r_->ecrire(1, 0, QStringLiteral("Via"));
  table_r_->ecrire(2, 0, QStringLiteral("Coût"));
  table_r_->setToolTip(u8(differences_.bulle_tables));
  table_r_->setAccessibleName(QStringLiteral("Table de routage"));

  bouton_Show_ = new QPushButton(QStringLiteral("Show"), this);
  bouton_Show_->setObjectName(QStringLiteral("bouton_Show"));
  bouton_Show_->setAccessibleName(QStringLiteral("Show, commandes de la console"));
  // Without auto-default, the Enter key does not press this button.
  bouton_Show_->setAutoDefault(false);

  // The menu is not attached to the button; bouton_ShowClick opens it at a computed position.
  PopupMenuShow_ = new QMenu(this);
  PopupMenuShow_->setObjectName(QStringLiteral("PopupMenuShow"));
  ShowInterfaces_ = PopupMenuShow_->addAction(QStringLiteral("Show Interfaces"));
  ShowInterfaces_->setObjectName(QStringLiteral("ShowInterfaces"));

  Config_ = new QPlainTextEdit(this);
  Config_->setObjectName(QStringLiteral("Config"));
  Config_->setReadOnly(true);
  Config_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Config_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Config_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QPalette palette_console = Config_->palette();
  // The same colours are set in all three colour groups so the console keeps them when the window
  // is inactive or disabled.
  for (auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette_console.setColor(groupe, QPalette::Base, QColor(64, 0, 64));
    palette_console.setColor(groupe, QPalette::Text, Qt::white);
  }
  Config_->setPalette(palette_console);
  // The console starts with the profile's prompt; ShowInterfacesClick later replaces its whole
  // text.
  Config_->setPlainText(vers_qt(differences_.profil().invite));
  Config_->setAccessibleName(QStringLiteral("Console du routeur"));

  bouton_recu_ = new QPushButton(QStringLiteral("Trame reçue"), this);
  bouton_recu_->setObjectName(QStringLiteral("bouton_recu"));
  bouton_recu_->setAccessibleName(QStringLiteral("Trame reçue"));
  bouton_recu_->setAutoDefault(false);
}

void Tf_routeur::creer_zone_trame() {
  Panel_ = new QWidget(this);
  Panel_->setObjectName(QStringLiteral("Panel"));
  Panel_->setAccessibleName(QStringLiteral("Trame"));

  // Yellow hint shown only once a frame has been received (bouton_recuClick) and hidden again by
  // preparer_exercice.
  completer_ =
      etiquette(Panel_, "completer", QStringLiteral("Cliquer sur la couche à copier ou modifier"));
  completer_->setAlignment(Qt::AlignCenter);
  completer_->setWordWrap(true);
  completer_->setAutoFillBackground(true);
  QPalette jaune = completer_->palette();
  jaune.setColor(QPalette::Window, Qt::yellow);
  jaune.setColor(QPalette::WindowText, Qt::black);
  completer_->setPalette(jaune);

  couches_ = new GrilleChaines(1, 4, 0, 0, Panel_);
  couches_->setObjectName(QStringLiteral("couches"));
  couches_->definir_cellules(largeur_cellule_couches, hauteur_cellule);
  // Row k names layer k, which couchesClick relies on.
  for (int k = 0; k < 4; ++k) couches_->ecrire(0, k, u8(noms_couches[k]));
  couches_->surligner_toujours(true);
  couches_->setAccessibleName(QStringLiteral("Couches du modèle DOD"));

  etiquette(Panel_, "Label5", QStringLiteral("Modèle DOD"));

  emettre_ = new QPushButton(QStringLiteral("Emettre"), Panel_);
  emettre_->setObjectName(QStringLiteral("emettre"));
  emettre_->setAccessibleName(QStringLiteral("Emettre la trame"));
  emettre_->setAutoDefault(false);

  // One panel per layer, all hidden until the user picks a layer in couchesClick.
  for (const auto& description : description_couches) creer_couche(description.couche);
}

void Tf_routeur::creer_couche(Couche c) {
  const DescriptionCouche& d = description_couches[static_cast<std::size_t>(c)];
  ControlesCouche& controles = couches_controles_[static_cast<std::size_t>(c)];
  const QString nom_accessible = u8(d.nom_accessible);

  controles.panneau = new QWidget(Panel_);
  controles.panneau->setObjectName(u8(d.panneau));
  controles.panneau->setAccessibleName(QStringLiteral("Panneau de la ") + nom_accessible);
  controles.panneau->hide();

  // The row count comes from the model's frame, so the grids and Trame::cellule agree on the rows.
  const int lignes = Trame::lignes(c);
  // The application grid is a single data column. The other layers get two columns, with column 0
  // fixed and holding the field labels.
  const bool etiquetee = c != Couche::application;
  controles.recue =
      new GrilleChaines(etiquetee ? 2 : 1, lignes, 0, etiquetee ? 1 : 0, controles.panneau);
  controles.recue->setObjectName(u8(d.recue));
  controles.recue->definir_cellules(d.largeur_cellule, hauteur_cellule);
  if (etiquetee) {
    for (int ligne = 0; ligne < lignes; ++ligne) {
      controles.recue->ecrire(0, ligne, u8(d.etiquettes[static_cast<std::size_t>(ligne)]));
    }
  }
  // Transport and MAC have an empty `bulle_recue`, so their tooltip comes from the window's
  // differences row.
  const char* bulle_recue =
      *d.bulle_recue != '\0' ? d.bulle_recue : differences_.bulle_recues_transport_mac;
  controles.recue->setToolTip(u8(bulle_recue));
  controles.recue->setAccessibleName(nom_accessible + QStringLiteral(" reçue"));

  controles.a_emettre = new GrilleChaines(1, lignes, 0, 0, controles.panneau);
  controles.a_emettre->setObjectName(u8(d.a_emettre));
  controles.a_emettre->definir_cellules(d.largeur_cellule, hauteur_cellule);
  // The outgoing grid has a red background and keeps its highlight even without focus.
  controles.a_emettre->definir_fond(Qt::red);
  controles.a_emettre->surligner_toujours(true);
  const char* bulle_a_emettre =
      *d.bulle_a_emettre != '\0' ? d.bulle_a_emettre : differences_.bulle_mac_a_emettre;
  controles.a_emettre->setToolTip(u8(bulle_a_emettre));
  controles.a_emettre->setAccessibleName(nom_accessible + QStringLiteral(" à émettre"));

  // "Reçu" and "A émettre" under the grids; placed with them.
  etiquette(controles.panneau, "", QStringLiteral("Reçu"))
      ->setProperty("sous", QVariant::fromValue(static_cast<QObject*>(controles.recue)));
  etiquette(controles.panneau, "", QStringLiteral("A émettre"))
      ->setProperty("sous", QVariant::fromValue(static_cast<QObject*>(controles.a_emettre)));

  // MAC has an empty `tout`, so its `tout` stays unset; relier and activer_travail test it for
  // nullptr.
  if (*d.tout != '\0') {
    controles.tout = new QToolButton(controles.panneau);
    controles.tout->setObjectName(u8(d.tout));
    controles.tout->setText(QStringLiteral("Tout copier"));
    controles.tout->setToolTip(QStringLiteral("Tout copier"));
    controles.tout->setIcon(icone_tout_copier());
    controles.tout->setIconSize(QSize(32, 20));
    controles.tout->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    controles.tout->setAccessibleName(QStringLiteral("Tout copier la ") + nom_accessible);
  }

  // The runs of blanks in texte_invite break the lines once word wrap is on. The "invite" property
  // marks the label for the centred widening in disposer.
  QLabel* invite = etiquette(controles.panneau, d.invite, u8(d.texte_invite));
  invite->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  invite->setWordWrap(true);
  invite->setProperty("invite", true);
}

// Cells are designed 100 pixels wide (110 in the IP grids); a column whose
// addresses or labels would not fit in the window's font is widened, once,
// from the topology's own addresses, so that no grid changes size later.
void Tf_routeur::elargir_grilles() {
  const Global& g = contexte_.global;
  QStringList macs, ips;
  // Stations are numbered from 1 to nb_stations, and cache entries from 1 to taille_cache.
  for (int station = 1; station <= nb_stations; ++station) {
    macs << vers_qt(g.table_mac[station]);
    ips << vers_qt(g.table_ip[station]);
  }
  const int cache = differences_.profil().cache;
  for (int k = 1; k <= taille_cache(cache); ++k) {
    macs << vers_qt(g.caches_arp[cache][k].mac);
    ips << vers_qt(g.caches_arp[cache][k].ip);
  }
  QStringList reseaux, passerelles;
  for (const Route& route : routes_affichees(g, routeur_)) {
    reseaux << vers_qt(route.reseau);
    passerelles << vers_qt(route.passerelle);
  }
  // In the cache grid, MACs are measured in column 0 and IPs in column 1.
  elargir_colonnes(g_mac_, macs, 0);
  elargir_colonnes(g_mac_, ips, 1);
  elargir_colonnes(table_r_, reseaux, 0);
  elargir_colonnes(table_r_, passerelles, 1);
  // Received grids hold their data in column 1, next to the labels; outgoing grids hold theirs in
  // column 0.
  elargir_colonnes(couche(Couche::ip).recue, ips, 1);
  elargir_colonnes(couche(Couche::ip).a_emettre, ips, 0);
  elargir_colonnes(couche(Couche::mac).recue, macs, 1);
  elargir_colonnes(couche(Couche::mac).a_emettre, macs, 0);
  // The label columns are measured by their own contents only.
  for (const auto& controles : couches_controles_) elargir_colonnes(controles.recue);
  elargir_colonnes(couches_);
}

// Places every control of the layout table, then the "Reçu" and "A
// émettre" labels under their grids. A text that would not fit its
// designed box gets a larger box: nothing is clipped.
void Tf_routeur::disposer() {
  for (const PlaceControle& place : disposition_routeur) {
    const QRect& rectangle = place.pour(routeur_);
    QString nom = u8(place.nom);
    // The table uses the generic names g_mac and table_r, which stand for the router-specific
    // names of the cache and routing grids.
    if (nom == QStringLiteral("g_mac")) nom = u8(differences_.nom_cache);
    if (nom == QStringLiteral("table_r")) nom = u8(differences_.nom_table);
    auto* controle = findChild<QWidget*>(nom);
    // An empty rectangle means this window has no such control; qFatal aborts if the control
    // exists anyway.
    if (rectangle.isEmpty()) {
      if (controle != nullptr) qFatal("Tf_routeur: %s has no place", qPrintable(nom));
      continue;
    }
    // A control that was not created, or that hangs under the wrong parent, also aborts the
    // program.
    if (controle == nullptr || !parent_attendu(controle, place.parent)) {
      qFatal("Tf_routeur: %s missing or misplaced", qPrintable(nom));
    }
    if (qobject_cast<GrilleChaines*>(controle) != nullptr) {
      controle->move(rectangle.topLeft());  // its size follows from its cells
      continue;
    }
    QSize taille = rectangle.size();
    if (auto* label = qobject_cast<QLabel*>(controle);
        label != nullptr && !label->text().isEmpty()) {
      // Example: a designed prompt of 300×30 that needs 45 pixels at width 300 grows by 4 pixels
      // at a time until it fits in 30 or reaches the parent's width. It is then re-centred on the
      // designed centre, and qBound keeps it inside the parent.
      if (label->wordWrap() && label->property("invite").toBool()) {
        // A prompt keeps its designed lines: when the font is wider than the
        // designed one, the label widens about its centre rather than take
        // one more line over the grids below it.
        const int largeur_max = controle->parentWidget()->width();
        while (label->heightForWidth(taille.width()) > taille.height() &&
               taille.width() < largeur_max) {
          taille.setWidth(qMin(taille.width() + 4, largeur_max));
        }
        taille.setHeight(qMax(taille.height(), label->heightForWidth(taille.width())));
        const int gauche = rectangle.center().x() - taille.width() / 2;
        controle->setGeometry(QRect(
            QPoint(qBound(0, gauche, largeur_max - taille.width()), rectangle.top()), taille));
        continue;
      }
      // Other wrapping labels keep their width and only grow taller; non-wrapping labels grow to
      // their size hint.
      if (label->wordWrap()) {
        taille.setHeight(qMax(taille.height(), label->heightForWidth(taille.width())));
      } else {
        taille = taille.expandedTo(label->sizeHint());
      }
    } else if (auto* bouton = qobject_cast<QPushButton*>(controle)) {
      // A push button gets at least its text width plus 12 pixels and its line height plus 8
      // pixels.
      const QFontMetrics mesures(bouton->font());
      taille = taille.expandedTo(
          QSize(mesures.horizontalAdvance(bouton->text()) + 12, mesures.height() + 8));
    } else if (auto* outil = qobject_cast<QToolButton*>(controle)) {
      taille = taille.expandedTo(outil->sizeHint());
    }
    controle->setGeometry(QRect(rectangle.topLeft(), taille));
  }
  // This pass runs after all grids have their final positions and sizes. Labels without a "sous"
  // property yield null and are skipped.
  for (auto* label : findChildren<QLabel*>()) {
    auto* grille = qobject_cast<QWidget*>(label->property("sous").value<QObject*>());
    if (grille == nullptr) continue;
    label->adjustSize();
    // geometry().bottom() is the grid's last pixel row, so the label sits 3 pixels below the
    // grid's last row.
    label->move(grille->x(), grille->geometry().bottom() + 2);
  }
}

void Tf_routeur::relier() {
  connect(couches_, &GrilleChaines::clic, this, &Tf_routeur::couchesClick);
  connect(bouton_Show_, &QPushButton::clicked, this, &Tf_routeur::bouton_ShowClick);
  connect(ShowInterfaces_, &QAction::triggered, this, &Tf_routeur::ShowInterfacesClick);
  connect(bouton_recu_, &QPushButton::clicked, this, &Tf_routeur::bouton_recuClick);
  connect(emettre_, &QPushButton::clicked, this, &Tf_routeur::emettreClick);
  // The flag tells copier_depuis_tables whether the value came from the routing table or from the
  // cache.
  connect(g_mac_, &GrilleChaines::doubleClic, this, [this] { tablesDblClick(g_mac_, false); });
  connect(table_r_, &GrilleChaines::doubleClic, this, [this] { tablesDblClick(table_r_, true); });
  for (const auto& description : description_couches) {
    const Couche c = description.couche;
    // `c` is captured by value, so each lambda keeps its own layer.
    connect(couche(c).recue, &GrilleChaines::doubleClic, this, [this, c] { recueDblClick(c); });
    if (couche(c).tout != nullptr) {
      connect(couche(c).tout, &QToolButton::clicked, this, [this, c] { tout_copierClick(c); });
    }
  }
  // Only transport, IP and MAC react to a double click on their outgoing grid; the application's
  // outgoing grid has no such handler.
  connect(couche(Couche::transport).a_emettre, &GrilleChaines::doubleClic, this,
          &Tf_routeur::couche_transport_a_emettreDblClick);
  connect(couche(Couche::ip).a_emettre, &GrilleChaines::doubleClic, this,
          &Tf_routeur::couche_ip_a_emettreDblClick);
  connect(couche(Couche::mac).a_emettre, &GrilleChaines::doubleClic, this,
          &Tf_routeur::couche_mac_a_emettreDblClick);
}

// Rows are filled from row 1, below the header, in the order given by ordre_cache. Each value in
// `ordre` is an index into the router's cache, and filling stops at n rows or at the end of
// `ordre`.
void Tf_routeur::FormActivate() {
  Global& g = contexte_.global;
  const int n = taille_cache(differences_.profil().cache);
  const std::vector<int> ordre = ordre_cache(g, n, false);
  for (int ligne = 1; ligne <= n && ligne <= static_cast<int>(ordre.size()); ++ligne) {
    const EntreeArp& entree =
        g.caches_arp[differences_.profil().cache][ordre[static_cast<std::size_t>(ligne - 1)]];
    g_mac_->ecrire(0, ligne, vers_qt(entree.mac));
    g_mac_->ecrire(1, ligne, vers_qt(entree.ip));
  }
  const std::vector<Route> routes = routes_affichees(g, routeur_);
  for (int ligne = 1; ligne <= 3 && ligne <= static_cast<int>(routes.size()); ++ligne) {
    const Route& route = routes[static_cast<std::size_t>(ligne - 1)];
    table_r_->ecrire(0, ligne, vers_qt(route.reseau));
    table_r_->ecrire(1, ligne, vers_qt(route.passerelle));
    table_r_->ecrire(2, ligne, vers_qt(route.cout));
  }
  // The columns are re-measured against what is now shown; they only ever widen.
  elargir_colonnes(g_mac_);
  elargir_colonnes(table_r_);
}

void Tf_routeur::couchesClick() {
  const int k = couches_->ligne_courante();
  // Any row outside 0..3, such as -1 when nothing is selected, changes nothing.
  if (k < 0 || k > 3) return;
  // couche_visible_ is also read by tablesDblClick to decide which outgoing grid receives a copied
  // value.
  couche_visible_ = static_cast<Couche>(k);
  for (const auto& controles : couches_controles_) {
    controles.panneau->setVisible(controles.panneau == couche(*couche_visible_).panneau);
  }
}

void Tf_routeur::bouton_ShowClick() {
  // At the pointer when the mouse pressed the button; pressed from the
  // keyboard, under the button.
  const QPoint pointeur = QCursor::pos();
  if (bouton_Show_->rect().contains(bouton_Show_->mapFromGlobal(pointeur))) {
    PopupMenuShow_->popup(pointeur);
  } else {
    PopupMenuShow_->popup(bouton_Show_->mapToGlobal(bouton_Show_->rect().bottomLeft()));
  }
}

void Tf_routeur::ShowInterfacesClick() {
  QStringList lignes;
  // The console's whole text is replaced by the model's lines joined with newlines.
  for (const std::string& ligne : lignes_show_interfaces(contexte_.global, routeur_)) {
    lignes << vers_qt(ligne);
  }
  Config_->setPlainText(lignes.join(QLatin1Char('\n')));
}

void Tf_routeur::bouton_recuClick() {
  // When the model refuses the frame, the window stays in its waiting state.
  if (!recevoir_trame(contexte_.global, routeur_)) return;
  afficher_recue();
  afficher_a_emettre();
  Panel_->show();
  bouton_recu_->hide();
  completer_->show();
  activer_travail(true);
}

void Tf_routeur::recueDblClick(Couche c) {
  // The application layer has a single cell, so both its source and its destination are row 0.
  const int source = c == Couche::application ? 0 : couche(c).recue->ligne_courante();
  const int destination = c == Couche::application ? 0 : couche(c).a_emettre->ligne_courante();
  copier_valeur_recue(contexte_.global, routeur_, c, source, destination);
  afficher_a_emettre();
}

void Tf_routeur::tablesDblClick(GrilleChaines* grille, bool table_routage) {
  const std::string texte =
      depuis_qt(grille->texte(grille->colonne_courante(), grille->ligne_courante()));
  // With no layer chosen yet, couche_visible_ is empty and the destination defaults to row 0; the
  // empty layer is passed on to the model as it is.
  const int destination =
      couche_visible_ ? couche(*couche_visible_).a_emettre->ligne_courante() : 0;
  copier_depuis_tables(contexte_.global, routeur_, texte, couche_visible_, destination,
                       table_routage);
  afficher_a_emettre();
}

void Tf_routeur::tout_copierClick(Couche c) {
  tout_copier(contexte_.global, routeur_, c);
  afficher_a_emettre();
}

void Tf_routeur::couche_transport_a_emettreDblClick() {
  // The outgoing grids are redrawn only when the model reports that a copy was made.
  if (copier_transport_par_double_clic(contexte_.global, routeur_)) afficher_a_emettre();
}

void Tf_routeur::couche_ip_a_emettreDblClick() {
  // The value is computed for whichever row of the outgoing IP grid is current.
  calculer_ip(contexte_.global, routeur_, couche(Couche::ip).a_emettre->ligne_courante());
  afficher_a_emettre();
}

void Tf_routeur::couche_mac_a_emettreDblClick() {
  calculer_mac(contexte_.global, routeur_, couche(Couche::mac).a_emettre->ligne_courante());
  afficher_a_emettre();
}

void Tf_routeur::emettreClick() {
  // When the model refuses to send, the window stays open and its controls stay enabled.
  if (!emettre_routeur(contexte_.global, routeur_)) return;
  close();
  activer_travail(false);
}

void Tf_routeur::afficher_recue() {
  const Trame& trame = etat().recue;
  for (const auto& description : description_couches) {
    const Couche c = description.couche;
    GrilleChaines* grille = couche(c).recue;
    // Writes into the first non-fixed column: column 1 for the labelled layers and column 0 for
    // the application.
    const int colonne = grille->colonnes_fixes();
    for (int ligne = 0; ligne < Trame::lignes(c); ++ligne) {
      grille->ecrire(colonne, ligne, vers_qt(trame.cellule(c, ligne)));
    }
    elargir_colonnes(grille);
  }
}

void Tf_routeur::afficher_a_emettre() {
  const Trame& trame = etat().a_emettre;
  for (const auto& description : description_couches) {
    const Couche c = description.couche;
    for (int ligne = 0; ligne < Trame::lignes(c); ++ligne) {
      couche(c).a_emettre->ecrire(0, ligne, vers_qt(trame.cellule(c, ligne)));
    }
    elargir_colonnes(couche(c).a_emettre);
  }
}

// Neither "Trame reçue" nor the layer selector is touched here.
void Tf_routeur::activer_travail(bool actif) {
  emettre_->setEnabled(actif);
  g_mac_->setEnabled(actif);
  table_r_->setEnabled(actif);
  for (const auto& controles : couches_controles_) {
    controles.recue->setEnabled(actif);
    controles.a_emettre->setEnabled(actif);
    if (controles.tout != nullptr) controles.tout->setEnabled(actif);
  }
}

// Returns the window to its waiting state for a new exercise with a new caption. Unlike the
// constructor, it enables "Trame reçue" whatever the profile says, and it leaves the enabled state
// of the frame-area controls as it was, since they are hidden along with Panel_.
void Tf_routeur::preparer_exercice(const QString& legende) {
  close();
  bouton_recu_->show();
  bouton_recu_->setEnabled(true);
  completer_->hide();
  Panel_->hide();
  setWindowTitle(legende);
}
