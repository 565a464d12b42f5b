#include "schema_dessin.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "model/schema.h"
#include "ui/couleurs.h"
#include "ui/police.h"

namespace {

// Colours of the drawing, in the manner of a textbook figure.
const QColor fond(0xDE, 0xDE, 0xDE);
using couleurs::contour;
using couleurs::vert_routeur;
const QColor boitier(0xEC, 0xE8, 0xDC);
const QColor ombre_boitier(0xB8, 0xB2, 0xA4);
const QColor ecran_haut(0x4A, 0x8F, 0xD8);
const QColor ecran_bas(0x1E, 0x4F, 0x96);
const QColor voyant(0x2E, 0xC8, 0x40);

// A filled rectangle with a one-pixel border, pixel-exact: `r` is the
// outer rectangle, border included.
void cadre(QPainter& p, const QRect& r, const QColor& interieur, const QColor& bord = contour) {
  p.fillRect(r, bord);
  p.fillRect(r.adjusted(1, 1, -1, -1), interieur);
}

// A screen: a blue glass with a light reflection.
void vitre(QPainter& p, const QRect& r) {
  QLinearGradient degrade(r.topLeft(), r.bottomRight());
  degrade.setColorAt(0.0, ecran_haut);
  degrade.setColorAt(1.0, ecran_bas);
  p.fillRect(r, contour);
  p.fillRect(r.adjusted(1, 1, -1, -1), degrade);
  p.fillRect(QRect(r.left() + 2, r.top() + 2, r.width() / 3, 1), QColor(0xA8, 0xCC, 0xF0));
}

// The network lines lie on rows 81 and 82: drops start under them, legs
// stop over them.
const int ligne_reseaux = segment_reseau(1).y1;
const int haut_descentes = ligne_reseaux + 1;
const int bas_jambes = ligne_reseaux - 2;

// A vertical drop from the network line down to a station.
void descente(QPainter& p, int x, int y_bas) {
  p.fillRect(QRect(x, haut_descentes, 2, y_bas - haut_descentes + 1), contour);
}

// A desktop computer whose top left corner is (x, y): a monitor 32 pixels
// wide on its stand, over a flat system unit.
void ordinateur(QPainter& p, int x, int y) {
  descente(p, x + 15, y - 1);
  const QRect moniteur(x, y, 32, 22);
  cadre(p, moniteur, boitier);
  vitre(p, moniteur.adjusted(3, 3, -3, -4));
  cadre(p, QRect(x + 12, y + 22, 8, 3), ombre_boitier);  // stand
  const QRect unite(x + 1, y + 25, 30, 9);               // system unit
  cadre(p, unite, boitier);
  p.fillRect(QRect(unite.left() + 3, unite.top() + 3, 12, 2), ombre_boitier);  // drive
  p.fillRect(QRect(unite.right() - 5, unite.top() + 4, 2, 2), voyant);
}

// The server: a monitor beside a tall tower. `x` is the left edge of the
// monitor, the tower's top is on row `y`.
void serveur(QPainter& p, int x, int y) {
  const QRect tour(x + 25, y, 16, 37);
  descente(p, tour.left() + 7, y - 1);
  cadre(p, tour, boitier);
  for (int baie = 0; baie < 3; ++baie) {
    cadre(p, QRect(tour.left() + 3, tour.top() + 4 + 5 * baie, 10, 4), ombre_boitier);
  }
  p.fillRect(QRect(tour.left() + 3, tour.bottom() - 8, 10, 1), ombre_boitier);
  p.fillRect(QRect(tour.left() + 3, tour.bottom() - 6, 10, 1), ombre_boitier);
  p.fillRect(QRect(tour.left() + 7, tour.bottom() - 3, 2, 2), voyant);
  const QRect moniteur(x, y + 10, 23, 18);
  cadre(p, moniteur, boitier);
  vitre(p, moniteur.adjusted(2, 2, -2, -3));
  cadre(p, QRect(x + 8, moniteur.bottom() + 1, 7, 3), ombre_boitier);
  cadre(p, QRect(x + 3, moniteur.bottom() + 4, 17, 5), boitier);  // keyboard
}

// A horizontal arrow from x1 to x2 (the head at x2) on row y.
void fleche_horizontale(QPainter& p, int x1, int x2, int y) {
  const int sens = x2 > x1 ? 1 : -1;
  p.fillRect(QRect(std::min(x1, x2 - 5 * sens), y - 1, std::abs(x2 - 5 * sens - x1) + 1, 3),
             contour);
  QPainterPath pointe;
  pointe.moveTo(x2 + 0.5 * sens, y + 0.5);
  pointe.lineTo(x2 - 7 * sens, y - 4.5);
  pointe.lineTo(x2 - 7 * sens, y + 5.5);
  pointe.closeSubpath();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(pointe, contour);
  p.restore();
}

// A router: a green box with its two arrows and its name, and two legs
// down to the networks it joins. `x` is the box's left edge, `y` its top.
void routeur(QPainter& p, int x, int y, const QString& nom, int jambe_gauche, int jambe_droite) {
  const QRect boite(x, y, 72, 38);
  p.fillRect(QRect(jambe_gauche, boite.bottom(), 2, bas_jambes - boite.bottom() + 1), contour);
  p.fillRect(QRect(jambe_droite, boite.bottom(), 2, bas_jambes - boite.bottom() + 1), contour);
  cadre(p, boite, vert_routeur);
  p.fillRect(QRect(boite.left() + 1, boite.top() + 1, boite.width() - 2, 1),
             QColor(0x9A, 0xDB, 0x9A));
  fleche_horizontale(p, x + 14, x + 57, y + 8);
  fleche_horizontale(p, x + 57, x + 14, y + 17);
  p.setFont(police_schema(11));
  p.setPen(Qt::black);
  p.drawText(QRect(x + 1, y + 22, 70, 15), Qt::AlignCenter, nom);
}

// The number of a host, its left edge at x.
void numero(QPainter& p, int x, int chiffre) {
  p.setFont(police_schema(10));
  p.setPen(Qt::black);
  p.drawText(QRect(x, y_numeros, 8, 12), Qt::AlignLeft | Qt::AlignVCenter,
             QString::number(chiffre));
}

}  // namespace

void tracer_reseau(QImage& schema, int reseau, const QColor& couleur) {
  const Segment s = segment_reseau(reseau);
  QPainter p(&schema);
  p.setPen(QPen(couleur, 2, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(s.x1, s.y1, s.x2, s.y2);
}

QImage dessiner_schema(qreal echelle) {
  QImage schema(qRound(largeur_schema * echelle), qRound(hauteur_schema * echelle),
                QImage::Format_RGB32);
  schema.setDevicePixelRatio(echelle);
  schema.fill(fond);
  {
    QPainter p(&schema);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Routers first, hosts numbered in the table's order.
    int routeurs = 0;
    for (const StationSchema& station : stations_schema) {
      if (station.dessin != DessinStation::routeur) continue;
      routeur(p, station.x, station.y, QStringLiteral("Routeur %1").arg(++routeurs),
              station.jambe_gauche, station.jambe_droite);
    }
    for (const StationSchema& station : stations_schema) {
      if (station.dessin == DessinStation::serveur) serveur(p, station.x, station.y);
      if (station.dessin == DessinStation::ordinateur) ordinateur(p, station.x, station.y);
    }
    int hotes = 0;
    for (const StationSchema& station : stations_schema) {
      if (station.dessin != DessinStation::routeur) numero(p, station.x_numero, ++hotes);
    }
  }
  for (int reseau = 1; reseau <= nb_reseaux; ++reseau) tracer_reseau(schema, reseau, Qt::black);
  return schema;
}
