// The image area `Image` of the main window: the diagram of model/schema.h
// centred in the area. A press reports its position in the area's own
// coordinates. From the keyboard (Tab gives it the focus), the arrows move
// a focus mark between the six stations from left to right, and Return or
// Space opens the marked station by the same report as a press in its
// region. Screen readers see one item per station (schema_accessible.h).
#pragma once

#include <QImage>
#include <QWidget>
#include <array>

#include "model/schema.h"

class ZoneSchema : public QWidget {
  Q_OBJECT

 public:
  explicit ZoneSchema(QWidget* parent);

  // The picture at scale 1, with the networks' lines as traced.
  const QImage& schema() const;
  // Where the picture's top left corner lies in the area.
  QPoint origine() const;

  // Draws the line of network 1..3 in `couleur` (in each picture drawn so
  // far, and in those drawn later).
  void tracer(int reseau, const QColor& couleur);

  // The stations from left to right: which station, its region (in the
  // area's coordinates) and its name (its window's caption).
  static constexpr int nb_stations_schema =
      static_cast<int>(std::tuple_size_v<decltype(stations_schema)>);
  static Station station(int rang);
  static QRect region(int rang);
  static QString nom_station(int rang);
  // The station the focus mark is on.
  int rang_marque() const { return rang_marque_; }
  void marquer(int rang);
  // The station where the frame waits, -1 for none; screen readers hear it
  // in that station's description.
  int rang_trame() const { return rang_trame_; }
  void marquer_trame(int rang) { rang_trame_ = rang; }
  // Opens station `rang` as a press in the middle of its region does.
  void ouvrir_station(int rang);

 signals:
  void appui(int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The picture drawn at `echelle`, with the lines as traced.
  QImage dessiner(qreal echelle) const;

  // The pictures are drawn when first needed, not when the window is made:
  // the one at scale 1 (also what `schema` gives), and the one at a scaled
  // screen's scale; a screen at 150 % never needs the first.
  mutable QImage schema_;
  QImage schema_fin_;
  std::array<QColor, nb_reseaux> couleurs_reseaux_;
  int rang_marque_ = 0;
  int rang_trame_ = -1;
};
