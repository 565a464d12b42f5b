#include "panneau_demonstration.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <vector>

#include "ui/annonce.h"
#include "ui/main/fenetre_principale.h"
#include "ui/police.h"

namespace {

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

}  // namespace

PanneauDemonstration::PanneauDemonstration(Contexte& contexte, FenetrePrincipale& principale,
                                           FenetresOuvertes& fenetres)
    : QFrame(nullptr, Qt::ToolTip | Qt::WindowStaysOnTopHint),
      demonstration_(contexte, principale, fenetres) {
  setObjectName(QStringLiteral("demonstration"));
  setWindowTitle(QStringLiteral("Démonstration"));
  setAccessibleName(QStringLiteral("Démonstration"));
  // The station windows are shown modally while an exercise runs, and a
  // modal window blocks every other window but the tool-tip kind: the
  // panel is of that kind, so its buttons stay usable with the mouse. It
  // has no frame of the desktop's, so it draws its own; it never takes the
  // focus (its keys are the application's while it runs).
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(2);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);
  setForegroundRole(QPalette::WindowText);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFont(police_dialogue());
  creer();
  appliquer_taille();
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
  return true;
}

void PanneauDemonstration::arreter() {
  if (en_cours_) qApp->removeEventFilter(this);
  en_cours_ = false;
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
  raison_->setAccessibleName(titre + QStringLiteral(". ") + raison);
  annoncer_apparition(raison_);
  precedent_->setEnabled(n > 0);
  recommencer_->setEnabled(n > 0);
  suivant_->setEnabled(!d.fini());
  adjustSize();
  placer();
  raise();
}

void PanneauDemonstration::placer() {
  QScreen* ecran = screen();
  if (ecran == nullptr) return;
  const QRect disponible = ecran->availableGeometry();
  QSize taille = sizeHint().expandedTo(minimumSizeHint()).boundedTo(disponible.size());
  QWidget* station = demonstration_.fenetre_en_cours();
  const QRect evite = station != nullptr ? station->frameGeometry() : QRect();
  const std::optional<QRect> champ = demonstration_.champ_en_cours();

  // The free strips around the station window: below, above, right, left.
  std::array<QRect, 4> bandes = {
      QRect(QPoint(disponible.left(), evite.bottom() + ecart_fenetre), disponible.bottomRight()),
      QRect(disponible.topLeft(), QPoint(disponible.right(), evite.top() - ecart_fenetre)),
      QRect(QPoint(evite.right() + ecart_fenetre, disponible.top()), disponible.bottomRight()),
      QRect(disponible.topLeft(), QPoint(evite.left() - ecart_fenetre, disponible.bottom()))};
  if (evite.isNull()) bandes = {disponible, disponible, disponible, disponible};
  const QRect* choisie = nullptr;
  for (const QRect& bande : bandes) {
    if (bande.width() >= taille.width() && bande.height() >= taille.height()) {
      choisie = &bande;
      break;
    }
  }
  QRect place;
  if (choisie != nullptr) {
    place = QRect(QPoint(choisie->center().x() - taille.width() / 2, choisie->top()), taille);
    place.moveLeft(std::clamp(place.left(), choisie->left(), choisie->right() - taille.width()));
  } else {
    // No room beside the window: the panel shares the screen with it, in
    // a corner or at the middle of an edge clear of the field being filled
    // (the first of these clear of the whole window, if one is).
    const QRect cible = champ.value_or(evite);
    const QRect ecran_entier = disponible;
    std::vector<QRect> places;
    for (const bool en_bas : {true, false}) {
      for (const int cote : {1, -1, 0}) {
        QRect p(QPoint(0, 0), taille);
        if (en_bas)
          p.moveBottom(ecran_entier.bottom());
        else
          p.moveTop(ecran_entier.top());
        if (cote > 0)
          p.moveRight(ecran_entier.right());
        else if (cote < 0)
          p.moveLeft(ecran_entier.left());
        else
          p.moveLeft(ecran_entier.center().x() - taille.width() / 2);
        places.push_back(p);
      }
    }
    const auto libre = [&](const QRect& r) { return !r.intersects(evite); };
    const auto hors_du_champ = [&](const QRect& r) { return !r.intersects(cible); };
    auto trouvee = std::find_if(places.begin(), places.end(), libre);
    if (trouvee == places.end())
      trouvee = std::find_if(places.begin(), places.end(), hors_du_champ);
    if (trouvee != places.end()) {
      place = *trouvee;
    } else {
      // Still over it: the panel narrowed beside the field, or below it.
      place = QRect(ecran_entier.topLeft(), taille);
      const int gauche = cible.left() - ecran_entier.left();
      const int droite = ecran_entier.right() - cible.right();
      const int dessous = ecran_entier.bottom() - cible.bottom();
      const int dessus = cible.top() - ecran_entier.top();
      if (std::max(dessous, dessus) * ecran_entier.width() >=
          std::max(gauche, droite) * ecran_entier.height()) {
        if (dessous >= dessus)
          place = QRect(ecran_entier.left(), cible.bottom() + ecart_fenetre, ecran_entier.width(),
                        dessous - ecart_fenetre);
        else
          place = QRect(ecran_entier.left(), ecran_entier.top(), ecran_entier.width(),
                        dessus - ecart_fenetre);
      } else if (droite >= gauche) {
        place = QRect(cible.right() + ecart_fenetre, ecran_entier.top(), droite - ecart_fenetre,
                      ecran_entier.height());
      } else {
        place = QRect(ecran_entier.left(), ecran_entier.top(), gauche - ecart_fenetre,
                      ecran_entier.height());
      }
    }
  }
  // Window frames: the whole frame inside the place.
  const QMargins cadre(
      geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
      frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
  setGeometry(place.marginsRemoved(cadre));
}

bool PanneauDemonstration::eventFilter(QObject* objet, QEvent* evenement) {
  if (!en_cours_ || evenement->type() != QEvent::KeyPress) return false;
  auto* touche = static_cast<QKeyEvent*>(evenement);
  // A message box keeps its keys.
  if (auto* widget = qobject_cast<QWidget*>(objet)) {
    if (qobject_cast<QMessageBox*>(widget->window()) != nullptr) return false;
  } else if (QApplication::activeModalWidget() != nullptr &&
             qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr) {
    return false;
  }
  const bool ici = objet->isWidgetType() && static_cast<QWidget*>(objet)->window() == this;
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
