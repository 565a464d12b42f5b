// A read-only string grid, the way every station window uses grids: a
// matrix of text cells addressed (column, row) from 0; fixed header rows and
// columns that show labels and never become current; one current cell that
// a click on a non-header cell moves, and so do the keys (arrows, Home/End,
// Page Up/Page Down), never the program; nothing can be typed into a cell.
// A key that moves the current cell reports a click, Return and Enter a
// double click, Space a click on the current cell: the keyboard runs what
// the mouse runs. Screen readers see the header rows and columns as the
// table's headers (grille_accessible.h).
#pragma once

#include <QColor>
#include <QTableWidget>

// The contrast ratio of two colours (1 to 21), as accessibility guidelines
// measure it; text needs 4.5 or more.
double contraste(const QColor& a, const QColor& b);

class GrilleChaines : public QTableWidget {
  Q_OBJECT

 public:
  GrilleChaines(int colonnes, int lignes, int lignes_fixes, int colonnes_fixes,
                QWidget* parent = nullptr);

  int lignes_fixes() const { return lignes_fixes_; }
  int colonnes_fixes() const { return colonnes_fixes_; }

  QString texte(int colonne, int ligne) const;
  void ecrire(int colonne, int ligne, const QString& texte);
  // Empties every non-header cell.
  void vider();

  // The current cell: (column, row). At creation the top-left non-header
  // cell.
  int colonne_courante() const { return colonne_courante_; }
  int ligne_courante() const { return ligne_courante_; }

  // Every column `largeur` pixels wide (or one width per column), every row
  // `hauteur` pixels high; the grid is sized to show every cell, with no
  // scroll bars.
  void definir_cellules(int largeur, int hauteur);
  void definir_largeurs(const QList<int>& largeurs, int hauteur);

  // The grids the student fills (red): `fond` behind the non-header cells
  // and black text, through the palette so that the current cell, always
  // highlighted, shows over it.
  void definir_fond(const QColor& fond);
  // Draw the current cell highlighted even while the grid has the focus.
  void surligner_toujours(bool oui);
  bool surligne_toujours() const { return surligner_toujours_; }

  // The rectangle of a cell in the viewport, for a test's clicks.
  QRect rectangle(int colonne, int ligne) const;

  // Names that screen readers give the rows of a grid with no header
  // column (the outgoing grids are named as the received ones beside
  // them); nothing is drawn.
  void nommer_lignes(const QStringList& noms) { noms_lignes_ = noms; }
  QString nom_ligne(int ligne) const { return noms_lignes_.value(ligne); }

  bool est_fixe(int colonne, int ligne) const {
    return ligne < lignes_fixes_ || colonne < colonnes_fixes_;
  }

  // The key that moves the current cell, as the arrows, Home/End and Page
  // Up/Page Down do; false for any other key, or when it cannot move.
  bool deplacer(int touche, Qt::KeyboardModifiers modificateurs);

  // What the mouse does on cell (colonne, ligne): a click, or a click then
  // a double click (an assistive tool's press or activation of a cell).
  void actionner(int colonne, int ligne, bool double_clic);

 signals:
  // A click on any cell (after the current cell moved, if it could).
  void clic();
  // A double click on any cell (after its first click moved the current
  // cell, if it could).
  void doubleClic();

 protected:
  void mousePressEvent(QMouseEvent* evenement) override;
  void mouseReleaseEvent(QMouseEvent* evenement) override;
  void mouseMoveEvent(QMouseEvent* evenement) override;
  void mouseDoubleClickEvent(QMouseEvent* evenement) override;
  void keyPressEvent(QKeyEvent* evenement) override;
  void focusInEvent(QFocusEvent* evenement) override;
  void focusOutEvent(QFocusEvent* evenement) override;
  void changeEvent(QEvent* evenement) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modificateurs) override;

 private:
  void choisir(const QPoint& position);
  void rendre_courante(int colonne, int ligne);
  // Tells screen readers which cell is current.
  void annoncer_courante();
  QTableWidgetItem* case_(int colonne, int ligne) const;
  void ajuster_taille();

  int lignes_fixes_;
  int colonnes_fixes_;
  int colonne_courante_;
  int ligne_courante_;
  bool surligner_toujours_ = false;
  QStringList noms_lignes_;
  bool frappe_dite_ = false;  // a typed character was answered once
};
