#include "panneau_demonstration.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <array>
#include <vector>

#include "ui/annonce.h"
#include "ui/fenetre_accessible.h"
#include "ui/main/fenetre_principale.h"
#include "ui/police.h"

namespace {

// The reason is a notification to screen readers: they say it whenever it
// is shown again, whatever window has the focus (the station being played
// keeps it).
QAccessibleInterface* fabrique_raison(const QString& classe, QObject* objet) {
  if (classe != QLatin1String("QLabel") || objet == nullptr || !objet->isWidgetType() ||
      objet->objectName() != QLatin1String("raison"))
    return nullptr;
  auto* label = static_cast<QWidget*>(objet);
  if (qobject_cast<PanneauDemonstration*>(label->window()) == nullptr) return nullptr;
  return new QAccessibleWidget(label, QAccessible::Notification);
}

bool installer_raison() {
  QAccessible::installFactory(fabrique_raison);
  return true;
}

const bool panneau_installe = voir_comme_fenetre("PanneauDemonstration");
const bool raison_installee = installer_raison();

// The reason's type at its first size, in points: readable from the back
// of a classroom once projected; Qt's scale factor enlarges it with the
// rest.
constexpr int points_raison = 16;
constexpr double agrandissement_max = 3.0;
constexpr double pas_agrandissement = 1.25;
// Room left between the panel and the window it must not cover.
constexpr int ecart_fenetre = 8;

QPushButton* bouton_panneau(QWidget* parent, const char* nom, const QString& texte,
                            const QString& description) {
  auto* b = new QPushButton(texte, parent);
  b->setObjectName(QString::fromLatin1(nom));
  b->setAccessibleDescription(description);
  b->setAutoDefault(false);
  return b;
}

// The title and the reason as spoken sentences: each line of the reason
// ends as a sentence does (a value on a line of its own, « Valeur : 0F9 »,
// is followed by a pause, not run into the next words).
QString en_phrases(const QString& titre, const QString& raison) {
  QStringList phrases;
  for (const QString& ligne : (titre + QLatin1Char('\n') + raison).split(QLatin1Char('\n'))) {
    QString phrase = ligne.trimmed();
    if (phrase.isEmpty()) continue;
    if (!QStringLiteral(".!?:;»").contains(phrase.back())) phrase += QLatin1Char('.');
    phrases << phrase;
  }
  return phrases.join(QLatin1Char(' '));
}

}  // namespace

PanneauDemonstration::PanneauDemonstration(Contexte& contexte, FenetrePrincipale& principale,
                                           FenetresOuvertes& fenetres)
    : QFrame(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint),
      principale_(principale),
      demonstration_(contexte, principale, fenetres) {
  setObjectName(QStringLiteral("demonstration"));
  setWindowTitle(QStringLiteral("Démonstration"));
  setAccessibleName(QStringLiteral("Démonstration"));
  // Its keys are the application's while it runs: showing it leaves the
  // keyboard where it was.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFont(police_dialogue());
  creer();
  appliquer_taille();
  pause_avant_de_dire_ = new QTimer(this);
  pause_avant_de_dire_->setSingleShot(true);
  pause_avant_de_dire_->setInterval(100);
  connect(pause_avant_de_dire_, &QTimer::timeout, this, &PanneauDemonstration::dire_la_raison);
}

PanneauDemonstration::~PanneauDemonstration() {
  if (en_cours_) qApp->removeEventFilter(this);
}

void PanneauDemonstration::creer() {
  auto* colonne = new QVBoxLayout(this);
  etape_ = new QLabel(this);
  etape_->setObjectName(QStringLiteral("etape"));
  titre_ = new QLabel(this);
  titre_->setObjectName(QStringLiteral("champ"));
  titre_->setWordWrap(true);
  raison_ = new QLabel(this);
  raison_->setObjectName(QStringLiteral("raison"));
  raison_->setTextFormat(Qt::PlainText);
  raison_->setWordWrap(true);
  raison_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  raison_->setAccessibleDescription(QStringLiteral("Raison de l'étape"));
  titre_->setTextFormat(Qt::PlainText);
  colonne->addWidget(etape_);
  colonne->addWidget(titre_);
  colonne->addWidget(raison_, 1);

  auto* boutons = new QHBoxLayout;
  precedent_ = bouton_panneau(this, "precedent", QStringLiteral("Précédent"),
                              QStringLiteral("Revient une étape en arrière (flèche gauche)"));
  suivant_ =
      bouton_panneau(this, "suivant", QStringLiteral("Suivant"),
                     QStringLiteral("Joue l'étape suivante (flèche droite, Espace, Entrée)"));
  recommencer_ = bouton_panneau(this, "recommencer", QStringLiteral("Recommencer"),
                                QStringLiteral("Reprend l'exercice à son début (Début)"));
  arreter_ = bouton_panneau(this, "arreter", QStringLiteral("Arrêter"),
                            QStringLiteral("Arrête la démonstration (Echap)"));
  plus_grand_ = bouton_panneau(this, "plus_grand", QStringLiteral("plus grand"),
                               QStringLiteral("Agrandit le texte (+)"));
  plus_petit_ = bouton_panneau(this, "plus_petit", QStringLiteral("plus petit"),
                               QStringLiteral("Réduit le texte (-)"));
  for (QPushButton* b : {precedent_, suivant_, recommencer_, arreter_, plus_petit_, plus_grand_}) {
    boutons->addWidget(b);
  }
  colonne->addLayout(boutons);

  connect(precedent_, &QPushButton::clicked, this, &PanneauDemonstration::precedent);
  connect(suivant_, &QPushButton::clicked, this, &PanneauDemonstration::suivant);
  connect(recommencer_, &QPushButton::clicked, this, &PanneauDemonstration::recommencer);
  connect(arreter_, &QPushButton::clicked, this, &PanneauDemonstration::arreter);
  connect(plus_grand_, &QPushButton::clicked, this, &PanneauDemonstration::plus_grand);
  connect(plus_petit_, &QPushButton::clicked, this, &PanneauDemonstration::plus_petit);
}

bool PanneauDemonstration::commencer() {
  if (!en_cours_) qApp->installEventFilter(this);
  en_cours_ = true;
  if (!demonstration_.commencer()) {
    arreter();
    return false;
  }
  show();
  montrer_pas();
  // Once the desktop has framed it, its place again, frame included.
  QTimer::singleShot(100, this, [this] {
    if (en_cours_) placer();
  });
  return true;
}

void PanneauDemonstration::arreter() {
  if (en_cours_) qApp->removeEventFilter(this);
  en_cours_ = false;
  pause_avant_de_dire_->stop();  // stopped, it says nothing more
  hide();
}

void PanneauDemonstration::suivant() {
  if (!en_cours_) return;
  demonstration_.suivant();
  montrer_pas();
}

void PanneauDemonstration::precedent() {
  if (!en_cours_) return;
  demonstration_.precedent();
  montrer_pas();
}

void PanneauDemonstration::recommencer() {
  if (!en_cours_) return;
  demonstration_.recommencer();
  montrer_pas();
}

void PanneauDemonstration::plus_grand() {
  agrandissement_ = std::min(agrandissement_max, agrandissement_ * pas_agrandissement);
  appliquer_taille();
  placer();
}

void PanneauDemonstration::plus_petit() {
  agrandissement_ = std::max(1.0, agrandissement_ / pas_agrandissement);
  appliquer_taille();
  placer();
}

QString PanneauDemonstration::raison() const {
  return raison_->text();
}

void PanneauDemonstration::appliquer_taille() {
  QFont grande = police_dialogue();
  grande.setPointSizeF(points_raison * agrandissement_);
  raison_->setFont(grande);
  QFont moyenne = grande;
  moyenne.setPointSizeF(points_raison * agrandissement_ * 0.75);
  moyenne.setBold(true);
  titre_->setFont(moyenne);
  moyenne.setBold(false);
  etape_->setFont(moyenne);
  plus_grand_->setEnabled(agrandissement_ < agrandissement_max);
  plus_petit_->setEnabled(agrandissement_ > 1.0);
  // About forty characters a line of the reason's type.
  raison_->setMinimumWidth(QFontMetrics(grande).averageCharWidth() * 40);
  adjustSize();
}

void PanneauDemonstration::montrer_pas() {
  const Demonstration& d = demonstration_;
  const std::size_t n = d.joues();
  etape_->setText(QStringLiteral("Démonstration : étape %1 / %2").arg(n).arg(d.nombre()));
  QString titre;
  QString raison;
  if (n == 0) {
    titre = d.question();
    raison = QStringLiteral(
        "La fenêtre de l'hôte source est ouverte. « Suivant » (flèche droite) joue la première "
        "étape.");
  } else {
    const Demonstration::Pas& pas = d.pas()[n - 1];
    titre = pas.titre;
    raison = pas.raison;
    if (d.fini()) raison += QStringLiteral("\n\nFin de la démonstration : 0 erreur.");
  }
  titre_->setText(titre);
  ecrire_et_annoncer(raison_, raison);
  const QString a_dire = en_phrases(titre, raison);
  raison_->setAccessibleName(a_dire);
  annoncer_apparition(raison_);
  precedent_->setEnabled(n > 0);
  recommencer_->setEnabled(n > 0);
  suivant_->setEnabled(!d.fini());
  adjustSize();
  placer();
  suivre_la_station();
  raise();
  // Said after a pause, so that it comes after what the window that opens
  // says of itself.
  a_dire_ = a_dire;
  pause_avant_de_dire_->start();
}

void PanneauDemonstration::dire_la_raison() {
  // Said in the window the keyboard is in: a screen reader speaks what the
  // active window announces, not a panel that never takes the focus. That
  // is the station being played (shown modally, the keyboard can be
  // nowhere else), whether or not the system has made it the active window
  // yet (a slow computer takes longer than the pause); else the active
  // window, else the main one.
  QWidget* ou = demonstration_.fenetre_en_cours();
  if (ou == nullptr || !ou->isVisible()) ou = QApplication::activeWindow();
  annoncer(ou != nullptr ? ou : static_cast<QWidget*>(&principale_), a_dire_);
}

void PanneauDemonstration::suivre_la_station() {
  // The station windows are shown modally while an exercise runs, and a
  // modal window blocks every window but its own: the panel belongs to the
  // window being played (its transient), so that its buttons stay usable
  // with the mouse.
  QWidget* station = demonstration_.fenetre_en_cours();
  QWidget* proprietaire = station != nullptr ? station : static_cast<QWidget*>(&principale_);
  if (windowHandle() != nullptr && proprietaire->windowHandle() != nullptr)
    windowHandle()->setTransientParent(proprietaire->windowHandle());
}

void PanneauDemonstration::placer() {
  QScreen* ecran = screen();
  if (ecran == nullptr) return;
  const QRect disponible = ecran->availableGeometry();
  // The wrapped reason's height at the panel's width.
  QSize taille = sizeHint().expandedTo(minimumSizeHint()).expandedTo(minimumSize());
  if (hasHeightForWidth())
    taille.setHeight(std::max(taille.height(), heightForWidth(taille.width())));
  // The desktop's frame around it (known once it has been shown).
  const QRect cadre = frameGeometry();
  const QRect interieur = geometry();
  const QMargins bords(interieur.left() - cadre.left(), interieur.top() - cadre.top(),
                       cadre.right() - interieur.right(), cadre.bottom() - interieur.bottom());
  taille = taille.grownBy(bords).boundedTo(disponible.size());
  const int l = taille.width();
  const int h = taille.height();
  QWidget* station = demonstration_.fenetre_en_cours();
  const QRect evite = station != nullptr ? station->frameGeometry() : QRect();
  const QRect champ = demonstration_.champ_en_cours().value_or(evite).marginsAdded(
      QMargins(ecart_fenetre, ecart_fenetre, ecart_fenetre, ecart_fenetre));
  const QRect schema = principale_.frameGeometry();

  // Places beside the station window (below, above, right, left), then the
  // corners and the middles of the screen's edges.
  std::vector<QPoint> coins;
  if (!evite.isNull()) {
    for (const int y : {evite.bottom() + 1 + ecart_fenetre, evite.top() - ecart_fenetre - h}) {
      for (const int x : {evite.left(), evite.center().x() - l / 2, disponible.left(),
                          disponible.right() + 1 - l})
        coins.emplace_back(x, y);
    }
    for (const int x : {evite.right() + 1 + ecart_fenetre, evite.left() - ecart_fenetre - l}) {
      for (const int y : {evite.top(), disponible.top(), disponible.bottom() + 1 - h})
        coins.emplace_back(x, y);
    }
  }
  for (const int y : {disponible.bottom() + 1 - h, disponible.top()}) {
    for (const int x :
         {disponible.right() + 1 - l, disponible.left(), disponible.center().x() - l / 2})
      coins.emplace_back(x, y);
  }
  std::vector<QRect> places;
  for (const QPoint& coin : coins) {
    const QRect p(coin, taille);
    if (disponible.contains(p)) places.push_back(p);
  }
  // Clear of the station window and of the main window's diagram, or at
  // least of the station window, or at least of the field being filled.
  const auto premiere = [&](auto&& convient) -> std::optional<QRect> {
    const auto trouvee = std::find_if(places.begin(), places.end(), convient);
    if (trouvee == places.end()) return std::nullopt;
    return *trouvee;
  };
  std::optional<QRect> place =
      premiere([&](const QRect& r) { return !r.intersects(evite) && !r.intersects(schema); });
  if (!place) place = premiere([&](const QRect& r) { return !r.intersects(evite); });
  if (!place) place = premiere([&](const QRect& r) { return !r.intersects(champ); });
  if (!place) {
    // Still over it: the panel narrowed to the widest strip of the screen
    // beside the field.
    const int gauche = champ.left() - disponible.left() - ecart_fenetre;
    const int droite = disponible.right() - champ.right() - ecart_fenetre;
    const int dessus = champ.top() - disponible.top() - ecart_fenetre;
    const int dessous = disponible.bottom() - champ.bottom() - ecart_fenetre;
    const int plus_haut = std::max(dessus, dessous);
    if (plus_haut * disponible.width() >= std::max(gauche, droite) * disponible.height()) {
      place = dessous >= dessus
                  ? QRect(disponible.left(), disponible.bottom() + 1 - dessous, disponible.width(),
                          dessous)
                  : QRect(disponible.left(), disponible.top(), disponible.width(), dessus);
    } else {
      place = droite >= gauche
                  ? QRect(disponible.right() + 1 - droite, disponible.top(), droite,
                          disponible.height())
                  : QRect(disponible.left(), disponible.top(), gauche, disponible.height());
    }
  }
  setGeometry(place->marginsRemoved(bords));
}

bool PanneauDemonstration::eventFilter(QObject* objet, QEvent* evenement) {
  if (!en_cours_ || evenement->type() != QEvent::KeyPress) return false;
  auto* touche = static_cast<QKeyEvent*>(evenement);
  // The control the key is for (a key comes to the window first).
  QWidget* cible =
      objet->isWidgetType() ? static_cast<QWidget*>(objet) : QApplication::focusWidget();
  // A message box and the menus keep their keys.
  if (cible != nullptr &&
      (qobject_cast<QMessageBox*>(cible->window()) != nullptr ||
       qobject_cast<QMenuBar*>(cible) != nullptr || qobject_cast<QMenu*>(cible) != nullptr))
    return false;
  if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr) return false;
  const bool ici = cible != nullptr && cible->window() == this;
  switch (touche->key()) {
    case Qt::Key_Right:
      suivant();
      return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // On the panel's own buttons they press the button.
      if (ici) return false;
      suivant();
      return true;
    case Qt::Key_Left:
      precedent();
      return true;
    case Qt::Key_Home:
      recommencer();
      return true;
    case Qt::Key_Escape:
      arreter();
      return true;
    case Qt::Key_Plus:
      plus_grand();
      return true;
    case Qt::Key_Minus:
      plus_petit();
      return true;
    default:
      return false;
  }
}

void PanneauDemonstration::closeEvent(QCloseEvent* evenement) {
  arreter();
  evenement->accept();
}
