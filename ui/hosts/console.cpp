/*
 * A read-only plain-text console whose unit of interest is a word: a run of characters between
 * blanks (space, tab or any control character, line ends included). A double click or Return
 * selects the word at the pointer or the caret and emits motChoisi with it trimmed, and the
 * platform's word-move keys jump by these same words. ConsoleAccessible, built by a factory
 * registered at static initialisation, gives screen readers the text, caret and selection, and
 * answers word-boundary queries with the same word functions. The accessible description becomes
 * an "empty" notice whenever the text is blank.
 */
#include "console.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>

namespace {

// Control characters have category Other_Control, so a tab or line end inside a run also splits
// words.
bool est_blanc(QChar c) {
  return c == u' ' || c == u'\t' || c.category() == QChar::Other_Control;
}

// Wider than est_blanc: any Unicode space counts, and it is used only to trim a copied value.
bool est_a_enlever(QChar c) {
  return c.isSpace() || c.category() == QChar::Other_Control;
}

// Blanks between the words of the whole text: a line end is one.
bool separe_les_mots(QChar c) {
  return est_blanc(c) || c == u'\n';
}

}  // namespace

// Skips blanks, then a word, and returns the word's end. In "ab  cd", position 0 gives 2 and
// position 2 gives 6.
int fin_du_mot_suivant(const QString& texte, int position) {
  int p = std::clamp(position, 0, static_cast<int>(texte.size()));
  while (p < texte.size() && separe_les_mots(texte[p])) ++p;
  while (p < texte.size() && !separe_les_mots(texte[p])) ++p;
  return p;
}

// The mirror of fin_du_mot_suivant: in "ab  cd", position 6 gives 4 and position 4 gives 0.
int debut_du_mot_precedent(const QString& texte, int position) {
  int p = std::clamp(position, 0, static_cast<int>(texte.size()));
  while (p > 0 && separe_les_mots(texte[p - 1])) --p;
  while (p > 0 && !separe_les_mots(texte[p - 1])) --p;
  return p;
}

// Accepts 0 to size inclusive. On a blank or at the end it takes the word ending just before: in
// "ab cd", position 2 gives [0, 2), 5 gives [3, 5), and 0 on a blank gives false.
bool mot_a_la_position(const QString& texte, int position, int* debut, int* fin) {
  if (position < 0 || position > texte.size()) return false;
  int p = position;
  if (p == texte.size() || separe_les_mots(texte[p])) {
    // On a blank: the word that ends there, if one does.
    if (p == 0 || separe_les_mots(texte[p - 1])) return false;
    --p;
  }
  int d = p;
  while (d > 0 && !separe_les_mots(texte[d - 1])) --d;
  int f = p + 1;
  while (f < texte.size() && !separe_les_mots(texte[f])) ++f;
  *debut = d;
  *fin = f;
  return true;
}

namespace {

// What a screen reader reads of a console: its text, caret and selection
// as Qt gives them for any plain text pane, except its words, which are
// the console's own (runs between blanks, what Return copies), so that a
// word move says a whole address, not « 00 » then « - ».
class ConsoleAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  // Reported as editable text so readers offer caret and word navigation; state() still marks it
  // read-only.
  explicit ConsoleAccessible(ConsoleHote* console)
      : QAccessibleWidget(console, QAccessible::EditableText) {}

  ConsoleHote* console() const { return static_cast<ConsoleHote*>(widget()); }

  QString text(QAccessible::Text t) const override {
    // The value is the whole text.
    if (t == QAccessible::Value) return console()->toPlainText();
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State etat = QAccessibleWidget::state();
    // Both flags follow the console's read-only setting, which its constructor turns on.
    etat.readOnly = console()->isReadOnly();
    etat.editable = !console()->isReadOnly();
    etat.multiLine = true;
    etat.selectableText = true;
    return etat;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // Text.
  void selection(int index, int* debut, int* fin) const override {
    *debut = 0;
    *fin = 0;
    // There is at most one selection, with index 0; every other case reports 0 to 0.
    const QTextCursor curseur = console()->textCursor();
    if (index == 0 && curseur.hasSelection()) {
      *debut = curseur.selectionStart();
      *fin = curseur.selectionEnd();
    }
  }
  int selectionCount() const override { return console()->textCursor().hasSelection() ? 1 : 0; }
  // Adding a selection replaces the single existing one.
  void addSelection(int debut, int fin) override { setSelection(0, debut, fin); }
  void removeSelection(int index) override {
    if (index != 0) return;
    QTextCursor curseur = console()->textCursor();
    curseur.clearSelection();
    console()->setTextCursor(curseur);
  }
  void setSelection(int index, int debut, int fin) override {
    if (index != 0) return;
    QTextCursor curseur = console()->textCursor();
    // Both ends are clamped, the anchor first, then the caret with KeepAnchor.
    curseur.setPosition(borne(debut));
    curseur.setPosition(borne(fin), QTextCursor::KeepAnchor);
    console()->setTextCursor(curseur);
  }
  int cursorPosition() const override { return console()->textCursor().position(); }
  void setCursorPosition(int position) override {
    QTextCursor curseur = console()->textCursor();
    curseur.setPosition(borne(position));
    console()->setTextCursor(curseur);
  }
  // A negative end means the end of the text; the end is also kept at or after the start.
  QString text(int debut, int fin) const override {
    const QString tout = console()->toPlainText();
    debut = std::clamp(debut, 0, static_cast<int>(tout.size()));
    fin = fin < 0 ? static_cast<int>(tout.size())
                  : std::clamp(fin, debut, static_cast<int>(tout.size()));
    return tout.mid(debut, fin - debut);
  }
  // Inside a word, or just after one, the search starts from that word's start, so the word itself
  // is passed over. In "ab cd ef", position 4 lies in "cd" [3, 5); from 3 the previous word's
  // start is 0, giving "ab".
  QString textBeforeOffset(int position, QAccessible::TextBoundaryType type, int* debut,
                           int* fin) const override {
    if (type != QAccessible::WordBoundary) {
      return QAccessibleTextInterface::textBeforeOffset(position, type, debut, fin);
    }
    const QString tout = console()->toPlainText();
    int de = position;
    int f = position;
    if (mot_a_la_position(tout, position, &de, &f)) position = de;
    return mot(tout, debut_du_mot_precedent(tout, position), debut, fin);
  }
  // Inside a word the search starts from its end; the end of the next word, walked back to its
  // start, gives that word. In "ab cd ef", position 1 becomes 2, the next end is 5, and the start
  // 3 gives "cd".
  QString textAfterOffset(int position, QAccessible::TextBoundaryType type, int* debut,
                          int* fin) const override {
    if (type != QAccessible::WordBoundary) {
      return QAccessibleTextInterface::textAfterOffset(position, type, debut, fin);
    }
    const QString tout = console()->toPlainText();
    int de = position;
    int f = position;
    if (mot_a_la_position(tout, position, &de, &f) && position >= de) position = f;
    const int fin_suivant = fin_du_mot_suivant(tout, position);
    return mot(tout, debut_du_mot_precedent(tout, fin_suivant), debut, fin);
  }
  // The word at the position or just before it; with none, -1 and -1 and an empty string.
  QString textAtOffset(int position, QAccessible::TextBoundaryType type, int* debut,
                       int* fin) const override {
    if (type != QAccessible::WordBoundary) {
      return QAccessibleTextInterface::textAtOffset(position, type, debut, fin);
    }
    const QString tout = console()->toPlainText();
    int de = 0;
    int f = 0;
    if (!mot_a_la_position(tout, position, &de, &f)) {
      *debut = *fin = -1;
      return {};
    }
    *debut = de;
    *fin = f;
    return tout.mid(de, f - de);
  }
  // QTextDocument counts one more character than the text, its final paragraph separator.
  int characterCount() const override { return console()->document()->characterCount() - 1; }
  // The width runs to the next caret position, and is at least the caret's own width; at a line
  // end only the caret width is used.
  QRect characterRect(int position) const override {
    QTextCursor curseur(console()->document());
    curseur.setPosition(borne(position));
    const QRect avant = console()->cursorRect(curseur);
    int largeur = avant.width();
    if (position < characterCount() && !curseur.atBlockEnd()) {
      curseur.setPosition(borne(position) + 1);
      largeur = std::max(largeur, console()->cursorRect(curseur).left() - avant.left());
    }
    return QRect(console()->viewport()->mapToGlobal(avant.topLeft()),
                 QSize(largeur, avant.height()));
  }
  int offsetAtPoint(const QPoint& point) const override {
    return console()->cursorForPosition(console()->viewport()->mapFromGlobal(point)).position();
  }
  // With no wrapping, the vertical scroll bar of a QPlainTextEdit counts lines, so the block
  // number puts that line at the top.
  void scrollToSubstring(int debut, int) override {
    // The caret stays; the lines scroll until the substring's shows.
    QTextCursor curseur(console()->document());
    curseur.setPosition(borne(debut));
    if (!console()->viewport()->rect().contains(console()->cursorRect(curseur))) {
      console()->verticalScrollBar()->setValue(curseur.blockNumber());
    }
  }
  // No text attributes: one run covers the whole text.
  QString attributes(int, int* debut, int* fin) const override {
    *debut = 0;
    *fin = characterCount();
    return {};
  }

 private:
  // Keeps positions within 0..characterCount for QTextCursor.
  int borne(int position) const { return std::clamp(position, 0, characterCount()); }
  // The word that starts at `position`, or nothing.
  static QString mot(const QString& tout, int position, int* debut, int* fin) {
    // Only a word starting exactly at the position counts; a position inside a word gives -1 and
    // -1.
    int d = 0;
    int f = 0;
    if (position < tout.size() && mot_a_la_position(tout, position, &d, &f) && d == position) {
      *debut = d;
      *fin = f;
      return tout.mid(d, f - d);
    }
    *debut = *fin = -1;
    return {};
  }
};

QAccessibleInterface* fabrique_console(const QString& classe, QObject* objet) {
  if (classe == QLatin1String("ConsoleHote")) {
    // Other classes get null, leaving them to Qt's other factories.
    if (auto* console = qobject_cast<ConsoleHote*>(objet)) return new ConsoleAccessible(console);
  }
  return nullptr;
}

// Installed before any console exists (see the grids').
const bool console_installee = [] {
  QAccessible::installFactory(fabrique_console);
  return true;
}();

}  // namespace

// Within one line, the position must be on a non-blank character itself, unlike mot_a_la_position,
// which also accepts the gap after a word. In "ab cd", position 2 gives false and position 3 gives
// [3, 5).
bool mot_autour(const QString& ligne, int position, int* debut, int* fin) {
  if (position < 0 || position >= ligne.size() || est_blanc(ligne[position])) return false;
  int d = position;
  while (d > 0 && !est_blanc(ligne[d - 1])) --d;
  int f = position + 1;
  while (f < ligne.size() && !est_blanc(ligne[f])) ++f;
  *debut = d;
  *fin = f;
  return true;
}

// Trims both ends, any space or control character included; e.g. " 0F\t" gives "0F".
QString valeur_copiee(const QString& selection) {
  qsizetype d = 0;
  qsizetype f = selection.size();
  while (d < f && est_a_enlever(selection[d])) ++d;
  while (f > d && est_a_enlever(selection[f - 1])) --f;
  return selection.mid(d, f - d);
}

ConsoleHote::ConsoleHote(QWidget* parent) : QPlainTextEdit(parent) {
  (void)console_installee;
  setReadOnly(true);
  // Without wrapping each block is one visible line, which centre_caractere and scrollToSubstring
  // count by.
  setLineWrapMode(NoWrap);
  setUndoRedoEnabled(false);
  setContextMenuPolicy(Qt::NoContextMenu);
  // Read-only, yet the caret moves with the keys and shows.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // The description follows every change of the text.
  connect(this, &QPlainTextEdit::textChanged, this, &ConsoleHote::mettre_a_jour_description);
}

void ConsoleHote::decrire(const QString& description) {
  description_ = description;
  mettre_a_jour_description();
}

void ConsoleHote::mettre_a_jour_description() {
  const bool vide = toPlainText().trimmed().isEmpty();
  // The notice replaces the description only when one was set and the text is blank.
  const QString description = vide && !description_.isEmpty()
                                  ? QStringLiteral("Vide : rien à copier pour l'instant.")
                                  : description_;
  // Set only when it differs, so an unchanged text changes nothing.
  if (accessibleDescription() != description) setAccessibleDescription(description);
}

void ConsoleHote::ecrire_lignes(const QStringList& lignes) {
  // Each entry becomes one block, numbered from 0.
  setPlainText(lignes.join(u'\n'));
}

QPoint ConsoleHote::centre_caractere(int ligne, int colonne) const {
  const QTextBlock bloc = document()->findBlockByNumber(ligne);
  QTextCursor curseur(bloc);
  curseur.setPosition(bloc.position() + colonne);
  const QRect avant = cursorRect(curseur);
  curseur.setPosition(bloc.position() + colonne + 1);
  const QRect apres = cursorRect(curseur);
  // The horizontal midpoint between the caret positions before and after the character, at the
  // caret's vertical centre.
  return QPoint((avant.left() + apres.left()) / 2, avant.center().y());
}

void ConsoleHote::mouseDoubleClickEvent(QMouseEvent* evenement) {
  // Replaces QPlainTextEdit's own word selection with the console's word.
  evenement->accept();
  const QPoint point = evenement->position().toPoint();
  QTextCursor curseur = cursorForPosition(point);
  const QTextBlock bloc = curseur.block();
  // The caret lands at the nearest gap between two characters; the
  // character under the pointer is the one before it when the pointer lies
  // left of the caret.
  int colonne = curseur.positionInBlock();
  // The pointer lies left of the caret, so the character under it is the one before the caret.
  if (point.x() < cursorRect(curseur).left() && colonne > 0) --colonne;
  choisir_mot(bloc, colonne);
}

bool ConsoleHote::choisir_mot(const QTextBlock& bloc, int colonne) {
  int debut = 0;
  int fin = 0;
  // A blank or out-of-range column leaves the selection unchanged and returns false.
  if (!mot_autour(bloc.text(), colonne, &debut, &fin)) return false;
  QTextCursor curseur(bloc);
  curseur.setPosition(bloc.position() + debut);
  curseur.setPosition(bloc.position() + fin, QTextCursor::KeepAnchor);
  setTextCursor(curseur);
  // The word lies within one block, so the selected text holds no paragraph separator; it is
  // trimmed before being emitted.
  emit motChoisi(valeur_copiee(curseur.selectedText()));
  return true;
}

void ConsoleHote::keyPressEvent(QKeyEvent* evenement) {
  // Word moves go by the console's words, the values Return copies:
  // Ctrl+Right to the end of the next one, Ctrl+Left to the start of the
  // previous one (with Shift, selecting).
  const bool droite = evenement->matches(QKeySequence::MoveToNextWord) ||
                      evenement->matches(QKeySequence::SelectNextWord);
  const bool gauche = evenement->matches(QKeySequence::MoveToPreviousWord) ||
                      evenement->matches(QKeySequence::SelectPreviousWord);
  // Accepted and not passed on, so QPlainTextEdit's own word moves never run.
  if (droite || gauche) {
    evenement->accept();
    QTextCursor curseur = textCursor();
    const QString tout = toPlainText();
    const int position = droite ? fin_du_mot_suivant(tout, curseur.position())
                                : debut_du_mot_precedent(tout, curseur.position());
    const bool etendre = evenement->matches(QKeySequence::SelectNextWord) ||
                         evenement->matches(QKeySequence::SelectPreviousWord);
    // With Shift, KeepAnchor extends the selection from where it started.
    curseur.setPosition(position, etendre ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(curseur);
    return;
  }
  if (evenement->key() != Qt::Key_Return && evenement->key() != Qt::Key_Enter) {
    // All other keys, arrows included, go to QPlainTextEdit, so the caret moves as usual.
    QPlainTextEdit::keyPressEvent(evenement);
    return;
  }
  evenement->accept();
  // Auto-repeat is ignored, so holding Return emits motChoisi once.
  if (evenement->isAutoRepeat()) return;
  // The word under the caret; with the caret just after a word's last
  // character, that word.
  const QTextCursor curseur = textCursor();
  const int colonne = curseur.positionInBlock();
  // With the caret just after a word, its column is on a blank or the line end, so the column
  // before is tried; at column 0 that retry is -1, which mot_autour refuses.
  if (!choisir_mot(curseur.block(), colonne)) choisir_mot(curseur.block(), colonne - 1);
}
