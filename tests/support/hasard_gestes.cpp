// The random student's gestures: what a person can reach, and one gesture
// of each kind on it, chosen at random.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "support/gestes.h"
#include "support/hasard.h"
#include "support/hasard_commun.h"
#include "ui/grille.h"
#include "ui/hosts/console.h"
#include "ui/main/fenetre_principale.h"
#include "ui/routers/fenetre_routeur.h"

using eleve_hasard::chemin;
using eleve_hasard::hauteur_image;
using eleve_hasard::largeur_image;
using eleve_hasard::nom;
using eleve_hasard::regions;

// --- What a person can reach --------------------------------------------------

std::vector<QWidget*> EleveHasard::fenetres_atteignables() const {
  // An application-modal window blocks every other; the last one shown is
  // on top and blocks the earlier ones too.
  if (QWidget* modale = QApplication::activeModalWidget()) return {modale};
  // With no modal window, every visible window of the application is reachable.
  std::vector<QWidget*> fenetres;
  for (QWidget* fenetre : essai_.application().fenetres()) {
    if (fenetre->isVisible()) fenetres.push_back(fenetre);
  }
  return fenetres;
}

// A control counts as reachable only when it is visible, enabled and in a window that is itself
// reachable. A button behind a modal box is therefore out of reach.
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
  // Cleared before each gesture, so that verifier_comptes only judges a Réception press made
  // during this one.
  reception_hote_ = 0;
  QString fait = geste();
  // "Show" opened its popup menu (by the mouse or a key): the student
  // chooses its item or leaves it.
  for (int r = 1; r <= 2; ++r) {
    FenetreRouteur* fenetre = essai_.application().routeur(r);
    if (fenetre->menu_show()->isVisible()) fait += apres_show(fenetre);
  }
  return fait;
}

QString EleveHasard::geste() {
  // With probability part_juste_ the right move is tried first. When it finds none while an
  // exercise runs and is not yet received, impasse_ is raised and verifier reports it.
  if (pile(part_juste_)) {
    const QString juste = coup_juste();
    if (!juste.isEmpty()) return juste;
    // While an exercise runs there is always a next step.
    impasse_ = commence_ && !recu_;
  }
  // Weighted kinds of gesture; one that finds nothing to act on gives way
  // to another.
  struct Genre {
    // Relative weight out of a total of 52: buttons and the two grid kinds get 10 each, the
    // diagram 6.
    int poids;
    // Null for the grid kinds, whose gesture takes a bool and so does not fit this pointer type.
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
  // Up to 20 draws. If no kind finds anything to act on, the gesture is empty.
  for (int essai = 0; essai < 20; ++essai) {
    // Weights are subtracted until the draw falls inside one. For a draw of 14: 14−3=11, 11−3=8,
    // 8−6=2, and 2 is below 10, so k=3, a single click on a grid.
    int tirage = hasard(total);
    std::size_t k = 0;
    while (tirage >= genres[k].poids) tirage -= genres[k++].poids;
    QString fait;
    // Slots 3 and 4 have no method pointer and go to geste_grille, 4 being the double click.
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
  // Four outcomes: 0 and 1 pick Nouveau, which makes it twice as likely as À propos (2) or Quitter
  // (3).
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
      // A queued "no" answers the quit confirmation so the run goes on. verifier_fenetres reports
      // an answer that no confirmation used.
      essai_.dialogues.reponses.push_back(false);
      essai_.cliquer_menu("Quitter1");
      return QStringLiteral("menu Quitter, réponse Non");
  }
}

QString EleveHasard::geste_schema() {
  if (!principale_atteignable()) return {};
  QPoint point;
  // 60% of presses land inside one of the six stations' regions, the rest anywhere in the image.
  if (pile(0.6)) {
    const Region& r = regions[static_cast<std::size_t>(hasard(6))];
    // The bounds are inclusive. For x1=10 and x2=20, hasard(11) gives an x from 10 to 20.
    point = QPoint(r.x1 + hasard(r.x2 - r.x1 + 1), r.y1 + hasard(r.y2 - r.y1 + 1));
  } else {
    point = QPoint(hasard(largeur_image), hasard(hauteur_image));
  }
  // The button does not matter.
  const Qt::MouseButton bouton = pile(0.8) ? Qt::LeftButton : Qt::RightButton;
  // Press and release are sent separately to the widget named Image.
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
  // Any cell may be chosen, fixed columns included, to check that stray clicks are harmless.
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
  // The bound is kept at 1 or more so a draw is always possible.
  const int ligne = hasard(std::max(1, console->document()->blockCount()));
  const QString texte = console->document()->findBlockByNumber(ligne).text();
  QPoint point;
  QString ou;
  // 80% of the time a character of a non-empty line is aimed at; otherwise a random point of the
  // viewport, blank space included.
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
  // The log text is built before the click, which may close or change the button's window.
  const QString fait = QStringLiteral("bouton ") + chemin(bouton);
  QTest::mouseClick(bouton, Qt::LeftButton, {}, bouton->rect().center());
  return fait;
}

QString EleveHasard::apres_show(QWidget* fenetre) {
  auto* menu = controle<QMenu>(fenetre, "PopupMenuShow");
  // The popup may already have closed by the time this runs; that is logged rather than acted on.
  if (!menu->isVisible()) return QStringLiteral(", pas de menu");
  // 60% choose Show Interfaces; the others leave the menu by Escape.
  if (pile(0.6)) {
    QAction* action = controle<QAction>(fenetre, "ShowInterfaces");
    action->trigger();
    // Triggering the action does not close the popup, so it is hidden here.
    menu->hide();
    return QStringLiteral(", Show Interfaces");
  }
  QTest::keyClick(menu, Qt::Key_Escape);
  // If Escape did not close the menu, it is hidden so that no popup stays open for the next
  // gesture.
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
  // The key goes to the focused widget, or to the window itself when nothing there has focus or
  // the focused widget is hidden or disabled.
  QWidget* cible = fenetre->focusWidget() != nullptr ? fenetre->focusWidget() : fenetre;
  if (!cible->isVisible() || !cible->isEnabled()) cible = fenetre;
  const auto& touche = touches[static_cast<std::size_t>(hasard(static_cast<int>(touches.size())))];
  QTest::keyClick(cible, touche.first);
  return QStringLiteral("touche %1 sur %2").arg(QString::fromUtf8(touche.second), chemin(cible));
}

QString EleveHasard::geste_fermer() {
  const auto fenetres = fenetres_atteignables();
  QWidget* fenetre = fenetres[static_cast<std::size_t>(hasard(static_cast<int>(fenetres.size())))];
  // Closing the main window asks for confirmation, and the queued "no" keeps it open.
  if (fenetre == &essai_.principale()) essai_.dialogues.reponses.push_back(false);
  fenetre->close();
  return QStringLiteral("fermer ") + nom(fenetre);
}
