/*
 * Implements the diagram area: it draws the picture centred, keeps each network line's colour in
 * couleurs_reseaux_ so that any picture drawn later shows the same traces, and turns presses and
 * keys into `appui` reports in the area's own coordinates. The static lookups by rank go through
 * one left-to-right copy of stations_schema, sorted once. The keys move rang_marque_ only through
 * marquer, which repaints and tells screen readers. Both pictures are drawn lazily and then
 * updated in place by tracer.
 */
#include "schema_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "model/stations.h"
#include "ui/hosts/description_hote.h"
#include "ui/main/schema_accessible.h"
#include "ui/main/schema_dessin.h"

namespace {

// The diagram's stations in its left-to-right order.
std::array<StationSchema, ZoneSchema::nb_stations_schema> stations_de_gauche_a_droite() {
  std::array<StationSchema, ZoneSchema::nb_stations_schema> ordre = stations_schema;
  // A stable sort keeps the table's order for stations whose regions start on the same column.
  std::stable_sort(ordre.begin(), ordre.end(), [](const StationSchema& a, const StationSchema& b) {
    return a.region.x1 < b.region.x1;
  });
  return ordre;
}

const StationSchema& station_de_rang(int rang) {
  // Sorted on the first call only. at() throws std::out_of_range for a rank outside
  // 0..nb_stations_schema-1, so a bad rank fails at once.
  static const auto ordre = stations_de_gauche_a_droite();
  return ordre.at(static_cast<std::size_t>(rang));
}

}  // namespace

ZoneSchema::ZoneSchema(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Image"));
  setAccessibleName(QStringLiteral("Schéma du réseau"));
  setAccessibleDescription(QStringLiteral(
      "Cliquer sur une station, ou la choisir avec les flèches puis Entrée, pour ouvrir sa "
      "fenêtre"));
  resize(largeur_zone_schema, hauteur_zone_schema);
  setCursor(Qt::PointingHandCursor);
  // Reached with Tab; a click keeps opening stations without taking it.
  setFocusPolicy(Qt::TabFocus);
  couleurs_reseaux_.fill(Qt::black);
  // Calling into schema_accessible.cpp makes sure its factory registration has run before Qt asks
  // for this area's interface.
  installer_schema_accessible();
}

const QImage& ZoneSchema::schema() const {
  // Drawn on the first call, even from a const method, since schema_ is mutable.
  if (schema_.isNull()) schema_ = dessiner(1.0);
  return schema_;
}

QImage ZoneSchema::dessiner(qreal echelle) const {
  QImage image = dessiner_schema(echelle);
  // dessiner_schema paints every line black; each recorded colour is then laid over it, so a red
  // trace survives a redraw at a new scale.
  for (int reseau = 1; reseau <= nb_reseaux; ++reseau) {
    ::tracer_reseau(image, reseau, couleurs_reseaux_.at(static_cast<std::size_t>(reseau - 1)));
  }
  return image;
}

QPoint ZoneSchema::origine() const {
  // If the area were 20 pixels wider than the picture and the same height, the origin would be
  // (10, 0).
  return QPoint((width() - largeur_schema) / 2, (height() - hauteur_schema) / 2);
}

void ZoneSchema::tracer(int reseau, const QColor& couleur) {
  // A network outside 1..3 throws here, before any picture is touched.
  couleurs_reseaux_.at(static_cast<std::size_t>(reseau - 1)) = couleur;
  // Only pictures already drawn are painted over; one drawn later takes the colour from
  // couleurs_reseaux_.
  for (QImage* image : {&schema_, &schema_fin_}) {
    if (!image->isNull()) ::tracer_reseau(*image, reseau, couleur);
  }
  update();
}

Station ZoneSchema::station(int rang) {
  return station_de_rang(rang).station;
}

QRect ZoneSchema::region(int rang) {
  const Region& r = station_de_rang(rang).region;
  // Built from two corners, so both edges are inside: x1 = 10 and x2 = 19 give a width of 10.
  return QRect(QPoint(r.x1, r.y1), QPoint(r.x2, r.y2));
}

QString ZoneSchema::nom_station(int rang) {
  const Station s = station(rang);
  if (s.genre == GenreStation::hote)
    return QString::fromUtf8(description_hote(s.numero).legende).trimmed();
  return QString::fromUtf8(profil_routeur(s.numero).nom);
}

void ZoneSchema::marquer(int rang) {
  // Clamping makes a move past either end a no-op: Left on rank 0 asks for -1, gets 0, and returns
  // with no repaint and no announcement.
  rang = std::clamp(rang, 0, nb_stations_schema - 1);
  if (rang == rang_marque_) return;
  rang_marque_ = rang;
  update();
  annoncer_station_marquee(this);
}

void ZoneSchema::ouvrir_station(int rang) {
  // The middle of the region, so the receiver handles it exactly like a click there.
  const QPoint centre = region(rang).center();
  emit appui(centre.x(), centre.y());
}

void ZoneSchema::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const qreal echelle = devicePixelRatioF();
  if (echelle == 1.0) {
    p.drawImage(origine(), schema());
  } else {
    // A scaled screen gets the picture drawn at its scale, not the small one
    // enlarged.
    if (schema_fin_.isNull() || schema_fin_.devicePixelRatio() != echelle) {
      schema_fin_ = dessiner(echelle);
    }
    p.drawImage(origine(), schema_fin_);
  }
  if (hasFocus()) {
    // The focus mark: a blue frame with a white line inside around the
    // marked station.
    const QRectF cadre = QRectF(region(rang_marque_)).adjusted(-1, -1, 2, 2);
    p.setPen(QPen(QColor(0, 70, 200), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cadre);
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(cadre.adjusted(2, 2, -2, -2));
  }
}

void ZoneSchema::mousePressEvent(QMouseEvent* event) {
  // The raw position is reported; which station, if any, was hit is left to the receiver.
  const QPoint position = event->position().toPoint();
  emit appui(position.x(), position.y());
}

void ZoneSchema::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      marquer(rang_marque_ - 1);
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      marquer(rang_marque_ + 1);
      break;
    case Qt::Key_Home:
      marquer(0);
      break;
    case Qt::Key_End:
      marquer(nb_stations_schema - 1);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // Ignoring auto-repeat stops a held key from opening the window again and again.
      if (!event->isAutoRepeat()) ouvrir_station(rang_marque_);
      break;
    default:
      // Returning here skips accept(), so keys the area does not use can still reach its parents.
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

void ZoneSchema::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
  annoncer_station_marquee(this);
}

void ZoneSchema::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // Repaints so that the focus mark, drawn only while the area has focus, disappears.
  update();
}
