/*
 * Each control keeps its designed top-left corner, and its size only ever grows from the designed
 * box. A wrapped label takes its height for the given width. An unwrapped label or a tool button
 * grows to its size hint. A push button grows to its measured text plus a margin. A grid is only
 * moved.
 */
#include "disposition.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "ui/grille.h"

int hauteur_etiquette(const QLabel& label, int largeur, int hauteur) {
  return std::max(hauteur, label.heightForWidth(largeur));
}

void placer(QWidget* controle, const QRect& place) {
  // The grid's cells set its size, so setGeometry would cut or stretch it.
  if (qobject_cast<GrilleChaines*>(controle) != nullptr) {
    controle->move(place.topLeft());
    return;
  }
  QSize taille = place.size();
  // A label with empty text falls past every branch and keeps the designed box as it is.
  if (auto* label = qobject_cast<QLabel*>(controle); label != nullptr && !label->text().isEmpty()) {
    if (label->wordWrap()) {
      taille.setHeight(hauteur_etiquette(*label, taille.width(), taille.height()));
    } else {
      taille = taille.expandedTo(label->sizeHint());
    }
  } else if (auto* bouton = qobject_cast<QPushButton*>(controle)) {
    const QFontMetrics mesures(bouton->font());
    // The 12 and 8 pixels are the margins around the text: a text 60 pixels wide in a 15-pixel
    // font asks for at least 72 by 23.
    taille = taille.expandedTo(
        QSize(mesures.horizontalAdvance(bouton->text()) + 12, mesures.height() + 8));
  } else if (auto* outil = qobject_cast<QToolButton*>(controle)) {
    taille = taille.expandedTo(outil->sizeHint());
  }
  controle->setGeometry(QRect(place.topLeft(), taille));
}

void placer_invite(QLabel* invite, const QRect& place) {
  QSize taille = place.size();
  const int largeur_max = invite->parentWidget()->width();
  // Widens 4 pixels at a time, capped at the parent's width, so the loop ends. For example, a
  // 100-pixel prompt in a 210-pixel parent grows to 104, then 108, and so on, until its lines fit.
  while (invite->heightForWidth(taille.width()) > taille.height() && taille.width() < largeur_max) {
    taille.setWidth(std::min(taille.width() + 4, largeur_max));
  }
  // If the lines still do not fit at the parent's full width, the prompt grows downward instead.
  taille.setHeight(hauteur_etiquette(*invite, taille.width(), taille.height()));
  // The prompt is centred on the designed centre, then clamped inside the parent: a centre at 50
  // with a width of 140 gives -20, which is clamped to 0.
  const int gauche = place.center().x() - taille.width() / 2;
  invite->setGeometry(QRect(
      QPoint(std::max(0, std::min(gauche, largeur_max - taille.width())), place.top()), taille));
}

void placer_sous(QLabel* legende, const QWidget& grille) {
  legende->adjustSize();
  // The geometry's bottom() is the last row of pixels, so +2 leaves a one-pixel gap under the
  // grid.
  legende->move(grille.x(), grille.geometry().bottom() + 2);
}
