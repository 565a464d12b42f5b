#include "anim_r.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "model/generation.h"
#include "model/parametres.h"
#include "model/schema.h"
#include "ui/annonce.h"
#include "ui/hosts/f_host.h"
#include "ui/main/apropos.h"
#include "ui/main/corrige.h"
#include "ui/main/schema_accessible.h"
#include "ui/main/schema_dessin.h"
#include "ui/police.h"
#include "ui/resultats/enregistrement.h"
#include "ui/routers/f_routeur.h"
#include "ui/texte.h"

namespace {

// Designed places of the controls, in the coordinates of `Panel1`.
const QRect place_label_erreurs(8, 13, 110, 30);
const QRect place_resoudre(120, 3, 385, 41);
// Widened from 97 to 114 pixels (up to the panel's edge) so that "Exercice
// N°   12 /20" holds on one line; a longer number wraps.
const QRect place_num_exo(512, 1, 114, 29);
const QRect place_image(72, 45, largeur_zone_schema, hauteur_zone_schema);
constexpr int largeur_client = 628;
constexpr int hauteur_panel = 183;
constexpr int hauteur_memo = 250;

const QString texte_fin = QStringLiteral("TOUS LES EXERCICES ONT ETE TRAITES en ");
const QString question_fermeture = QStringLiteral("Etes-vous sûr(e) ? ");

// A raised panel showing one centred text, as the question and the
// exercise number are shown.
QLabel* panneau_texte(QWidget* parent, const char* nom, const QRect& place, const QString& role) {
  auto* panneau = new QLabel(parent);
  panneau->setObjectName(QString::fromLatin1(nom));
  panneau->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panneau->setAlignment(Qt::AlignCenter);
  panneau->setWordWrap(true);
  panneau->setGeometry(place);
  // Screen readers read what it shows; what it is for is its description.
  panneau->setAccessibleDescription(role);
  return panneau;
}

// The application's style, with the menu bar reachable with Alt and the
// arrow keys.
class StyleMenuClavier final : public QProxyStyle {
 public:
  int styleHint(StyleHint indice, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* retour) const override {
    if (indice == SH_MenuBar_AltKeyNavigation) return 1;
    return QProxyStyle::styleHint(indice, option, widget, retour);
  }
};

// The locale's long time format without its time-zone fields ('t' outside
// quoted literals), and without the blanks left around them.
QString format_sans_fuseau(const QString& format) {
  QString resultat;
  bool entre_guillemets = false;
  for (const QChar c : format) {
    if (c == QLatin1Char('\'')) entre_guillemets = !entre_guillemets;
    if (!entre_guillemets && c == QLatin1Char('t')) continue;
    resultat += c;
  }
  return resultat.simplified();
}

}  // namespace

QString texte_duree(double secondes, const QLocale& locale) {
  // Rounded to the millisecond first, so that a floating-point remainder
  // never takes a second away; then whole seconds, days dropped.
  const double millisecondes = std::floor(std::max(0.0, secondes) * 1000.0 + 0.5);
  const auto total = static_cast<long long>(millisecondes / 1000.0) % 86400;
  const QTime heure = QTime(0, 0).addSecs(static_cast<int>(total));
  return locale.toString(heure, format_sans_fuseau(locale.timeFormat(QLocale::LongFormat)));
}

// --- The image area ---------------------------------------------------------

namespace {

// The diagram's stations in its left-to-right order.
std::array<StationSchema, ZoneSchema::nb_stations_schema> stations_de_gauche_a_droite() {
  std::array<StationSchema, ZoneSchema::nb_stations_schema> ordre = stations_schema;
  std::stable_sort(ordre.begin(), ordre.end(), [](const StationSchema& a, const StationSchema& b) {
    return a.region.x1 < b.region.x1;
  });
  return ordre;
}

const StationSchema& station_de_rang(int rang) {
  static const auto ordre = stations_de_gauche_a_droite();
  return ordre.at(static_cast<std::size_t>(rang));
}

}  // namespace

ZoneSchema::ZoneSchema(QWidget* parent) : QWidget(parent), schema_(dessiner_schema()) {
  setObjectName(QStringLiteral("Image"));
  setAccessibleName(QStringLiteral("Schéma du réseau"));
  setAccessibleDescription(QStringLiteral(
      "Cliquer sur une station, ou la choisir avec les flèches puis Entrée, pour ouvrir sa "
      "fenêtre"));
  setGeometry(place_image);
  setCursor(Qt::PointingHandCursor);
  // Reached with Tab; a click keeps opening stations without taking it.
  setFocusPolicy(Qt::TabFocus);
  couleurs_reseaux_.fill(Qt::black);
  installer_schema_accessible();
}

QPoint ZoneSchema::origine() const {
  return QPoint((width() - schema_.width()) / 2, (height() - schema_.height()) / 2);
}

void ZoneSchema::tracer(int reseau, const QColor& couleur) {
  ::tracer_reseau(schema_, reseau, couleur);
  couleurs_reseaux_.at(static_cast<std::size_t>(reseau - 1)) = couleur;
  if (!schema_fin_.isNull()) ::tracer_reseau(schema_fin_, reseau, couleur);
  update();
}

FenetreTouchee ZoneSchema::station(int rang) {
  return station_de_rang(rang).fenetre;
}

QRect ZoneSchema::region(int rang) {
  const Region& r = station_de_rang(rang).region;
  return QRect(QPoint(r.x1, r.y1), QPoint(r.x2, r.y2));
}

QString ZoneSchema::nom_station(int rang) {
  switch (station(rang)) {
    case FenetreTouchee::hote1:
      return QString::fromUtf8(description_hote(1).legende).trimmed();
    case FenetreTouchee::hote2:
      return QString::fromUtf8(description_hote(2).legende).trimmed();
    case FenetreTouchee::hote3:
      return QString::fromUtf8(description_hote(3).legende).trimmed();
    case FenetreTouchee::hote4:
      return QString::fromUtf8(description_hote(4).legende).trimmed();
    case FenetreTouchee::routeur1:
      return QString::fromUtf8(differences_routeur(1).legende);
    case FenetreTouchee::routeur2:
      return QString::fromUtf8(differences_routeur(2).legende);
  }
  return {};
}

void ZoneSchema::marquer(int rang) {
  rang = std::clamp(rang, 0, nb_stations_schema - 1);
  if (rang == rang_marque_) return;
  rang_marque_ = rang;
  update();
  annoncer_station_marquee(this);
}

void ZoneSchema::ouvrir_station(int rang) {
  const QPoint centre = region(rang).center();
  emit appui(centre.x(), centre.y());
}

void ZoneSchema::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const qreal echelle = devicePixelRatioF();
  if (echelle == 1.0) {
    p.drawImage(origine(), schema_);
  } else {
    // A scaled screen gets the picture drawn again at its scale, not the
    // small one enlarged.
    if (schema_fin_.isNull() || schema_fin_.devicePixelRatio() != echelle) {
      schema_fin_ = dessiner_schema(echelle);
      for (int reseau = 1; reseau <= 3; ++reseau) {
        ::tracer_reseau(schema_fin_, reseau,
                        couleurs_reseaux_.at(static_cast<std::size_t>(reseau - 1)));
      }
    }
    p.drawImage(origine(), schema_fin_);
  }
  if (hasFocus()) {
    // The focus mark: a blue frame with a white line inside around the
    // marked station.
    const QRectF cadre = QRectF(region(rang_marque_)).adjusted(-1, -1, 2, 2);
    p.setPen(QPen(QColor(0, 70, 200), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cadre);
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(cadre.adjusted(2, 2, -2, -2));
  }
}

void ZoneSchema::mousePressEvent(QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  emit appui(position.x(), position.y());
}

void ZoneSchema::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      marquer(rang_marque_ - 1);
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      marquer(rang_marque_ + 1);
      break;
    case Qt::Key_Home:
      marquer(0);
      break;
    case Qt::Key_End:
      marquer(nb_stations_schema - 1);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (!event->isAutoRepeat()) ouvrir_station(rang_marque_);
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

void ZoneSchema::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
  annoncer_station_marquee(this);
}

void ZoneSchema::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

// --- The main window --------------------------------------------------------

const QString Tprincipale::legende =
    QStringLiteral("Vozodivoz azi di zuderuz IV . Dorvane            v 1.3.7 octobre 2001");

Tprincipale::Tprincipale(Contexte& contexte, const std::optional<std::string>& repertoire)
    : contexte_(contexte), ecran_(*this, contexte.dialogues) {
  setObjectName(QStringLiteral("principale"));
  setWindowTitle(legende);
  setFont(police_dialogue());
  creer_panneau();
  creer_memo();
  creer_menu();
  resize(largeur_client, hauteur_panel + hauteur_memo + menuBar()->sizeHint().height());
  QRect cadre = frameGeometry();
  cadre.moveCenter(screen()->availableGeometry().center());
  move(cadre.topLeft());
  FormCreate(repertoire);
  if (modele_pret_ && contexte_.global.corrige) {
    Corrige1 = new QAction(QStringLiteral("Corrigé"), this);
    Corrige1->setObjectName(QStringLiteral("Corrige1"));
    menuBar()->insertAction(Apropos1, Corrige1);
    connect(Corrige1, &QAction::triggered, this, &Tprincipale::Corrige1Click);
  }
}

Tprincipale::~Tprincipale() {
  if (contexte_.global.ecran == &ecran_) contexte_.global.ecran = &ecran_muet();
}

void Tprincipale::creer_panneau() {
  auto* centre = new QWidget(this);
  auto* colonne = new QVBoxLayout(centre);
  colonne->setContentsMargins(0, 0, 0, 0);
  colonne->setSpacing(0);
  setCentralWidget(centre);

  auto* panneau = new QFrame(centre);
  panneau->setObjectName(QStringLiteral("Panel1"));
  panneau->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panneau->setFixedHeight(hauteur_panel);
  panneau->setMinimumWidth(largeur_client);
  colonne->addWidget(panneau);
  Panel1 = panneau;

  label_erreurs = new QLabel(QStringLiteral("Cumul erreurs = "), Panel1);
  label_erreurs->setObjectName(QStringLiteral("label_erreurs"));
  label_erreurs->setAccessibleDescription(QStringLiteral("Cumul des erreurs"));
  QFont gras = police_dialogue();
  gras.setBold(true);
  label_erreurs->setFont(gras);
  QPalette rouge = label_erreurs->palette();
  rouge.setColor(QPalette::WindowText, QColor(255, 0, 0));
  label_erreurs->setPalette(rouge);
  label_erreurs->setWordWrap(true);
  label_erreurs->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label_erreurs->setGeometry(place_label_erreurs);

  Resoudre =
      panneau_texte(Panel1, "Resoudre", place_resoudre, QStringLiteral("Question à résoudre"));
  Num_exo = panneau_texte(Panel1, "Num_exo", place_num_exo, QStringLiteral("Numéro de l'exercice"));
  Num_exo->setText(QStringLiteral("Exercice N°"));

  Image = new ZoneSchema(Panel1);
  connect(Image, &ZoneSchema::appui, this, &Tprincipale::ImageMouseDown);
}

void Tprincipale::creer_memo() {
  {
    // A text box lays out its first, empty line in the application's font
    // as soon as it is made, before it takes the window's: made while the
    // application's font is the window's, it loads no face that nothing
    // shows.
    const QFont police_application = QApplication::font();
    QApplication::setFont(font());
    Memo = new QTextEdit(centralWidget());
    QApplication::setFont(police_application);
  }
  Memo->setObjectName(QStringLiteral("Memo"));
  Memo->setAccessibleName(QStringLiteral("Configurations copiées"));
  Memo->setReadOnly(true);
  Memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Memo->setLineWrapMode(QTextEdit::NoWrap);
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setMinimumHeight(60);
  QTextOption option = Memo->document()->defaultTextOption();
  option.setAlignment(Qt::AlignHCenter);
  Memo->document()->setDefaultTextOption(option);
  centralWidget()->layout()->addWidget(Memo);
}

void Tprincipale::creer_menu() {
  QMenuBar* menu = menuBar();
  menu->setObjectName(QStringLiteral("MainMenu1"));
  // Alt takes the menu with the keyboard, whatever the desktop's style:
  // the arrows then choose an item, Return or Space runs it, Escape leaves.
  auto* style_clavier = new StyleMenuClavier;
  style_clavier->setParent(menu);
  menu->setStyle(style_clavier);
  Nouveau = menu->addAction(QStringLiteral("    Nouvel exercice      "));
  Nouveau->setObjectName(QStringLiteral("Nouveau"));
  Apropos1 = menu->addAction(QStringLiteral("A propos"));
  Apropos1->setObjectName(QStringLiteral("Apropos1"));
  Quitter1 = menu->addAction(QStringLiteral("Quitter"));
  Quitter1->setObjectName(QStringLiteral("Quitter1"));
  connect(Nouveau, &QAction::triggered, this, &Tprincipale::NouveauClick);
  connect(Apropos1, &QAction::triggered, this, &Tprincipale::Apropos1Click);
  connect(Quitter1, &QAction::triggered, this, &Tprincipale::Quitter1Click);
}

void Tprincipale::FormCreate(const std::optional<std::string>& repertoire) {
  Global& g = contexte_.global;
  g.ecran = &ecran_;
  modele_pret_ = repertoire ? initialiser_modele(g, *repertoire) : initialiser_modele(g);
  if (modele_pret_) {
    std::error_code sans_dossier;
    const std::string depart =
        repertoire ? *repertoire : std::filesystem::current_path(sans_dossier).string();
    resultats_ = EnregistrementResultats::creer(contexte_, depart,
                                                [this](const QString& l) { ajouter_memo(l); });
  }
}

// --- What the stations and the model ask --------------------------------------

void Tprincipale::activer_nouveau() {
  if (resultats_) resultats_->fin_exercice(Issue::reussi);
  exercice_fini_ = true;
  Nouveau->setEnabled(true);
}

bool Tprincipale::nouveau_actif() const {
  return Nouveau->isEnabled();
}

void Tprincipale::FIN() {
  Global& g = contexte_.global;
  if (!serie_terminee(g)) return;
  ecrire_et_annoncer(Resoudre, texte_fin + texte_duree(duree_serie_secondes(g), QLocale()));
  annoncer_apparition(Resoudre);
  Nouveau->setEnabled(false);
}

void Tprincipale::ajouter_memo(const QString& ligne) {
  Memo->append(ligne);
}

void Tprincipale::afficher_cumul(const QString& libelle) {
  ecrire_et_annoncer(label_erreurs, libelle);
}

void Tprincipale::numero_exercice(const QString& texte) {
  ecrire_et_annoncer(Num_exo, texte);
}

void Tprincipale::tracer_reseau(int reseau, const QColor& couleur) {
  Image->tracer(reseau, couleur);
}

// --- Event handlers -----------------------------------------------------------

void Tprincipale::NouveauClick() {
  Global& g = contexte_.global;
  // Every station window takes its part of the new exercise: each is asked
  // for (and so built, if idle time has not built it yet) before the model
  // moves on.
  std::array<Tf_host*, 4> hotes{};
  std::array<Tf_routeur*, 2> routeurs{};
  if (fenetres_ != nullptr) {
    for (int hote = 1; hote <= 4; ++hote) hotes[hote - 1] = fenetres_->hote(hote);
    for (int routeur = 1; routeur <= 2; ++routeur)
      routeurs[routeur - 1] = fenetres_->routeur(routeur);
  }
  Nouveau->setEnabled(false);
  exercice_fini_ = false;
  nouvel_exercice(g);
  if (resultats_) resultats_->debut_exercice(corrige_ != nullptr && corrige_->isVisible());
  ecrire_et_annoncer(Num_exo, vers_qt(libelle_exercice(g)));
  for (int reseau = 1; reseau <= 3; ++reseau) tracer_reseau(reseau, Qt::black);
  for (int hote = 1; hote <= 4; ++hote) {
    if (auto* fenetre = hotes[hote - 1]) {
      fenetre->preparer_exercice(vers_qt(legende_hote(g, hote)));
    }
  }
  for (int routeur = 1; routeur <= 2; ++routeur) {
    if (auto* fenetre = routeurs[routeur - 1]) {
      fenetre->preparer_exercice(vers_qt(legende_routeur(g, routeur)));
    }
  }
  ecrire_et_annoncer(Resoudre, vers_qt(ligne_question(g)));
  if (auto* source = hotes[g.exercice_en_cours().source - 1]) source->ouvrir_emission();
}

void Tprincipale::Apropos1Click() {
  if (fenetres_ == nullptr) return;
  if (TAboutBox* apropos = fenetres_->apropos()) contexte_.dialogues.montrer_modal(apropos);
}

void Tprincipale::Corrige1Click() {
  if (corrige_ == nullptr) {
    corrige_ = new Tcorrige(
        contexte_, [this] { return exercice_fini_; }, this);
  }
  montrer_fenetre(corrige_, Qt::NonModal);
  if (resultats_) resultats_->corrige_montre();
}

void Tprincipale::Quitter1Click() {
  close();
}

void Tprincipale::ImageMouseDown(int x, int y) {
  const auto touchee = station_touchee(x, y);
  if (!touchee || fenetres_ == nullptr) return;
  switch (*touchee) {
    case FenetreTouchee::hote1:
      return ouvrir(fenetres_->hote(1));
    case FenetreTouchee::hote2:
      return ouvrir(fenetres_->hote(2));
    case FenetreTouchee::hote3:
      return ouvrir(fenetres_->hote(3));
    case FenetreTouchee::hote4:
      return ouvrir(fenetres_->hote(4));
    case FenetreTouchee::routeur1:
      return ouvrir(fenetres_->routeur(1));
    case FenetreTouchee::routeur2:
      return ouvrir(fenetres_->routeur(2));
  }
}

void Tprincipale::ouvrir(QWidget* fenetre) {
  if (fenetre == nullptr) return;
  if (!nouveau_actif()) {
    contexte_.dialogues.montrer_modal(fenetre);
    return;
  }
  montrer_fenetre(fenetre, Qt::NonModal);
}

void Tprincipale::closeEvent(QCloseEvent* event) {
  // Results that would be lost are named before the question.
  const QString perte = resultats_ ? resultats_->avant_fermeture() : QString();
  if (!contexte_.dialogues.confirmer(perte.isEmpty()
                                         ? question_fermeture
                                         : perte + QStringLiteral("\n\n") + question_fermeture)) {
    event->ignore();
    return;
  }
  if (resultats_) resultats_->fermeture();
  event->accept();
  emit fermee();
}
