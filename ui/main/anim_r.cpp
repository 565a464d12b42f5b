#include "anim_r.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "model/erreurs.h"
#include "model/generation.h"
#include "model/parametres.h"
#include "model/schema.h"
#include "ui/annonce.h"
#include "ui/hosts/f_host.h"
#include "ui/main/aide.h"
#include "ui/main/apropos.h"
#include "ui/main/corrige.h"
#include "ui/main/duree.h"
#include "ui/main/menu_clavier.h"
#include "ui/main/schema_widget.h"
#include "ui/menu_accessible.h"
#include "ui/police.h"
#include "ui/resultats/enregistrement.h"
#include "ui/routers/f_routeur.h"
#include "ui/texte.h"

namespace {

// Designed places of the controls, in the coordinates of `Panel1`.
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

const QString Tprincipale::legende =
    QStringLiteral("Vozodivoz azi di zuderuz IV . Dorvane            v 1.3.7 octobre 2001");

Tprincipale::Tprincipale(Contexte& contexte, const std::optional<std::string>& repertoire)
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
  // Before the first error the label shows no number; it is heard as 0.
  label_erreurs->setAccessibleName(vers_qt(libelle_erreurs(0)));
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
  Image->setGeometry(place_image);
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
  installer_menu_accessible();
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
  // The cursor at the start of the new line: a line wider than the memo is
  // shown from its first word, not scrolled to its end.
  QTextCursor curseur = Memo->textCursor();
  curseur.movePosition(QTextCursor::End);
  curseur.movePosition(QTextCursor::StartOfBlock);
  Memo->setTextCursor(curseur);
}

void Tprincipale::afficher_cumul(const QString& libelle) {
  label_erreurs->setAccessibleName(libelle);
  ecrire_et_annoncer(label_erreurs, libelle);
}

void Tprincipale::numero_exercice(const QString& texte) {
  ecrire_et_annoncer(Num_exo, texte);
}

const QImage& Tprincipale::schema() const {
  return Image->schema();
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
  std::array<Tf_host*, nb_hotes> hotes{};
  std::array<Tf_routeur*, nb_routeurs_reseau> routeurs{};
  if (fenetres_ != nullptr) {
    for (int hote = 1; hote <= nb_hotes; ++hote) hotes[hote - 1] = fenetres_->hote(hote);
    for (int routeur = 1; routeur <= nb_routeurs_reseau; ++routeur)
      routeurs[routeur - 1] = fenetres_->routeur(routeur);
  }
  Nouveau->setEnabled(false);
  exercice_fini_ = false;
  nouvel_exercice(g);
  if (resultats_) resultats_->debut_exercice(corrige_ != nullptr && corrige_->isVisible());
  ecrire_et_annoncer(Num_exo, vers_qt(libelle_exercice(g)));
  for (int reseau = 1; reseau <= 3; ++reseau) tracer_reseau(reseau, Qt::black);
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
  if (const auto touchee = station_touchee(x, y)) ouvrir(*touchee);
}

void Tprincipale::ouvrir(Station station) {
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
