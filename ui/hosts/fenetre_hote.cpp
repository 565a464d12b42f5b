/*
 * Builds and drives a host window. Construction stacks an upper row and a lower area. The upper
 * row holds the ARP cache grid, then one console or, for a profile with `fichier_inetcfg`, a
 * console and configuration pane under tabs, and a network button when `proprietes_tcpip` is set.
 * In the lower area the emission panel, the reception panel and the reception button overlap.
 * `remplir_au_depart` leaves the window idle, `preparer_exercice` resets it for an exercise,
 * `ouvrir_emission` opens it modally, and `fenetre_activee` reorders the cache and, when a
 * question is pending, writes it and enables the controls. Chosen values reach the model's address
 * cells through `copier`; `emettre` and `recevoir` act only when the model accepts.
 */
#include "fenetre_hote.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "model/passage.h"
#include "model/presentation.h"
#include "ui/annonce.h"
#include "ui/commun_stations.h"
#include "ui/dialogs/dialogue_tcpip.h"
#include "ui/grille.h"
#include "ui/grille_accessible.h"
#include "ui/hosts/console.h"
#include "ui/onglets.h"
#include "ui/placement.h"
#include "ui/police.h"
#include "ui/principale.h"
#include "ui/texte.h"

namespace {

const QString bulle_copie = QStringLiteral("Double click sur la valeur à copier");
const QString bulle_adresses = QStringLiteral("Click sur la case réceptrice");

// Width of a grid column that shows every one of `textes` whole.
int largeur_colonne(const QFontMetrics& mesure, const QStringList& textes) {
  // The measured width plus a 16-pixel margin: a widest text of 120 pixels gives a 136-pixel
  // column.
  return largeur_textes(mesure, textes) + 16;
}

// The picture of the network button: three computers on one cable.
QPixmap image_reseau() {
  // The pixmap holds 80 x 48 device pixels with a device pixel ratio of 2, so it lays out as 40 x
  // 24 logical pixels and stays sharp on dense screens.
  const qreal echelle = 2.0;  // drawn finely, shown at 40 x 24
  QPixmap image(QSize(40, 24) * echelle);
  image.setDevicePixelRatio(echelle);
  image.fill(Qt::transparent);
  QPainter peintre(&image);
  peintre.setRenderHint(QPainter::Antialiasing);
  const QColor cable(0, 0, 128);
  peintre.setPen(QPen(cable, 1.5));
  peintre.drawLine(QPointF(2, 20), QPointF(38, 20));
  for (int i = 0; i < 3; ++i) {
    // The computers start at x = 3, 16 and 29; each is 9 wide, so the last ends at 38, where the
    // cable ends.
    const qreal x = 3 + i * 13;
    peintre.setPen(QPen(cable, 1.2));
    // The drop runs from the stand's bottom (y 13) down to the cable (y 20), at the screen's
    // horizontal middle.
    peintre.drawLine(QPointF(x + 4.5, 13), QPointF(x + 4.5, 20));
    // Screen and its stand.
    peintre.setPen(QPen(Qt::black, 1));
    peintre.setBrush(QColor(230, 230, 230));
    peintre.drawRect(QRectF(x, 2, 9, 8));
    peintre.setBrush(QColor(0, 128, 128));
    peintre.drawRect(QRectF(x + 1.5, 3.5, 6, 5));
    peintre.setBrush(QColor(190, 190, 190));
    peintre.drawRect(QRectF(x + 1, 11, 7, 2));
  }
  return image;
}

}  // namespace

FenetreHote::FenetreHote(Contexte& contexte, Principale& principale, DialogueTcpip& dialogue_tcpip,
                         int hote, QWidget* parent)
    : FenetreStation(parent),
      contexte_(contexte),
      principale_(principale),
      dialogue_tcpip_(dialogue_tcpip),
      hote_(hote),
      description_(description_hote(hote)) {
  // With CustomizeWindowHint only the listed hints apply: title, system menu, minimize and close,
  // and no maximize button, which fits the fixed size below.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setObjectName(QString::fromLatin1(description_.objet));
  setWindowTitle(QString::fromUtf8(description_.legende));
  // Every control is made inside the window, so that what is measured
  // before the layout is done is measured in the window's face, not in
  // the system's font.
  setFont(police_dialogue());

  // The column is installed as the window's layout before anything is built, because `creer_haut`
  // and `creer_bas` append to `layout()`.
  auto* colonne = new QVBoxLayout(this);
  // The window takes its layout's size hint and cannot be resized by the user.
  colonne->setSizeConstraint(QLayout::SetFixedSize);
  colonne->setContentsMargins(8, 8, 8, 8);
  colonne->setSpacing(8);
  // The upper part must come first: the host console sizes itself from `titre_cache_` and
  // `g_mac_`, and `remplir_au_depart` needs every widget.
  creer_haut();
  creer_bas();
  remplir_au_depart();
}

void FenetreHote::showEvent(QShowEvent* evenement) {
  // Placed only at the first show; later shows keep wherever the user has moved the window.
  if (!place_) {
    place_ = true;
    if (const QScreen* ecran = screen()) {
      // The window's outer size (its client size plus the borders reported by the main window)
      // goes with the main frame, the diagram and the screen's free area into
      // `place_hors_du_schema`.
      move(place_hors_du_schema(size() + principale_.bords_de_fenetre(),
                                principale_.cadre_a_l_ecran(), principale_.schema_a_l_ecran(),
                                ecran->availableGeometry()));
    }
  }
  FenetreStation::showEvent(evenement);
}

void FenetreHote::creer_haut() {
  titre_cache_ = new QLabel(QStringLiteral("Adresses résolues   en cache"), this);
  titre_cache_->setObjectName(QStringLiteral("Label1"));

  const Global& g = contexte_.global;
  const QFontMetrics mesure(font());
  // The header and a sample of the widest form go in with the real entries, so the columns fit
  // that form even when the cache holds shorter addresses.
  QStringList macs{QStringLiteral("MAC"), QStringLiteral("00-00-00-00-00-00")};
  QStringList ips{QStringLiteral("IP"), QStringLiteral("000.000.000.000")};
  const int numero_cache = description_.profil().cache;
  // Cache entries are read from row 1 up to `taille_cache` inclusive; row 0 of the grid is its
  // header.
  for (int ligne = 1; ligne <= taille_cache(numero_cache); ++ligne) {
    macs << vers_qt(g.caches_arp[numero_cache][ligne].mac);
    ips << vers_qt(g.caches_arp[numero_cache][ligne].ip);
  }
  g_mac_ = new GrilleChaines(2, 5, 1, 0, this);
  g_mac_->setObjectName(QString::fromLatin1(description_.objet_cache));
  g_mac_->setAccessibleName(QStringLiteral("Cache ARP : adresses résolues"));
  g_mac_->setToolTip(bulle_copie);
  g_mac_->setAccessibleDescription(QString::fromUtf8(description_cache_hote));
  g_mac_->definir_largeurs({largeur_colonne(mesure, macs), largeur_colonne(mesure, ips)},
                           mesure.height() + 6);
  connect(g_mac_, &GrilleChaines::doubleClic, this, &FenetreHote::copier_depuis_cache);

  auto* cache = new QVBoxLayout;
  cache->setSpacing(3);
  cache->addWidget(titre_cache_);
  cache->addWidget(g_mac_);
  cache->addStretch();

  auto* haut = new QHBoxLayout;
  haut->setSpacing(8);
  haut->addLayout(cache);
  // The row is appended to the window's column now; the widgets added to it afterwards still show
  // inside it.
  static_cast<QBoxLayout*>(layout())->addLayout(haut);
  // The server gets the tabbed pair, every other host a single console; the network button then
  // goes to the right of either.
  if (description_.profil().fichier_inetcfg) {
    creer_console_serveur(haut);
  } else {
    creer_console_hote(haut);
  }
  if (description_.profil().proprietes_tcpip) creer_bouton_reseau(haut);
}

void FenetreHote::creer_console_hote(QHBoxLayout* haut) {
  memo_ = new ConsoleHote(this);
  memo_->setObjectName(QStringLiteral("Memo"));
  memo_->setAccessibleName(QStringLiteral("Console"));
  memo_->setToolTip(bulle_copie);
  memo_->decrire(QString::fromUtf8(description_console_hote));
  colorer_console(memo_, Qt::black, Qt::white);
  const QFontMetrics mesure(memo_->font());
  // Wide enough for a "NsLookup" line with a full address plus 40 pixels. Tall as the cache
  // column: title height, the 3-pixel spacing, then the grid's current height.
  memo_->setFixedSize(mesure.horizontalAdvance(QStringLiteral("  NsLookup 000.000.000.000")) + 40,
                      titre_cache_->sizeHint().height() + 3 + g_mac_->height());
  connect(memo_, &ConsoleHote::motChoisi, this, &FenetreHote::copier);
  haut->addWidget(memo_, 0, Qt::AlignTop);
}

void FenetreHote::creer_bouton_reseau(QHBoxLayout* haut) {
  auto* bouton = new QToolButton(this);
  bouton->setObjectName(QStringLiteral("b_reseau"));
  bouton->setAccessibleName(QStringLiteral("Réseau : propriétés TCP/IP"));
  bouton->setText(QStringLiteral("Réseau"));
  bouton->setIcon(QIcon(image_reseau()));
  bouton->setIconSize(QSize(40, 24));
  bouton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  bouton->setAutoRaise(false);
  connect(bouton, &QToolButton::clicked, this, &FenetreHote::ouvrir_proprietes_tcpip);
  b_reseau_ = bouton;

  auto* droite = new QVBoxLayout;
  droite->addWidget(b_reseau_);
  droite->addStretch();
  haut->addLayout(droite);
}

void FenetreHote::creer_console_serveur(QHBoxLayout* haut) {
  QFont gras = font();
  gras.setBold(true);
  // Both panes are made without a parent and handed to `creer_onglets` with their tab titles.
  memo_ = new ConsoleHote;
  memo_->setObjectName(QStringLiteral("Memo"));
  memo_->setAccessibleName(QStringLiteral("Console"));
  memo_inetcfg_ = new ConsoleHote;
  memo_inetcfg_->setObjectName(QStringLiteral("Memo_inetcfg"));
  memo_inetcfg_->setAccessibleName(QStringLiteral("Fichier de configuration Inetcfg"));
  // Both panes behave alike: same bold face, hint and description, and a chosen word in either
  // goes to `copier`.
  for (ConsoleHote* zone : {memo_, memo_inetcfg_}) {
    zone->setFont(gras);
    zone->setToolTip(bulle_copie);
    zone->decrire(QString::fromUtf8(description_console_hote));
    zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(zone, &ConsoleHote::motChoisi, this, &FenetreHote::copier);
  }
  colorer_console(memo_, Qt::black, Qt::yellow);
  colorer_console(memo_inetcfg_, QColor(0, 0, 128), Qt::yellow);

  // Both panes lie at the same place, under the tabs, wide enough for the
  // longest line of the configuration file.
  const QFontMetrics mesure(gras);
  int largeur = 0;
  // The longest configuration line, measured in the bold face, sets the width of both panes, so
  // switching tabs never moves the layout.
  for (const auto& ligne : lignes_inetcfg(contexte_.global, hote_)) {
    largeur = std::max(largeur, mesure.horizontalAdvance(vers_qt(ligne)));
  }
  // Six lines of text plus 24 pixels for frame and scroll bar.
  const int hauteur = mesure.lineSpacing() * 6 + 24;
  for (ConsoleHote* zone : {memo_, memo_inetcfg_}) zone->setFixedSize(largeur + 24, hauteur);
  const Onglets onglets = creer_onglets(
      QStringLiteral("TabControl1"), QStringLiteral("Console ou fichier Inetcfg"),
      {{QStringLiteral("Console"), memo_}, {QStringLiteral("Inetcfg"), memo_inetcfg_}}, 3);
  onglets_console_ = onglets.barre;

  auto* console = new QVBoxLayout;
  console->setSpacing(0);
  console->addWidget(onglets_console_);
  console->addWidget(onglets.cadre);
  console->addStretch();
  haut->addLayout(console);
}

void FenetreHote::creer_bas() {
  creer_panel_emission();
  creer_panel_reception();

  // The button has no frame of its own: it shares the lower area's single cell with the two
  // panels.
  b_reception_ = new QPushButton(QStringLiteral("Réception"), this);
  b_reception_->setObjectName(QStringLiteral("b_reception"));
  b_reception_->setAccessibleName(QStringLiteral("Réception de la trame"));
  b_reception_->setMinimumWidth(b_reception_->sizeHint().width() + 16);
  connect(b_reception_, &QPushButton::clicked, this, &FenetreHote::recevoir);

  // The two panels and the reception button share the lower part of the
  // window; at most one of them shows at a time.
  auto* bas = new QWidget(this);
  bas->setObjectName(QStringLiteral("zone_basse"));
  auto* superposes = new QGridLayout(bas);
  superposes->setContentsMargins(0, 0, 0, 0);
  superposes->addWidget(panel_emission_, 0, 0);
  superposes->addWidget(panel_reception_, 0, 0);
  // The button sits at the bottom left of the same cell as the panels.
  superposes->addWidget(b_reception_, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
  // Sized for the larger panel, so that the window keeps its size when the
  // reception's panel takes the emission's place.
  const QSize taille = panel_emission_->sizeHint().expandedTo(panel_reception_->sizeHint());
  panel_emission_->setMinimumWidth(taille.width());
  panel_reception_->setMinimumWidth(taille.width());
  bas->setMinimumSize(taille);
  layout()->addWidget(bas);
}

void FenetreHote::creer_panel_emission() {
  panel_emission_ = new QFrame(this);
  panel_emission_->setObjectName(QStringLiteral("Panel_emission"));
  panel_emission_->setAccessibleName(QStringLiteral("Emission de la trame"));
  panel_emission_->setFrameShape(QFrame::StyledPanel);

  titre_adresses_ = new QLabel(QString::fromUtf8(description_.texte_label2), panel_emission_);
  titre_adresses_->setObjectName(QStringLiteral("Label2"));

  const Global& g = contexte_.global;
  const QFontMetrics mesure(font());
  QStringList valeurs{QStringLiteral("Destination"), QStringLiteral("00-00-00-00-00-00"),
                      QStringLiteral("000.000.000.000")};
  // Stations 1 to `nb_stations` inclusive; each adds both its MAC and its IP, since either can
  // land in either address column.
  for (int station = 1; station <= nb_stations; ++station) {
    valeurs << vers_qt(g.table_mac[station]) << vers_qt(g.table_ip[station]);
  }
  adresses_ = new GrilleChaines(3, 3, 1, 1, panel_emission_);
  adresses_->setObjectName(QStringLiteral("adresses"));
  adresses_->setAccessibleName(QStringLiteral("Adresses de la trame à émettre"));
  adresses_->setToolTip(bulle_adresses);
  // simplified collapses the hint's runs of blanks into single spaces, so a screen reader reads it
  // as one sentence before the keys.
  adresses_->setAccessibleDescription(QString::fromUtf8(description_.texte_label2).simplified() +
                                      u' ' + QString::fromUtf8(touches_adresses_hote));
  // Destination and Source share this width; the first column fits only its own two labels.
  const int largeur = largeur_colonne(mesure, valeurs);
  adresses_->definir_largeurs(
      {largeur_colonne(mesure, {QStringLiteral("Couche réseau"), QStringLiteral("ADRESSES")}),
       largeur, largeur},
      mesure.height() + 8);
  adresses_->definir_fond(QColor(255, 0, 0));

  emettre_ = new QPushButton(QStringLiteral("Emettre"), panel_emission_);
  emettre_->setObjectName(QStringLiteral("emettre"));
  emettre_->setAccessibleName(QStringLiteral("Emettre la trame"));
  emettre_->setMinimumWidth(emettre_->sizeHint().width() + 16);
  connect(emettre_, &QPushButton::clicked, this, &FenetreHote::emettre);

  auto* ligne = new QHBoxLayout;
  ligne->addWidget(adresses_);
  ligne->addStretch();
  ligne->addWidget(emettre_, 0, Qt::AlignBottom);
  auto* colonne = new QVBoxLayout(panel_emission_);
  colonne->setContentsMargins(8, 6, 8, 8);
  colonne->setSpacing(6);
  colonne->addWidget(titre_adresses_);
  colonne->addLayout(ligne);
}

void FenetreHote::creer_panel_reception() {
  panel_reception_ = new QFrame(this);
  panel_reception_->setObjectName(QStringLiteral("Panel_reception"));
  panel_reception_->setAccessibleName(QStringLiteral("Trame reçue : exercice réussi"));
  panel_reception_->setFrameShape(QFrame::StyledPanel);
  // The panel paints its own background, so it fully covers the emission panel beneath it in the
  // shared cell.
  panel_reception_->setAutoFillBackground(true);

  auto* reussite = new QLabel(QString::fromUtf8(description_.texte_reussite), panel_reception_);
  reussite->setObjectName(QStringLiteral("Label_reussite"));
  QFont grand = font();
  grand.setPointSize(14);
  grand.setBold(true);
  reussite->setFont(grand);
  reussite->setAlignment(Qt::AlignCenter);
  // On one line: the window is as wide as the sentence.
  reussite->setForegroundRole(QPalette::Link);

  auto* suite = new QLabel(
      QStringLiteral("Fermer cette fenêtre.      Exercice suivant , utiliser le Menu  :  "
                     "Nouvel exercice"),
      panel_reception_);
  suite->setObjectName(QStringLiteral("Label_suite"));
  suite->setAlignment(Qt::AlignCenter);

  auto* colonne = new QVBoxLayout(panel_reception_);
  colonne->setContentsMargins(8, 8, 8, 8);
  colonne->addStretch();
  colonne->addWidget(reussite);
  colonne->addSpacing(8);
  colonne->addWidget(suite);
  colonne->addStretch();
}

void FenetreHote::remplir_au_depart() {
  // The first argument is the column, the second the row: row 0 names the Destination and Source
  // columns, column 0 names the network and MAC rows.
  g_mac_->ecrire(0, 0, QStringLiteral("MAC"));
  g_mac_->ecrire(1, 0, QStringLiteral("IP"));
  adresses_->ecrire(0, 0, QStringLiteral("ADRESSES"));
  adresses_->ecrire(1, 0, QStringLiteral("Destination"));
  adresses_->ecrire(2, 0, QStringLiteral("Source"));
  adresses_->ecrire(0, 1, QStringLiteral("Couche réseau"));
  adresses_->ecrire(0, 2, QStringLiteral("Couche MAC"));
  // Only the server has a configuration pane; it is filled once from the model and hidden so the
  // console is what shows first.
  if (memo_inetcfg_ != nullptr) {
    QStringList lignes;
    for (const auto& ligne : lignes_inetcfg(contexte_.global, hote_)) lignes << vers_qt(ligne);
    memo_inetcfg_->ecrire_lignes(lignes);
    memo_inetcfg_->hide();
  }

  // The cache stays disabled until `fenetre_activee` delivers a question; the console follows the
  // profile's setting.
  g_mac_->setEnabled(false);
  memo_->setEnabled(description_.profil().console_active_a_la_creation);
  panel_emission_->hide();
  panel_reception_->hide();
  b_reception_->setEnabled(false);
  // The address cells start from the model's current values.
  afficher_adresses();
}

void FenetreHote::fenetre_activee() {
  Global& g = contexte_.global;
  const ProfilHote& profil = description_.profil();
  // The cache is redrawn in a fresh order on every activation, using the profile's cache and its
  // `ordre_cache_sens_seul` flag.
  afficher_cache(g_mac_, g, profil.cache,
                 ordre_cache(g, taille_cache(profil.cache), profil.ordre_cache_sens_seul));

  const std::optional<std::string> question = prendre_question(g);
  // With no pending question only the cache changes; the controls keep whatever state they had.
  if (!question) return;
  memo_->ecrire_lignes({vers_qt(*question)});
  g_mac_->setEnabled(true);
  memo_->setEnabled(true);
  adresses_->setEnabled(true);
}

void FenetreHote::afficher_adresses() {
  // Cells 1..2 in both directions map onto the model's cells of the same coordinates; row 0 and
  // column 0 are headers and are never overwritten.
  const AdressesHote& cellules = contexte_.global.adresses[hote_];
  for (int colonne = 1; colonne <= 2; ++colonne) {
    for (int ligne = 1; ligne <= 2; ++ligne) {
      adresses_->ecrire(colonne, ligne, vers_qt(cellules.cellule(colonne, ligne)));
    }
  }
}

void FenetreHote::copier(const QString& texte) {
  // Once the frame is sent the grid keeps the accepted addresses.
  if (!adresses_->isEnabled()) {
    annoncer(this, QStringLiteral("Trame émise : les adresses ne changent plus"));
    return;
  }
  const int colonne = adresses_->colonne_courante();
  const int ligne = adresses_->ligne_courante();
  // The model is written first and the grid redrawn from it, so the grid always shows the model's
  // values.
  contexte_.global.adresses[hote_].cellule(colonne, ligne) = depuis_qt(texte);
  afficher_adresses();
  // Heard where it went, the keyboard left on the value copied.
  annoncer(this, texte + QStringLiteral(" copié dans ") + entetes_case(adresses_, colonne, ligne));
}

void FenetreHote::copier_depuis_cache() {
  // The value is the cache cell at the grid's current position.
  copier(g_mac_->texte(g_mac_->colonne_courante(), g_mac_->ligne_courante()));
}

void FenetreHote::ouvrir_proprietes_tcpip() {
  DialogueTcpip* dialogue = &dialogue_tcpip_;
  dialogue->remplir(configuration_tcpip(contexte_.global, hote_));
  // The dialog is held by reference and opened again at each click, so an earlier connection is
  // dropped first; otherwise one close would call `proprietes_tcpip_fermees` once per opening.
  disconnect(retour_dialogue_tcpip_);
  retour_dialogue_tcpip_ =
      connect(dialogue, &QDialog::finished, this, &FenetreHote::proprietes_tcpip_fermees);
  contexte_.dialogues.montrer_modal(dialogue);
}

void FenetreHote::proprietes_tcpip_fermees(int resultat) {
  // Disconnected at once, so a later close of the same dialog from elsewhere does not reach this
  // window.
  disconnect(retour_dialogue_tcpip_);
  if (resultat == QDialog::Accepted) {
    // Only an accepted dialog stores the typed address into this host's `table_ip` entry; a cancel
    // leaves it unchanged.
    contexte_.global.table_ip[hote_] = depuis_qt(dialogue_tcpip_.adresse_ip());
  }
  // Does what an activation does: redraws the cache and takes a pending question.
  fenetre_activee();
}

void FenetreHote::preparer_exercice(const QString& legende) {
  // `emettre` and `recevoir` may have left the button disabled or hidden; each exercise restores
  // it enabled and shown, with both panels hidden.
  b_reception_->setEnabled(true);
  // A host whose profile has `reste_ouverte` stays on screen between exercises.
  if (!description_.profil().reste_ouverte) hide();
  memo_->clear();
  panel_emission_->hide();
  panel_reception_->hide();
  b_reception_->show();
  afficher_adresses();
  setWindowTitle(legende);
}

void FenetreHote::ouvrir_emission() {
  // A previous emission left Emettre disabled.
  emettre_->setEnabled(true);
  panel_emission_->show();
  b_reception_->hide();
  contexte_.dialogues.montrer_modal(this);
  // The question must reach the source's console even where the platform
  // reports neither a new show nor an activation (a window already shown).
  fenetre_activee();
}

void FenetreHote::emettre() {
  // When the model refuses the frame nothing changes, and the user can correct the addresses and
  // try again.
  if (!emettre_hote(contexte_.global, hote_)) return;
  // After a sent frame, the addresses, cache and console are frozen until the next question
  // enables them, and the window hides.
  emettre_->setEnabled(false);
  adresses_->setEnabled(false);
  g_mac_->setEnabled(false);
  memo_->setEnabled(false);
  hide();
}

void FenetreHote::recevoir() {
  // A refused frame leaves the button in place for another try.
  if (!accepter_trame_hote(contexte_.global, hote_)) return;
  panel_reception_->show();
  principale_.activer_nouveau();
  b_reception_->hide();
  // `fin_de_serie` is empty except at the last exercise.
  const QString fin = principale_.fin_de_serie();
  // The success and, at the last exercise, the end of the series, heard as
  // one message once the keyboard has left the hidden button.
  QString message = QString::fromUtf8(description_.texte_reussite).simplified();
  // E.g. at the last exercise the message is the success text, one space, then the end-of-series
  // text, each with its blanks collapsed.
  if (!fin.isEmpty()) message += QLatin1Char(' ') + fin.simplified();
  annoncer(this, message);
}
