// Common base of the host and router windows, as the main window sees them.
#pragma once

#include <QWidget>

class FenetreStation : public QWidget {
  Q_OBJECT

 public:
  explicit FenetreStation(QWidget* parent = nullptr);

  // The window's part of a new exercise: reception button shown and
  // enabled, window closed (the server's stays open), idle panels, and the
  // caption `legende`.
  virtual void preparer_exercice(const QString& legende) = 0;

  // The window became the active one: its ARP cache is drawn again in a new
  // order (and, at a host, the question may appear).
  virtual void fenetre_activee() = 0;

 protected:
  // A desktop activates a window when it comes to the front; a window shown
  // without a window manager (or offscreen) may never be activated, so
  // showing it counts too. Two draws in a row are harmless, a missed one is
  // not.
  bool event(QEvent* evenement) override;
  void showEvent(QShowEvent* evenement) override;
  // The keys every station window shares: Escape closes the window as its
  // close box does; Return and Enter press the focused button, as Space
  // does.
  void keyPressEvent(QKeyEvent* evenement) override;
};
