// The last guard of the event loop. A fault (an exception) that escapes an
// event handler is caught where Qt delivers the event: its message is
// written to standard error, one box tells the student through the seam
// that an internal fault happened and the exercise in progress is
// abandoned, and the program is brought back to a sound state instead of
// ending.
#pragma once

#include <QApplication>
#include <QString>
#include <functional>

class Dialogues;

class ApplicationGardee : public QApplication {
 public:
  // The text of the box.
  static const QString message_faute;

  ApplicationGardee(int& argc, char** argv);

  // Where a caught fault is shown, and what brings the program back to a
  // sound state (called before the box is shown). Until then a fault is
  // only written to standard error.
  void garder(Dialogues* dialogues, std::function<void()> retablir);

  bool notify(QObject* destinataire, QEvent* evenement) override;

 private:
  void faute(const char* quoi);

  Dialogues* dialogues_ = nullptr;
  std::function<void()> retablir_;
  // A fault raised while the previous one is handled (in the box's own
  // event loop) is written, not shown again.
  bool en_cours_ = false;
};
