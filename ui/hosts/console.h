// The read-only text panes of a host window (its console, the server's
// configuration file) and the way a double click picks a value from them.
#pragma once

#include <QPlainTextEdit>
#include <QString>

class QTextBlock;

// The word of `ligne` that holds the character at `position`: the run of
// characters between blanks around it. False when that character is a
// blank or lies past the end of the line. An address is one word, dots
// and all.
bool mot_autour(const QString& ligne, int position, int* debut, int* fin);

// The console's word moves over the whole text, where a line end is a
// blank too: the position at the end of the next word after `position`,
// and at the start of the word before it.
int fin_du_mot_suivant(const QString& texte, int position);
int debut_du_mot_precedent(const QString& texte, int position);

// The word of the whole text at `position`, or the one that ends there
// when `position` is on a blank or at the end: what a screen reader reads
// as the word at the caret. False when neither exists.
bool mot_a_la_position(const QString& texte, int position, int* debut, int* fin);

// A copied value: the text without its leading and trailing blanks and
// control characters.
QString valeur_copiee(const QString& selection);

class ConsoleHote : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ConsoleHote(QWidget* parent = nullptr);

  // What the pane is for, said by screen readers while it holds text; an
  // empty pane says that it holds nothing to copy yet, not how to copy.
  void decrire(const QString& description);

  // Replaces the whole text by these lines.
  void ecrire_lignes(const QStringList& lignes);

  // The pixel position, in the viewport, of the middle of character
  // `colonne` of line `ligne` (for tests' clicks).
  QPoint centre_caractere(int ligne, int colonne) const;

 signals:
  // A double click, or Return at the caret, selected `mot` (already
  // cleaned as `valeur_copiee`).
  void motChoisi(const QString& mot);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* evenement) override;
  // The arrows move the caret; Return and Enter choose the word at the
  // caret as a double click on it does.
  void keyPressEvent(QKeyEvent* evenement) override;

 private:
  void mettre_a_jour_description();
  QString description_;

  // Selects and reports the word of `bloc` around character `colonne`.
  bool choisir_mot(const QTextBlock& bloc, int colonne);
};
