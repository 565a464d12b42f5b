// A clearly visible focus ring: a blue frame, three pixels wide, drawn
// around whatever control has the keyboard focus (buttons, grids, consoles,
// tabs, the diagram, the menu bar), over the style's own faint mark.
// Mouse input passes through it.
#pragma once

#include <QPointer>
#include <QWidget>

class AnneauFocus : public QWidget {
  Q_OBJECT

 public:
  // One ring for the whole application; installing it twice does nothing.
  static void installer();

  // The control the ring surrounds, none when hidden.
  QWidget* cible() const { return cible_; }

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;
  void paintEvent(QPaintEvent* evenement) override;

 private:
  AnneauFocus();
  void suivre(QWidget* nouvelle);
  void placer();

  QPointer<QWidget> cible_;
};
