// Common base of the host and router windows, as the main window sees them.
#pragma once

#include <QWidget>

class FenetreStation : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  // The window's part of a new exercise: reception button shown and
  // enabled, window closed (the server's stays open), idle panels, and the
  // caption `legende`.
  virtual void preparer_exercice(const QString& legende) = 0;
};
