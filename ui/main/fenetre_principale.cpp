#include "fenetre_principale.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "model/corrige.h"
#include "model/erreurs.h"
#include "model/generation.h"
#include "model/parametres.h"
#include "model/passage.h"
#include "model/schema.h"
#include "ui/annonce.h"
#include "ui/hosts/fenetre_hote.h"
#include "ui/main/aide.h"
#include "ui/main/boite_apropos.h"
#include "ui/main/duree.h"
#include "ui/main/fenetre_corrige.h"
#include "ui/main/menu_clavier.h"
#include "ui/main/panneau_demonstration.h"
#include "ui/main/schema_widget.h"
#include "ui/menu_accessible.h"
#include "ui/police.h"
#include "ui/results/enregistrement.h"
#include "ui/routers/fenetre_routeur.h"
#include "ui/texte.h"

namespace {

// Designed places of the controls, in the coordinates of `panneau_`.
const QRect place_label_erreurs(8, 13, 110, 30);
const QRect place_resoudre(120, 3, 385, 41);
// Up to the panel's edge, so that "Exercice N°   12 /20" holds on one line;
// a longer number wraps.
const QRect place_num_exo(512, 1, 114, 29);
const QRect place_image(72, 45, largeur_zone_schema, hauteur_zone_schema);
constexpr int largeur_client = 628;
constexpr int hauteur_panel = 183;
constexpr int hauteur_memo = 250;

const QString texte_fin = QStringLiteral("TOUS LES EXERCICES ONT ETE TRAITES en ");
const QString question_fermeture = QStringLiteral("Etes-vous sûr(e) ? ");
const QString abandon_a_la_fermeture =
    QStringLiteral("L'exercice en cours sera enregistré comme abandonné dans les résultats.");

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

}  // namespace

const QString FenetrePrincipale::legende =
    QStringLiteral("Vozodivoz azi di zuderuz IV . Dorvane            v 1.3.7 octobre 2001");

FenetrePrincipale::FenetrePrincipale(Contexte& contexte,
                                     const std::optional<std::string>& repertoire)
    : contexte_(contexte), ecran_(*this, contexte.dialogues) {
  setObjectName(QStringLiteral("principale"));
  setWindowTitle(legende);
  // A screen reader says the window's name each time it comes back to the
  // front: the program's name, not the long caption.
  setAccessibleName(QStringLiteral("QV routage IP"));
  setFont(police_dialogue());
  creer_panneau();
  creer_memo();
  creer_menu();
  installer_aide(this, contexte_.dialogues);
  resize(largeur_client, hauteur_panel + hauteur_memo + menuBar()->sizeHint().height());
  QRect cadre = frameGeometry();
  cadre.moveCenter(screen()->availableGeometry().center());
  move(cadre.topLeft());
  demarrer_modele(repertoire);
  if (modele_pret_ && contexte_.global.corrige) {
    action_corrige_ = new QAction(QStringLiteral("Corrigé"), this);
    action_corrige_->setObjectName(QStringLiteral("Corrige1"));
    menuBar()->insertAction(action_apropos_, action_corrige_);
    connect(action_corrige_, &QAction::triggered, this, &FenetrePrincipale::montrer_corrige);
    action_demonstration_ = new QAction(QStringLiteral("Démonstration"), this);
    action_demonstration_->setObjectName(QStringLiteral("Demonstration1"));
    menuBar()->insertAction(action_apropos_, action_demonstration_);
    connect(action_demonstration_, &QAction::triggered, this,
            &FenetrePrincipale::montrer_demonstration);
  }
}

FenetrePrincipale::~FenetrePrincipale() {
  demonstration_.reset();
  if (contexte_.global.ecran == &ecran_) contexte_.global.ecran = &ecran_muet();
}

void FenetrePrincipale::creer_panneau() {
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
  panneau_ = panneau;

  cumul_erreurs_ = new QLabel(QStringLiteral("Cumul erreurs = "), panneau_);
  cumul_erreurs_->setObjectName(QStringLiteral("label_erreurs"));
  cumul_erreurs_->setAccessibleDescription(QStringLiteral("Cumul des erreurs"));
  // Before the first error the label shows no number; it is heard as 0.
  cumul_erreurs_->setAccessibleName(vers_qt(libelle_erreurs(0)));
  QFont gras = police_dialogue();
  gras.setBold(true);
  cumul_erreurs_->setFont(gras);
  QPalette rouge = cumul_erreurs_->palette();
  rouge.setColor(QPalette::WindowText, QColor(255, 0, 0));
  cumul_erreurs_->setPalette(rouge);
  cumul_erreurs_->setWordWrap(true);
  cumul_erreurs_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  cumul_erreurs_->setGeometry(place_label_erreurs);

  question_ =
      panneau_texte(panneau_, "Resoudre", place_resoudre, QStringLiteral("Question à résoudre"));
  numero_exo_ =
      panneau_texte(panneau_, "Num_exo", place_num_exo, QStringLiteral("Numéro de l'exercice"));
  numero_exo_->setText(QStringLiteral("Exercice N°"));

  schema_ = new ZoneSchema(panneau_);
  schema_->setGeometry(place_image);
  connect(schema_, &ZoneSchema::appui, this, &FenetrePrincipale::clic_schema);
}

void FenetrePrincipale::creer_memo() {
  {
    // A text box lays out its first, empty line in the application's font
    // as soon as it is made, before it takes the window's: made while the
    // application's font is the window's, it loads no face that nothing
    // shows.
    const QFont police_application = QApplication::font();
    QApplication::setFont(font());
    memo_ = new QTextEdit(centralWidget());
    QApplication::setFont(police_application);
  }
  memo_->setObjectName(QStringLiteral("Memo"));
  memo_->setAccessibleName(QStringLiteral("Configurations copiées"));
  memo_->setReadOnly(true);
  memo_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  memo_->setLineWrapMode(QTextEdit::NoWrap);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo_->setMinimumHeight(60);
  QTextOption option = memo_->document()->defaultTextOption();
  option.setAlignment(Qt::AlignHCenter);
  memo_->document()->setDefaultTextOption(option);
  centralWidget()->layout()->addWidget(memo_);
}

void FenetrePrincipale::creer_menu() {
  QMenuBar* menu = menuBar();
  menu->setObjectName(QStringLiteral("MainMenu1"));
  // Alt takes the menu with the keyboard, whatever the desktop's style:
  // the arrows then choose an item, Return or Space runs it, Escape leaves.
  auto* style_clavier = new StyleMenuClavier;
  style_clavier->setParent(menu);
  menu->setStyle(style_clavier);
  installer_menu_accessible();
  commencer_au_premier_actif(menu);
  action_nouveau_ = menu->addAction(QStringLiteral("    Nouvel exercice      "));
  action_nouveau_->setObjectName(QStringLiteral("Nouveau"));
  action_apropos_ = menu->addAction(QStringLiteral("A propos"));
  action_apropos_->setObjectName(QStringLiteral("Apropos1"));
  action_quitter_ = menu->addAction(QStringLiteral("Quitter"));
  action_quitter_->setObjectName(QStringLiteral("Quitter1"));
  connect(action_nouveau_, &QAction::triggered, this, [this] {
    // The student's own exercise: a demonstration still shown ends.
    if (demonstration_) demonstration_->arreter();
    commencer_exercice();
  });
  connect(action_apropos_, &QAction::triggered, this, &FenetrePrincipale::montrer_apropos);
  connect(action_quitter_, &QAction::triggered, this, &FenetrePrincipale::quitter);
}

void FenetrePrincipale::demarrer_modele(const std::optional<std::string>& repertoire) {
  Global& g = contexte_.global;
  g.ecran = &ecran_;
  modele_pret_ = repertoire ? initialiser_modele(g, *repertoire) : initialiser_modele(g);
  if (modele_pret_) {
    std::error_code sans_dossier;
    const std::string depart =
        repertoire ? *repertoire : texte_du_chemin(std::filesystem::current_path(sans_dossier));
    resultats_ = EnregistrementResultats::creer(contexte_, depart,
                                                [this](const QString& l) { ajouter_memo(l); });
  }
  if (resultats_) {
    // Under which name the results go, always in view and heard.
    auto* nom = new QLabel(QStringLiteral("Résultats notés au nom de %1 (poste %2)")
                               .arg(resultats_->eleve(), resultats_->poste()),
                           this);
    nom->setObjectName(QStringLiteral("nom_resultats"));
    nom->setTextFormat(Qt::PlainText);
    nom->setAccessibleName(nom->text());
    nom->setAccessibleDescription(
        QStringLiteral("Le nom sous lequel vos résultats sont enregistrés"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(nom, 1);
    resize(width(), height() + statusBar()->sizeHint().height());
  }
}

// --- What the stations and the model ask --------------------------------------

void FenetrePrincipale::activer_nouveau() {
  if (resultats_ && !en_demonstration()) resultats_->fin_exercice(Issue::reussi);
  exercice_fini_ = true;
  action_nouveau_->setEnabled(true);
}

bool FenetrePrincipale::nouveau_actif() const {
  return action_nouveau_->isEnabled();
}

QRect FenetrePrincipale::cadre_a_l_ecran() const {
  return frameGeometry();
}

QRect FenetrePrincipale::schema_a_l_ecran() const {
  return QRect(schema_->mapToGlobal(QPoint(0, 0)), schema_->size());
}

QSize FenetrePrincipale::bords_de_fenetre() const {
  return frameGeometry().size() - geometry().size();
}

QString FenetrePrincipale::fin_de_serie() {
  Global& g = contexte_.global;
  if (!serie_terminee(g)) return {};
  ecrire_et_annoncer(question_, texte_fin + texte_duree(duree_serie_secondes(g), QLocale()));
  annoncer_apparition(question_);
  action_nouveau_->setEnabled(false);
  return question_->text();
}

void FenetrePrincipale::ajouter_memo(const QString& ligne) {
  memo_->append(ligne);
  // The cursor at the start of the new line: a line wider than the memo is
  // shown from its first word, not scrolled to its end.
  QTextCursor curseur = memo_->textCursor();
  curseur.movePosition(QTextCursor::End);
  curseur.movePosition(QTextCursor::StartOfBlock);
  memo_->setTextCursor(curseur);
}

void FenetrePrincipale::afficher_cumul(const QString& libelle) {
  cumul_erreurs_->setAccessibleName(libelle);
  ecrire_et_annoncer(cumul_erreurs_, libelle);
  // An error counted: the teacher's window sees it before the message.
  if (resultats_ && !en_demonstration()) resultats_->progres();
}

void FenetrePrincipale::numero_exercice(const QString& texte) {
  ecrire_et_annoncer(numero_exo_, texte);
}

const QImage& FenetrePrincipale::schema() const {
  return schema_->schema();
}

void FenetrePrincipale::tracer_reseau(int reseau, const QColor& couleur) {
  schema_->tracer(reseau, couleur);
  // A segment drawn in colour is a frame leaving its station; the model
  // moves the frame's flags just after.
  if (couleur == QColor(Qt::black)) return;
  // A demonstration replaying its steps says only where it stops.
  trame_a_dire_ = !annonces_en_silence();
  QTimer::singleShot(0, this, &FenetrePrincipale::suivre_la_trame);
  // Said when this window takes the keyboard back; said anyway if it does
  // not within a moment.
  QTimer::singleShot(1000, this, &FenetrePrincipale::dire_ou_attend_la_trame);
}

void FenetrePrincipale::suivre_la_trame() {
  const Global& g = contexte_.global;
  int rang_trame = -1;
  for (int rang = 0; rang < ZoneSchema::nb_stations_schema; ++rang) {
    const Station station = ZoneSchema::station(rang);
    const bool ici = station.genre == GenreStation::hote ? trame_pour_hote(g, station.numero)
                                                         : trame_pour_routeur(g, station.numero);
    if (ici) rang_trame = rang;
  }
  schema_->marquer_trame(rang_trame);
  // A station passed: the teacher's window sees where the student is now.
  if (resultats_ && !en_demonstration() && !exercice_fini_) resultats_->progres();
  if (trame_a_dire_ && isActiveWindow()) dire_ou_attend_la_trame();
}

void FenetrePrincipale::dire_ou_attend_la_trame() {
  if (!trame_a_dire_) return;
  trame_a_dire_ = false;
  if (schema_->rang_trame() < 0) return;
  annoncer(this,
           QStringLiteral("La trame attend à ") + ZoneSchema::nom_station(schema_->rang_trame()));
}

void FenetrePrincipale::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && trame_a_dire_) {
    QTimer::singleShot(0, this, &FenetrePrincipale::dire_ou_attend_la_trame);
  }
}

// --- Event handlers -----------------------------------------------------------

void FenetrePrincipale::commencer_exercice() {
  Global& g = contexte_.global;
  // Every station window takes its part of the new exercise: each is asked
  // for (and so built, if idle time has not built it yet) before the model
  // moves on.
  if (fenetres_ != nullptr) {
    for (int hote = 1; hote <= nb_hotes; ++hote) fenetres_->hote(hote);
    for (int routeur = 1; routeur <= nb_routeurs_reseau; ++routeur) fenetres_->routeur(routeur);
  }
  action_nouveau_->setEnabled(false);
  exercice_fini_ = false;
  nouvel_exercice(g);
  if (resultats_ && !en_demonstration())
    resultats_->debut_exercice(fenetre_corrige_ != nullptr && fenetre_corrige_->isVisible());
  montrer_exercice();
}

void FenetrePrincipale::reprendre_exercice() {
  Global& g = contexte_.global;
  if (g.exercice_courant == 0) return;
  action_nouveau_->setEnabled(false);
  exercice_fini_ = false;
  remettre_au_depart(g);
  g.question_a_afficher = true;
  montrer_exercice();
}

void FenetrePrincipale::montrer_exercice() {
  Global& g = contexte_.global;
  std::array<FenetreHote*, nb_hotes> hotes{};
  std::array<FenetreRouteur*, nb_routeurs_reseau> routeurs{};
  if (fenetres_ != nullptr) {
    for (int hote = 1; hote <= nb_hotes; ++hote) hotes[hote - 1] = fenetres_->hote(hote);
    for (int routeur = 1; routeur <= nb_routeurs_reseau; ++routeur)
      routeurs[routeur - 1] = fenetres_->routeur(routeur);
  }
  ecrire_et_annoncer(numero_exo_, vers_qt(libelle_exercice(g)));
  for (int reseau = 1; reseau <= nb_reseaux; ++reseau) tracer_reseau(reseau, Qt::black);
  for (int hote = 1; hote <= nb_hotes; ++hote) {
    if (auto* fenetre = hotes[hote - 1]) {
      fenetre->preparer_exercice(vers_qt(legende_hote(g, hote)));
    }
  }
  for (int routeur = 1; routeur <= nb_routeurs_reseau; ++routeur) {
    if (auto* fenetre = routeurs[routeur - 1]) {
      fenetre->preparer_exercice(vers_qt(legende_routeur(g, routeur)));
    }
  }
  ecrire_et_annoncer(question_, vers_qt(ligne_question(g)));
  trame_a_dire_ = false;
  suivre_la_trame();
  if (auto* source = hotes[g.exercice_en_cours().source - 1]) source->ouvrir_emission();
}

void FenetrePrincipale::montrer_apropos() {
  if (fenetres_ == nullptr) return;
  if (BoiteAPropos* apropos = fenetres_->apropos()) contexte_.dialogues.montrer_modal(apropos);
}

void FenetrePrincipale::montrer_corrige() {
  if (fenetre_corrige_ == nullptr) {
    fenetre_corrige_ = new FenetreCorrige(
        contexte_, [this] { return exercice_fini_; }, this);
  }
  montrer_fenetre(fenetre_corrige_, Qt::NonModal);
  if (resultats_) resultats_->corrige_montre();
}

void FenetrePrincipale::montrer_demonstration() {
  if (fenetres_ == nullptr) return;
  if (!demonstration_)
    demonstration_ = std::make_unique<PanneauDemonstration>(contexte_, *this, *fenetres_);
  // The exercise the demonstration takes over is not the student's any
  // more: no result is recorded for it.
  if (resultats_) resultats_->interrompre_exercice();
  demonstration_->commencer();
}

bool FenetrePrincipale::en_demonstration() const {
  return demonstration_ && demonstration_->en_cours();
}

void FenetrePrincipale::quitter() {
  close();
}

void FenetrePrincipale::clic_schema(int x, int y) {
  if (const auto touchee = station_touchee(x, y)) ouvrir(*touchee);
}

void FenetrePrincipale::ouvrir(Station station) {
  if (fenetres_ == nullptr) return;
  QWidget* fenetre = nullptr;
  if (station.genre == GenreStation::hote)
    fenetre = fenetres_->hote(station.numero);
  else
    fenetre = fenetres_->routeur(station.numero);
  if (fenetre == nullptr) return;
  if (!nouveau_actif()) {
    contexte_.dialogues.montrer_modal(fenetre);
    return;
  }
  montrer_fenetre(fenetre, Qt::NonModal);
}

void FenetrePrincipale::closeEvent(QCloseEvent* event) {
  // Results that would be lost are named before the question, and so is
  // what the results will say of an exercise left unfinished.
  QStringList avant_la_question;
  if (resultats_) {
    const QString perte = resultats_->avant_fermeture();
    if (!perte.isEmpty()) avant_la_question << perte;
    if (resultats_->exercice_en_cours()) avant_la_question << abandon_a_la_fermeture;
  }
  avant_la_question << question_fermeture;
  if (!contexte_.dialogues.confirmer(avant_la_question.join(QStringLiteral("\n\n")))) {
    event->ignore();
    return;
  }
  if (resultats_) resultats_->fermeture();
  event->accept();
  emit fermee();
}
