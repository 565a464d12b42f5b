#include "images_routeur.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

namespace {

// An arrow from `depart` to `arrivee`, its head at `arrivee`.
void fleche(QPainter& peintre, QPointF depart, QPointF arrivee, qreal largeur_tete) {
  const QLineF ligne(depart, arrivee);
  const qreal angle = qDegreesToRadians(ligne.angle());
  // Unit vector along the arrow (the y axis of a painter points down).
  const QPointF u(qCos(angle), -qSin(angle));
  const QPointF n(-u.y(), u.x());
  const QPointF base = arrivee - u * largeur_tete;
  peintre.drawLine(depart, base);
  const QPolygonF tete{arrivee, base + n * (largeur_tete / 2), base - n * (largeur_tete / 2)};
  peintre.setBrush(peintre.pen().color());
  peintre.drawPolygon(tete);
}

QPixmap dessiner_fleche_droite(const QColor& couleur, qreal echelle) {
  QPixmap image(QSize(32, 20) * echelle);
  image.setDevicePixelRatio(echelle);
  image.fill(Qt::transparent);
  QPainter peintre(&image);
  peintre.setRenderHint(QPainter::Antialiasing);
  peintre.setPen(Qt::NoPen);
  peintre.setBrush(couleur);
  // A thick shaft and a wide head, as on a textbook arrow.
  const QPolygonF contour{QPointF(2, 7),   QPointF(19, 7),  QPointF(19, 2), QPointF(30, 10),
                          QPointF(19, 18), QPointF(19, 13), QPointF(2, 13)};
  peintre.drawPolygon(contour);
  peintre.setPen(QPen(couleur.darker(150), 1));
  peintre.setBrush(Qt::NoBrush);
  peintre.drawPolygon(contour);
  return image;
}

}  // namespace

QPixmap image_routeur(qreal echelle) {
  QPixmap image(QSize(32, 32) * echelle);
  image.setDevicePixelRatio(echelle);
  image.fill(Qt::transparent);
  QPainter peintre(&image);
  peintre.setRenderHint(QPainter::Antialiasing);

  // The router's body seen from above.
  QRadialGradient degrade(QPointF(12, 11), 20);
  degrade.setColorAt(0, QColor(225, 225, 225));
  degrade.setColorAt(1, QColor(140, 140, 140));
  peintre.setPen(QPen(QColor(90, 90, 90), 1));
  peintre.setBrush(degrade);
  peintre.drawEllipse(QRectF(1.5, 1.5, 29, 29));

  // Four arrows crossing at the centre: in from upper left and lower right,
  // out toward upper right and lower left.
  peintre.setPen(QPen(QColor(0, 128, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
  const QPointF centre(16, 16);
  fleche(peintre, QPointF(6, 6), centre - QPointF(2.5, 2.5), 6);
  fleche(peintre, QPointF(26, 26), centre + QPointF(2.5, 2.5), 6);
  peintre.setPen(QPen(QColor(0, 128, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
  fleche(peintre, centre + QPointF(2.5, -2.5), QPointF(27, 5), 6);
  fleche(peintre, centre + QPointF(-2.5, 2.5), QPointF(5, 27), 6);
  return image;
}

QIcon icone_tout_copier() {
  QIcon icone;
  for (const qreal echelle : {1.0, 1.5, 2.0, 3.0}) {
    icone.addPixmap(dessiner_fleche_droite(QColor(220, 0, 0), echelle), QIcon::Normal);
    icone.addPixmap(dessiner_fleche_droite(QColor(150, 150, 150), echelle), QIcon::Disabled);
  }
  return icone;
}
