#include "console.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>

namespace {

bool est_blanc(QChar c) {
  return c == u' ' || c == u'\t' || c.category() == QChar::Other_Control;
}

bool est_a_enlever(QChar c) {
  return c.isSpace() || c.category() == QChar::Other_Control;
}

}  // namespace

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

QString valeur_copiee(const QString& selection) {
  qsizetype d = 0;
  qsizetype f = selection.size();
  while (d < f && est_a_enlever(selection[d])) ++d;
  while (f > d && est_a_enlever(selection[f - 1])) --f;
  return selection.mid(d, f - d);
}

ConsoleHote::ConsoleHote(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setLineWrapMode(NoWrap);
  setUndoRedoEnabled(false);
  setContextMenuPolicy(Qt::NoContextMenu);
  // Read-only, yet the caret moves with the keys and shows.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  connect(this, &QPlainTextEdit::textChanged, this, &ConsoleHote::mettre_a_jour_description);
}

void ConsoleHote::decrire(const QString& description) {
  description_ = description;
  mettre_a_jour_description();
}

void ConsoleHote::mettre_a_jour_description() {
  const bool vide = toPlainText().trimmed().isEmpty();
  const QString description = vide && !description_.isEmpty()
                                  ? QStringLiteral("Vide : rien à copier pour l'instant.")
                                  : description_;
  if (accessibleDescription() != description) setAccessibleDescription(description);
}

void ConsoleHote::ecrire_lignes(const QStringList& lignes) {
  setPlainText(lignes.join(u'\n'));
}

QPoint ConsoleHote::centre_caractere(int ligne, int colonne) const {
  const QTextBlock bloc = document()->findBlockByNumber(ligne);
  QTextCursor curseur(bloc);
  curseur.setPosition(bloc.position() + colonne);
  const QRect avant = cursorRect(curseur);
  curseur.setPosition(bloc.position() + colonne + 1);
  const QRect apres = cursorRect(curseur);
  return QPoint((avant.left() + apres.left()) / 2, avant.center().y());
}

void ConsoleHote::mouseDoubleClickEvent(QMouseEvent* evenement) {
  evenement->accept();
  const QPoint point = evenement->position().toPoint();
  QTextCursor curseur = cursorForPosition(point);
  const QTextBlock bloc = curseur.block();
  // The caret lands at the nearest gap between two characters; the
  // character under the pointer is the one before it when the pointer lies
  // left of the caret.
  int colonne = curseur.positionInBlock();
  if (point.x() < cursorRect(curseur).left() && colonne > 0) --colonne;
  choisir_mot(bloc, colonne);
}

bool ConsoleHote::choisir_mot(const QTextBlock& bloc, int colonne) {
  int debut = 0;
  int fin = 0;
  if (!mot_autour(bloc.text(), colonne, &debut, &fin)) return false;
  QTextCursor curseur(bloc);
  curseur.setPosition(bloc.position() + debut);
  curseur.setPosition(bloc.position() + fin, QTextCursor::KeepAnchor);
  setTextCursor(curseur);
  emit motChoisi(valeur_copiee(curseur.selectedText()));
  return true;
}

void ConsoleHote::keyPressEvent(QKeyEvent* evenement) {
  if (evenement->key() != Qt::Key_Return && evenement->key() != Qt::Key_Enter) {
    QPlainTextEdit::keyPressEvent(evenement);
    return;
  }
  evenement->accept();
  if (evenement->isAutoRepeat()) return;
  // The word under the caret; with the caret just after a word's last
  // character, that word.
  const QTextCursor curseur = textCursor();
  const int colonne = curseur.positionInBlock();
  if (!choisir_mot(curseur.block(), colonne)) choisir_mot(curseur.block(), colonne - 1);
}
