/*
 * A read-only text grid built on QTableWidget, in which Qt never edits or selects anything. The
 * class keeps its own current cell in colonne_courante_ and ligne_courante_, and a custom delegate
 * paints that cell from those fields. Every change of the current cell goes through
 * rendre_courante, which repaints the viewport and tells screen readers about the move. Mouse
 * presses, the keys and accessibility actions (actionner) all end in the clic and doubleClic
 * signals. Palette helpers darken disabled greys until they reach a 4.5:1 contrast, and the sizing
 * routines fix the widget to exactly the total size of its cells.
 */
#include "grille.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

#include "ui/annonce.h"
#include "ui/grille_accessible.h"

namespace {

// Relative luminance and contrast ratio of two colours, as the
// accessibility guidelines measure them.
double luminance(const QColor& c) {
  // Linearises one sRGB channel given in 0..1: below 0.03928 it is a straight line, above it the
  // 2.4 power curve; e.g. 0.5 gives (0.555 / 1.055)^2.4 ≈ 0.214.
  const auto canal = [](double v) {
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  // The weights sum to 1, so white gives 1 and black gives 0.
  return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

}  // namespace

// The lighter luminance always goes on top, so the ratio is at least 1 whatever the argument
// order; white on black gives (1 + 0.05) / (0 + 0.05) = 21.
double contraste(const QColor& a, const QColor& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// The palest grey that still reads at 4.5:1 or more on `fond` once drawn:
// an antialiased stroke seldom covers a whole pixel (unhinted glyphs, as
// Windows' font engines may draw them), so its darkest pixel is a shade
// paler than the colour asked for; the grey keeps a margin for that.
QColor gris_lisible(const QColor& fond, const QColor& gris) {
  // The target is 4.725, the 4.5 threshold plus the 5% margin described above.
  constexpr double vise = 4.5 * 1.05;
  // Each pass of the loop below calls darker(110), which divides the value by 1.1, until the
  // target is met or the lightness reaches 0; the lightness test guarantees the loop ends.
  QColor c = gris;
  while (contraste(c, fond) < vise && c.lightness() > 0) c = c.darker(110);
  // Black is the fallback when the loop stopped at lightness 0 still short of the target.
  if (contraste(c, fond) < vise) c = Qt::black;
  return c;
}

// Disabled texts of the grid: the style's pale grey on grey is made dark
// enough to read (cells, headers, current cell).
void rendre_lisible_desactive(QWidget* grille) {
  // Works on a copy of the palette and writes it back at the end; only the Disabled group changes,
  // so enabled colours stay as the style gives them.
  QPalette p = grille->palette();
  const auto d = QPalette::Disabled;
  // Cell text is measured against Base, the background of ordinary cells.
  p.setColor(d, QPalette::Text,
             gris_lisible(p.color(d, QPalette::Base), p.color(d, QPalette::Text)));
  // Header text is measured against Button, the colour the delegate fills fixed cells with.
  p.setColor(d, QPalette::ButtonText,
             gris_lisible(p.color(d, QPalette::Button), p.color(d, QPalette::ButtonText)));
  // For the current cell the background is darkened instead of the text: HighlightedText stays as
  // the style gives it, the plain 4.5 target is used without margin, and the loop also stops at
  // lightness 0.
  QColor surligne = p.color(d, QPalette::Highlight);
  while (contraste(p.color(d, QPalette::HighlightedText), surligne) < 4.5 &&
         surligne.lightness() > 0) {
    surligne = surligne.darker(110);
  }
  p.setColor(d, QPalette::Highlight, surligne);
  grille->setPalette(p);
}

// Paints header cells like buttons, the current cell highlighted (always,
// or only while the grid has not the focus), with a focus frame while the
// grid has the focus, and every other cell plainly.
class DelegueGrille final : public QStyledItemDelegate {
 public:
  // The delegate is a QObject child of the grid, so Qt deletes it with the grid; it reads the
  // current cell, focus and flags through grille_ on every paint.
  explicit DelegueGrille(GrilleChaines* grille) : QStyledItemDelegate(grille), grille_(grille) {}

  void paint(QPainter* peintre, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // A copy of the option, filled from the item's data (text, its own background brush), so the
    // caller's option is left untouched.
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    // Qt's selected and focus states are cleared so the style draws no selection or focus
    // rectangle of its own; only this delegate marks the current cell.
    o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    const QPalette& palette = grille_->palette();
    const bool fixe = grille_->est_fixe(index.column(), index.row());
    const bool courante =
        index.column() == grille_->colonne_courante() && index.row() == grille_->ligne_courante();

    const bool active = grille_->isEnabled();
    QColor fond_case;
    QColor texte;
    // Three cases, tested in order: header cell, current cell when it is highlighted, and any
    // other cell.
    if (fixe) {
      fond_case = palette.color(QPalette::Button);
      texte = palette.color(QPalette::ButtonText);
      peintre->fillRect(o.rect, fond_case);
    } else if (courante && (grille_->surligne_toujours() || !grille_->hasFocus())) {
      // The current cell is highlighted when surligne_toujours is set or the grid lacks focus. A
      // disabled grid uses the Disabled highlight that rendre_lisible_desactive darkened.
      fond_case =
          palette.color(active ? QPalette::Active : QPalette::Disabled, QPalette::Highlight);
      texte = palette.color(QPalette::HighlightedText);
      peintre->fillRect(o.rect, fond_case);
      // Clearing the item's own background stops drawControl from painting it back over the
      // highlight fill.
      o.backgroundBrush = Qt::NoBrush;
    } else {
      // Nothing is filled here, because drawControl paints the item's brush; fond_case only feeds
      // the contrast check of a disabled grid.
      fond_case = o.backgroundBrush.style() != Qt::NoBrush ? o.backgroundBrush.color()
                                                           : palette.color(QPalette::Base);
      texte = palette.color(QPalette::Text);
    }
    // A disabled grid stays readable on whatever its cells' colour.
    if (!active) texte = gris_lisible(fond_case, texte);
    // The text colour is passed through the option's palette, because drawControl takes it from
    // there.
    o.palette.setColor(QPalette::Text, texte);
    // Drawn from `o` as prepared here: QStyledItemDelegate::paint would
    // read the cell's own background again over the highlight.
    const QWidget* vue = o.widget;
    // Falls back to the application style when the option carries no widget.
    QStyle* style = vue != nullptr ? vue->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, peintre, vue);
    // The frame needs the focus, while the fill above needs surligne_toujours or no focus; with
    // surligne_toujours set and focus held, a cell shows both.
    if (!fixe && courante && grille_->hasFocus()) {
      // The focus mark: a dark frame two pixels wide with a white line
      // inside, seen on any cell colour.
      peintre->save();
      // A 2-pixel pen centred on a rectangle inset by 1 covers the outer two pixels of the cell;
      // the 1-pixel white line at 2.5 sits just inside it.
      peintre->setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      peintre->setBrush(Qt::NoBrush);
      peintre->drawRect(QRectF(o.rect).adjusted(1, 1, -1, -1));
      peintre->setPen(QPen(Qt::white, 1));
      peintre->drawRect(QRectF(o.rect).adjusted(2.5, 2.5, -2.5, -2.5));
      peintre->restore();
    }
  }

 private:
  GrilleChaines* grille_;
};

}  // namespace

// The current cell starts at the first non-header cell. An axis whose fixed count reaches its size
// falls back to 0: with 3 columns all fixed, the column is 0, a header.
GrilleChaines::GrilleChaines(int colonnes, int lignes, int lignes_fixes, int colonnes_fixes,
                             QWidget* parent)
    : QTableWidget(lignes, colonnes, parent),
      lignes_fixes_(lignes_fixes),
      colonnes_fixes_(colonnes_fixes),
      colonne_courante_(colonnes_fixes < colonnes ? colonnes_fixes : 0),
      ligne_courante_(lignes_fixes < lignes ? lignes_fixes : 0) {
  // Header rows and columns are ordinary items painted by the delegate, so Qt's own headers are
  // hidden.
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // With no edit triggers and no selection, Qt neither edits nor selects; the current cell lives
  // only in this class.
  setEditTriggers(NoEditTriggers);
  setSelectionMode(NoSelection);
  // Tab then leaves the grid, because keyPressEvent passes it to QWidget.
  setTabKeyNavigation(false);
  // No scroll bars: ajuster_taille sizes the widget to show every cell.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWordWrap(false);
  setItemDelegate(new DelegueGrille(this));
  // Runs before any definir_fond, which starts from the current palette.
  rendre_lisible_desactive(this);
  // Refers to the static that installs the accessibility factory; the factory itself runs at
  // static initialisation.
  installer_grille_accessible();
  // Every cell gets an item, so case_ finds none missing inside the grid; with ItemIsEnabled
  // alone, items are neither selectable nor editable.
  for (int ligne = 0; ligne < lignes; ++ligne) {
    for (int colonne = 0; colonne < colonnes; ++colonne) {
      auto* cellule = new QTableWidgetItem;
      cellule->setFlags(Qt::ItemIsEnabled);
      setItem(ligne, colonne, cellule);
    }
  }
  // Default size of 100 × 24 pixels per cell, which also fixes the widget's size.
  definir_cellules(100, 24);
}

// Coordinates come as (column, row), the reverse of Qt's item(row, column); outside the grid item
// returns null and qFatal ends the program.
QTableWidgetItem* GrilleChaines::case_(int colonne, int ligne) const {
  QTableWidgetItem* cellule = item(ligne, colonne);
  if (cellule == nullptr) {
    qFatal("GrilleChaines: cell (%d, %d) out of the grid", colonne, ligne);
  }
  return cellule;
}

QString GrilleChaines::texte(int colonne, int ligne) const {
  return case_(colonne, ligne)->text();
}

void GrilleChaines::ecrire(int colonne, int ligne, const QString& texte) {
  case_(colonne, ligne)->setText(texte);
}

// The loops start past the fixed rows and columns, so header labels survive.
void GrilleChaines::vider() {
  for (int ligne = lignes_fixes_; ligne < rowCount(); ++ligne) {
    for (int colonne = colonnes_fixes_; colonne < columnCount(); ++colonne) {
      ecrire(colonne, ligne, QString());
    }
  }
}

// Every column gets the same width, passed on as a list.
void GrilleChaines::definir_cellules(int largeur, int hauteur) {
  QList<int> largeurs;
  for (int colonne = 0; colonne < columnCount(); ++colonne) largeurs << largeur;
  definir_largeurs(largeurs, hauteur);
}

void GrilleChaines::definir_largeurs(const QList<int>& largeurs, int hauteur) {
  // Stops at the shorter of the column count and the list: columns past the list keep their width,
  // and extra entries are ignored.
  for (int colonne = 0; colonne < columnCount() && colonne < largeurs.size(); ++colonne) {
    setColumnWidth(colonne, largeurs[colonne]);
  }
  for (int ligne = 0; ligne < rowCount(); ++ligne) setRowHeight(ligne, hauteur);
  ajuster_taille();
}

// The frame is counted on both sides; e.g. 3 columns of 100 with a 1-pixel frame give 302.
void GrilleChaines::ajuster_taille() {
  int largeur = 2 * frameWidth();
  for (int colonne = 0; colonne < columnCount(); ++colonne) largeur += columnWidth(colonne);
  int hauteur = 2 * frameWidth();
  for (int ligne = 0; ligne < rowCount(); ++ligne) hauteur += rowHeight(ligne);
  setFixedSize(largeur, hauteur);
}

// setColor without a group sets every group, Disabled included; the delegate still darkens
// disabled text cell by cell.
void GrilleChaines::definir_fond(const QColor& fond) {
  QPalette couleurs = palette();
  couleurs.setColor(QPalette::Base, fond);
  couleurs.setColor(QPalette::Text, Qt::black);
  setPalette(couleurs);
  // The highlight is forced on so the current cell shows over the new background whatever the
  // focus.
  surligner_toujours(true);
}

// Repaints because the delegate reads the flag on every paint.
void GrilleChaines::surligner_toujours(bool oui) {
  surligner_toujours_ = oui;
  viewport()->update();
}

// visualRect works in viewport coordinates, and the model index takes (row, column).
QRect GrilleChaines::rectangle(int colonne, int ligne) const {
  return visualRect(model()->index(ligne, colonne));
}

// A press outside the cells or on a header leaves the current cell; mousePressEvent still emits
// clic.
void GrilleChaines::choisir(const QPoint& position) {
  const QModelIndex index = indexAt(position);
  if (!index.isValid() || est_fixe(index.column(), index.row())) return;
  rendre_courante(index.column(), index.row());
}

// A header cell still reports a click, but it never becomes current.
void GrilleChaines::actionner(int colonne, int ligne, bool double_clic) {
  if (!est_fixe(colonne, ligne)) rendre_courante(colonne, ligne);
  emit clic();
  if (double_clic) emit doubleClic();
}

// The viewport always repaints; screen readers hear only an actual change, so a repeated click
// says nothing.
void GrilleChaines::rendre_courante(int colonne, int ligne) {
  const bool change = colonne != colonne_courante_ || ligne != ligne_courante_;
  colonne_courante_ = colonne;
  ligne_courante_ = ligne;
  viewport()->update();
  if (change) annoncer_courante();
}

void GrilleChaines::annoncer_courante() {
  // Nothing to do when no assistive technology is listening.
  if (!QAccessible::isActive()) return;
  // The child index is row-major over every cell, headers included.
  const int enfant = index_accessible(this, colonne_courante_, ligne_courante_);
  // The Focus event is sent only while the grid holds the focus; the Selection event is sent
  // either way, matching CaseAccessible::state.
  if (hasFocus()) {
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(enfant);
    QAccessible::updateAccessibility(&focus);
  }
  QAccessibleEvent selection(this, QAccessible::Selection);
  selection.setChild(enfant);
  QAccessible::updateAccessibility(&selection);
}

// Returns false when there is no ordinary cell; e.g. 2 rows with 2 fixed give a first row of 2 and
// a last row of 1.
bool GrilleChaines::deplacer(int touche, Qt::KeyboardModifiers modificateurs) {
  const int premiere_colonne = colonnes_fixes_;
  const int derniere_colonne = columnCount() - 1;
  const int premiere_ligne = lignes_fixes_;
  const int derniere_ligne = rowCount() - 1;
  if (premiere_colonne > derniere_colonne || premiere_ligne > derniere_ligne) return false;
  int colonne = colonne_courante_;
  int ligne = ligne_courante_;
  // Ctrl matters only for Home and End, which then also jump to the first or last row.
  const bool controle = modificateurs.testFlag(Qt::ControlModifier);
  switch (touche) {
    case Qt::Key_Left:
      --colonne;
      break;
    case Qt::Key_Right:
      ++colonne;
      break;
    case Qt::Key_Up:
      --ligne;
      break;
    case Qt::Key_Down:
      ++ligne;
      break;
    case Qt::Key_Home:
      colonne = premiere_colonne;
      if (controle) ligne = premiere_ligne;
      break;
    case Qt::Key_End:
      colonne = derniere_colonne;
      if (controle) ligne = derniere_ligne;
      break;
    case Qt::Key_PageUp:
      ligne = premiere_ligne;
      break;
    case Qt::Key_PageDown:
      ligne = derniere_ligne;
      break;
    default:
      return false;
  }
  // Clamping keeps moves inside the ordinary cells. Left on the first data column goes to a
  // header, then is clamped back, so nothing moves and false is returned; a current cell left on a
  // header by the constructor moves into the data.
  colonne = std::clamp(colonne, premiere_colonne, derniere_colonne);
  ligne = std::clamp(ligne, premiere_ligne, derniere_ligne);
  // An unchanged cell returns false, so keyPressEvent emits no clic.
  if (colonne == colonne_courante_ && ligne == ligne_courante_) return false;
  rendre_courante(colonne, ligne);
  return true;
}

void GrilleChaines::mousePressEvent(QMouseEvent* evenement) {
  // The focus is taken before the cell changes, so hasFocus is already true when annoncer_courante
  // runs.
  setFocus(Qt::MouseFocusReason);
  choisir(evenement->position().toPoint());
  // The click is reported even on a header or outside the cells.
  emit clic();
  evenement->accept();
}

// Accepted without calling the base class, so QTableWidget's release handling never runs.
void GrilleChaines::mouseReleaseEvent(QMouseEvent* evenement) {
  evenement->accept();
}

// Accepted without calling the base class, so dragging starts no selection or autoscroll.
void GrilleChaines::mouseMoveEvent(QMouseEvent* evenement) {
  evenement->accept();
}

// Qt sends a press before a double click, so clic was already emitted; this adds doubleClic. The
// focus was taken by that press.
void GrilleChaines::mouseDoubleClickEvent(QMouseEvent* evenement) {
  choisir(evenement->position().toPoint());
  emit doubleClic();
  evenement->accept();
}

void GrilleChaines::keyPressEvent(QKeyEvent* evenement) {
  // The keys do what the mouse does on the current cell; Tab, Escape and
  // the others go on to the window.
  const int touche = evenement->key();
  switch (touche) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      evenement->accept();
      // A move that changes nothing emits no clic.
      if (deplacer(touche, evenement->modifiers())) emit clic();
      return;
    case Qt::Key_Space:
      evenement->accept();
      // Auto-repeat is ignored, so holding Space gives one clic.
      if (!evenement->isAutoRepeat()) emit clic();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      evenement->accept();
      if (!evenement->isAutoRepeat()) emit doubleClic();
      return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
      // QWidget's handler ignores the key, so it propagates to the parent window rather than to
      // QTableWidget's navigation.
      QWidget::keyPressEvent(evenement);
      return;
    default:
      // Typing never changes a cell; a screen reader's user is told so,
      // once, instead of hearing nothing.
      if (evenement->text().isEmpty() || evenement->modifiers() & Qt::ControlModifier) {
        // Keys without text, or with Ctrl, go the same way as Tab, so window shortcuts keep
        // working.
        QWidget::keyPressEvent(evenement);
      } else {
        evenement->accept();
        // Answered once for the grid's whole life, and only for a printable character.
        if (!frappe_dite_ && evenement->text().at(0).isPrint()) {
          frappe_dite_ = true;
          annoncer(this, QStringLiteral("Rien ne se tape dans cette grille : les valeurs se "
                                        "copient, avec Entrée sur la valeur à copier"));
        }
      }
  }
}

// Repaints because both the highlight and the frame depend on the focus.
void GrilleChaines::focusInEvent(QFocusEvent* evenement) {
  QTableWidget::focusInEvent(evenement);
  viewport()->update();
  // Qt tells screen readers that the grid has the focus once this handler
  // has returned; the current cell is told after it, or the grid's own news
  // would cover it.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // The focus is checked again, because it may have left before the queued call runs.
        if (hasFocus()) annoncer_courante();
      },
      Qt::QueuedConnection);
}

// Repaints so the highlight returns and the frame goes.
void GrilleChaines::focusOutEvent(QFocusEvent* evenement) {
  QTableWidget::focusOutEvent(evenement);
  viewport()->update();
}

void GrilleChaines::changeEvent(QEvent* evenement) {
  QTableWidget::changeEvent(evenement);
  // A disabled grid uses other colours, so it repaints on an enabled change.
  if (evenement->type() == QEvent::EnabledChange) viewport()->update();
}

// Always returns the current index, so QAbstractItemView's own key navigation never moves;
// keyPressEvent handles the keys.
QModelIndex GrilleChaines::moveCursor(CursorAction, Qt::KeyboardModifiers) {
  return currentIndex();
}
