#include "grille.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Paints header cells like buttons, the current cell highlighted (always,
// or only while the grid has not the focus, where a focus frame marks it),
// and every other cell plainly.
class DelegueGrille final : public QStyledItemDelegate {
 public:
  explicit DelegueGrille(GrilleChaines* grille) : QStyledItemDelegate(grille), grille_(grille) {}

  void paint(QPainter* peintre, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    const QPalette& palette = grille_->palette();
    const bool fixe = grille_->est_fixe(index.column(), index.row());
    const bool courante =
        index.column() == grille_->colonne_courante() && index.row() == grille_->ligne_courante();

    if (fixe) {
      peintre->fillRect(o.rect, palette.color(QPalette::Button));
      o.palette.setColor(QPalette::Text, palette.color(QPalette::ButtonText));
    } else if (courante && (grille_->surligne_toujours() || !grille_->hasFocus())) {
      peintre->fillRect(o.rect,
                        palette.color(grille_->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                      QPalette::Highlight));
      o.palette.setColor(QPalette::Text, palette.color(QPalette::HighlightedText));
      o.backgroundBrush = Qt::NoBrush;
    }
    // Drawn from `o` as prepared here: QStyledItemDelegate::paint would
    // read the cell's own background again over the highlight.
    const QWidget* vue = o.widget;
    QStyle* style = vue != nullptr ? vue->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, peintre, vue);
    if (!fixe && courante && grille_->hasFocus()) {
      peintre->save();
      QPen pointille(palette.color(QPalette::Text), 1, Qt::DotLine);
      peintre->setPen(pointille);
      peintre->drawRect(o.rect.adjusted(1, 1, -2, -2));
      peintre->restore();
    }
  }

 private:
  GrilleChaines* grille_;
};

}  // namespace

GrilleChaines::GrilleChaines(int colonnes, int lignes, int lignes_fixes, int colonnes_fixes,
                             QWidget* parent)
    : QTableWidget(lignes, colonnes, parent),
      lignes_fixes_(lignes_fixes),
      colonnes_fixes_(colonnes_fixes),
      colonne_courante_(colonnes_fixes < colonnes ? colonnes_fixes : 0),
      ligne_courante_(lignes_fixes < lignes ? lignes_fixes : 0) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setEditTriggers(NoEditTriggers);
  setSelectionMode(NoSelection);
  setTabKeyNavigation(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWordWrap(false);
  setItemDelegate(new DelegueGrille(this));
  for (int ligne = 0; ligne < lignes; ++ligne) {
    for (int colonne = 0; colonne < colonnes; ++colonne) {
      auto* cellule = new QTableWidgetItem;
      cellule->setFlags(Qt::ItemIsEnabled);
      setItem(ligne, colonne, cellule);
    }
  }
  definir_cellules(100, 24);
}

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

void GrilleChaines::vider() {
  for (int ligne = lignes_fixes_; ligne < rowCount(); ++ligne) {
    for (int colonne = colonnes_fixes_; colonne < columnCount(); ++colonne) {
      ecrire(colonne, ligne, QString());
    }
  }
}

void GrilleChaines::definir_cellules(int largeur, int hauteur) {
  QList<int> largeurs;
  for (int colonne = 0; colonne < columnCount(); ++colonne) largeurs << largeur;
  definir_largeurs(largeurs, hauteur);
}

void GrilleChaines::definir_largeurs(const QList<int>& largeurs, int hauteur) {
  for (int colonne = 0; colonne < columnCount() && colonne < largeurs.size(); ++colonne) {
    setColumnWidth(colonne, largeurs[colonne]);
  }
  for (int ligne = 0; ligne < rowCount(); ++ligne) setRowHeight(ligne, hauteur);
  ajuster_taille();
}

void GrilleChaines::ajuster_taille() {
  int largeur = 2 * frameWidth();
  for (int colonne = 0; colonne < columnCount(); ++colonne) largeur += columnWidth(colonne);
  int hauteur = 2 * frameWidth();
  for (int ligne = 0; ligne < rowCount(); ++ligne) hauteur += rowHeight(ligne);
  setFixedSize(largeur, hauteur);
}

void GrilleChaines::definir_fond(const QColor& fond) {
  QPalette couleurs = palette();
  couleurs.setColor(QPalette::Base, fond);
  couleurs.setColor(QPalette::Text, Qt::black);
  setPalette(couleurs);
  surligner_toujours(true);
}

void GrilleChaines::surligner_toujours(bool oui) {
  surligner_toujours_ = oui;
  viewport()->update();
}

QRect GrilleChaines::rectangle(int colonne, int ligne) const {
  return visualRect(model()->index(ligne, colonne));
}

void GrilleChaines::choisir(const QPoint& position) {
  const QModelIndex index = indexAt(position);
  if (!index.isValid() || est_fixe(index.column(), index.row())) return;
  colonne_courante_ = index.column();
  ligne_courante_ = index.row();
  viewport()->update();
}

void GrilleChaines::mousePressEvent(QMouseEvent* evenement) {
  setFocus(Qt::MouseFocusReason);
  choisir(evenement->position().toPoint());
  emit clic();
  evenement->accept();
}

void GrilleChaines::mouseReleaseEvent(QMouseEvent* evenement) {
  evenement->accept();
}

void GrilleChaines::mouseMoveEvent(QMouseEvent* evenement) {
  evenement->accept();
}

void GrilleChaines::mouseDoubleClickEvent(QMouseEvent* evenement) {
  choisir(evenement->position().toPoint());
  emit doubleClic();
  evenement->accept();
}

void GrilleChaines::keyPressEvent(QKeyEvent* evenement) {
  // Only a click chooses the current cell; keys that would move it are
  // swallowed, the others (Tab between controls) go on.
  switch (evenement->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      QWidget::keyPressEvent(evenement);
      return;
    default:
      evenement->accept();
  }
}

QModelIndex GrilleChaines::moveCursor(CursorAction, Qt::KeyboardModifiers) {
  return currentIndex();
}
