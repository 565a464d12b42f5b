/*
 * Presents a GrilleChaines to screen readers as a table. A factory registered at static
 * initialisation builds one GrilleAccessible per grid, which creates a CaseAccessible for a cell
 * only when it is first asked for, registers it with QAccessible and caches its id by row-major
 * index. Cell names are built from the header texts at each request, so they follow whatever the
 * grid holds. Child indexes count every cell, while the table interface counts only ordinary
 * cells; cellAt converts between the two. Actions on a cell return through
 * GrilleChaines::actionner, the mouse's path.
 */
#include "grille_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

#include "ui/grille.h"

// Row-major: with 5 columns, cell (2, 3) has index 3 × 5 + 2 = 17.
int index_accessible(const GrilleChaines* grille, int colonne, int ligne) {
  return ligne * grille->columnCount() + colonne;
}

// Header texts of the fixed columns in this row and of the fixed rows in this column; blanks are
// skipped, texts on one side are joined by spaces, and the two sides by a comma. E.g. fixed-column
// texts "A" and "B" with fixed-row text "C" give "A B, C".
QString entetes_case(const GrilleChaines* grille, int colonne, int ligne) {
  QStringList ligne_entetes;
  for (int c = 0; c < grille->colonnes_fixes(); ++c) {
    const QString entete = grille->texte(c, ligne).trimmed();
    if (!entete.isEmpty()) ligne_entetes << entete;
  }
  // The row name is used only when no fixed column of this row has text.
  if (ligne_entetes.isEmpty() && !grille->nom_ligne(ligne).isEmpty()) {
    ligne_entetes << grille->nom_ligne(ligne);
  }
  QStringList colonne_entetes;
  for (int l = 0; l < grille->lignes_fixes(); ++l) {
    const QString entete = grille->texte(colonne, l).trimmed();
    if (!entete.isEmpty()) colonne_entetes << entete;
  }
  QStringList entetes;
  if (!ligne_entetes.isEmpty()) entetes << ligne_entetes.join(u' ');
  if (!colonne_entetes.isEmpty()) entetes << colonne_entetes.join(u' ');
  return entetes.join(QStringLiteral(", "));
}

// A header's text is returned raw. An ordinary cell that is blank says « vide »; a non-blank value
// is kept untrimmed.
QString nom_accessible(const GrilleChaines* grille, int colonne, int ligne) {
  const QString texte = grille->texte(colonne, ligne);
  if (grille->est_fixe(colonne, ligne)) return texte;
  const QString entetes = entetes_case(grille, colonne, ligne);
  const QString valeur = texte.trimmed().isEmpty() ? QStringLiteral("vide") : texte;
  if (entetes.isEmpty()) return valeur;
  return entetes + QStringLiteral(" : ") + valeur;
}

namespace {

class GrilleAccessible;

// One cell. Header cells have the role of headers; the others are cells
// that the current cell makes focused and selected.
class CaseAccessible final : public QAccessibleInterface,
                             public QAccessibleTableCellInterface,
                             public QAccessibleActionInterface {
 public:
  // The grid is held through a QPointer, so isValid turns false once the grid is destroyed.
  CaseAccessible(GrilleChaines* grille, int colonne, int ligne)
      : grille_(grille), colonne_(colonne), ligne_(ligne) {}

  // The coordinates come from GrilleAccessible::child, which passes no negative index.
  bool isValid() const override {
    return grille_ != nullptr && colonne_ < grille_->columnCount() && ligne_ < grille_->rowCount();
  }
  // A cell has no QObject of its own; its window and parent are reached through the table.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return table()->window(); }
  QAccessibleInterface* parent() const override { return table(); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return nom_accessible(grille_, colonne_, ligne_);
    if (t == QAccessible::Value) return grille_->texte(colonne_, ligne_);
    return {};
  }
  // The grid is read-only, so writes are ignored.
  void setText(QAccessible::Text, const QString&) override {}

  // visualRect is in viewport coordinates and screen readers want global ones.
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = grille_->rectangle(colonne_, ligne_);
    return QRect(grille_->viewport()->mapToGlobal(r.topLeft()), r.size());
  }

  // The row test comes first, so a corner cell that is both in a fixed row and a fixed column is a
  // ColumnHeader.
  QAccessible::Role role() const override {
    if (ligne_ < grille_->lignes_fixes()) return QAccessible::ColumnHeader;
    if (colonne_ < grille_->colonnes_fixes()) return QAccessible::RowHeader;
    return QAccessible::Cell;
  }

  QAccessible::State state() const override {
    QAccessible::State etat;
    if (!isValid()) {
      etat.invalid = true;
      return etat;
    }
    if (!grille_->isVisible()) etat.invisible = true;
    if (!grille_->isEnabled()) etat.disabled = true;
    etat.readOnly = true;
    if (!grille_->est_fixe(colonne_, ligne_)) {
      etat.selectable = true;
      etat.focusable = true;
      // The current cell is selected and active even without the focus, and focused only with it,
      // matching annoncer_courante's events.
      if (courante()) {
        etat.selected = true;
        etat.active = true;
        if (grille_->hasFocus()) etat.focused = true;
      }
    }
    return etat;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface) {
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    // Only ordinary cells offer actions, so a header cannot be pressed through accessibility.
    if (type == QAccessible::ActionInterface && isValid() && !grille_->est_fixe(colonne_, ligne_)) {
      return static_cast<QAccessibleActionInterface*>(this);
    }
    return nullptr;
  }

  // Table cell.
  bool isSelected() const override { return courante(); }
  // The fixed-row cells of this column, fetched through the table so the same cached interfaces
  // are returned; a header cell has none.
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    QList<QAccessibleInterface*> entetes;
    if (!isValid() || ligne_ < grille_->lignes_fixes()) return entetes;
    for (int ligne = 0; ligne < grille_->lignes_fixes(); ++ligne)
      entetes << voisine(colonne_, ligne);
    return entetes;
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override {
    QList<QAccessibleInterface*> entetes;
    if (!isValid() || colonne_ < grille_->colonnes_fixes()) return entetes;
    for (int colonne = 0; colonne < grille_->colonnes_fixes(); ++colonne) {
      entetes << voisine(colonne, ligne_);
    }
    return entetes;
  }
  // Indexes among the ordinary cells, as the table counts them; a header
  // cell gives its place along the headers.
  int columnIndex() const override {
    // With 2 fixed columns, column 5 gives 3, while header column 1 stays 1.
    return colonne_ < grille_->colonnes_fixes() ? colonne_ : colonne_ - grille_->colonnes_fixes();
  }
  int rowIndex() const override {
    return ligne_ < grille_->lignes_fixes() ? ligne_ : ligne_ - grille_->lignes_fixes();
  }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override {
    // Returns the interface the factory built for the grid.
    return QAccessible::queryAccessibleInterface(grille_.data());
  }

  // The press of a cell is a click on it, its activation a double click.
  QStringList actionNames() const override { return {pressAction(), QStringLiteral("activate")}; }
  void doAction(const QString& action) override;
  QStringList keyBindingsForAction(const QString& action) const override {
    // Every action other than press reports Return.
    if (action == pressAction()) return {QStringLiteral("Space")};
    return {QStringLiteral("Return")};
  }

 private:
  // A cell is current only while its grid is valid and its coordinates match the grid's current
  // cell.
  bool courante() const {
    return isValid() && colonne_ == grille_->colonne_courante() &&
           ligne_ == grille_->ligne_courante();
  }
  QAccessibleInterface* voisine(int colonne, int ligne) const {
    QAccessibleInterface* t = table();
    return t != nullptr ? t->child(index_accessible(grille_, colonne, ligne)) : nullptr;
  }

  QPointer<GrilleChaines> grille_;
  int colonne_;
  int ligne_;
};

class GrilleAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit GrilleAccessible(GrilleChaines* grille)
      : QAccessibleWidget(grille, QAccessible::Table) {}

  // Cells were registered with QAccessible, so they are unregistered and deleted with the table.
  ~GrilleAccessible() override {
    for (const QAccessible::Id id : std::as_const(cases_))
      QAccessible::deleteAccessibleInterface(id);
  }

  GrilleChaines* grille() const { return static_cast<GrilleChaines*>(widget()); }

  // Every cell counts as a child, headers included.
  int childCount() const override { return grille()->columnCount() * grille()->rowCount(); }

  // The grid's own description, or else its mouse hint followed by the
  // keys that do the same.
  QString text(QAccessible::Text t) const override {
    // The base text serves every request except a Description when the widget has none of its own.
    if (t != QAccessible::Description || !grille()->accessibleDescription().isEmpty()) {
      return QAccessibleWidget::text(t);
    }
    QString description = grille()->toolTip();
    if (!description.isEmpty()) description += QStringLiteral(". ");
    return description + QStringLiteral(
                             "Au clavier : flèches pour choisir la case, Espace pour un click, "
                             "Entrée pour un double click.");
  }

  // The first request creates and registers a cell; later requests find it again by its id. E.g.
  // with 4 columns, index 6 gives column 2, row 1.
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    if (const auto trouvee = cases_.constFind(index); trouvee != cases_.constEnd()) {
      return QAccessible::accessibleInterface(*trouvee);
    }
    const int colonnes = grille()->columnCount();
    auto* cellule = new CaseAccessible(grille(), index % colonnes, index / colonnes);
    cases_.insert(index, QAccessible::registerAccessibleInterface(cellule));
    return cellule;
  }

  // Only cells created so far are in the cache, and the search walks it linearly.
  int indexOfChild(const QAccessibleInterface* enfant) const override {
    for (auto it = cases_.constBegin(); it != cases_.constEnd(); ++it) {
      if (QAccessible::accessibleInterface(it.value()) == enfant) return it.key();
    }
    return -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    // Qt passes global coordinates; indexAt expects viewport ones.
    const QPoint point = grille()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = grille()->indexAt(point);
    if (!index.isValid()) return nullptr;
    return child(index_accessible(grille(), index.column(), index.row()));
  }

  QAccessibleInterface* focusChild() const override {
    // Without the focus no cell is focused, although the current one stays selected.
    if (!grille()->hasFocus()) return nullptr;
    return courante();
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // Only the table interface is added; every other type goes to QAccessibleWidget.
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // Table: the ordinary cells; the headers come with each cell.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  // Coordinates count only ordinary cells; e.g. with one fixed row and one fixed column, cellAt(0,
  // 0) is grid cell (1, 1).
  QAccessibleInterface* cellAt(int ligne, int colonne) const override {
    const int c = colonne + grille()->colonnes_fixes();
    const int l = ligne + grille()->lignes_fixes();
    if (colonne < 0 || ligne < 0 || c >= grille()->columnCount() || l >= grille()->rowCount()) {
      return nullptr;
    }
    return child(index_accessible(grille(), c, l));
  }
  // The header columns are left out of the table's column count.
  int columnCount() const override { return grille()->columnCount() - grille()->colonnes_fixes(); }
  int rowCount() const override { return grille()->rowCount() - grille()->lignes_fixes(); }
  // Joins the raw fixed-row texts of that data column, blank ones included, unlike entetes_case.
  QString columnDescription(int colonne) const override {
    QStringList textes;
    for (int ligne = 0; ligne < grille()->lignes_fixes(); ++ligne) {
      textes << grille()->texte(colonne + grille()->colonnes_fixes(), ligne);
    }
    return textes.join(u' ');
  }
  QString rowDescription(int ligne) const override {
    QStringList textes;
    for (int colonne = 0; colonne < grille()->colonnes_fixes(); ++colonne) {
      textes << grille()->texte(colonne, ligne + grille()->lignes_fixes());
    }
    return textes.join(u' ');
  }
  // Exactly one cell is selected: the current one.
  int selectedCellCount() const override { return 1; }
  QList<QAccessibleInterface*> selectedCells() const override { return {courante()}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  // Selection is driven only by the current cell, so every request to change it is refused.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  QAccessibleInterface* courante() const {
    return child(
        index_accessible(grille(), grille()->colonne_courante(), grille()->ligne_courante()));
  }

  // Mutable because the const child() fills it.
  mutable QHash<int, QAccessible::Id> cases_;
};

void CaseAccessible::doAction(const QString& action) {
  // A disabled grid ignores actions, as it ignores the mouse.
  if (!isValid() || !grille_->isEnabled()) return;
  // The same path as the mouse: the current cell moves, then the grid
  // reports a click, or a click and a double click.
  grille_->actionner(colonne_, ligne_, action != pressAction());
}

// The class name is matched, then confirmed with qobject_cast; any other class gets null, leaving
// it to Qt's other factories.
QAccessibleInterface* fabrique_grille(const QString& classe, QObject* objet) {
  if (classe == QLatin1String("GrilleChaines")) {
    if (auto* grille = qobject_cast<GrilleChaines*>(objet)) return new GrilleAccessible(grille);
  }
  return nullptr;
}

// Installed before any window exists: a widget's interface is made, and
// kept, as soon as it is created, when the base class is still all there
// is of it.
const bool grille_installe = [] {
  // Runs during static initialisation, before main creates any widget.
  QAccessible::installFactory(fabrique_grille);
  return true;
}();

}  // namespace

// Refers to grille_installe, so calling this from the grid's constructor ties that static
// initialiser to the grid.
void installer_grille_accessible() {
  (void)grille_installe;
}
