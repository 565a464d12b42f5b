// What the parts of the random student share (support/hasard*.cpp): the
// stations' regions on the diagram, how a window or control is named in
// the log, and finding a control by its object name.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <array>

#include "model/schema.h"
#include "support/hasard.h"

namespace eleve_hasard {

// The stations' hit regions of the diagram, hosts 1..4 then Routeur 1 and
// 2, within the image area: the hosts' regions stop at its last row.
inline const std::array<Region, 6> regions = [] {
  std::array<Region, 6> dans_l_image{};
  for (std::size_t k = 0; k < dans_l_image.size(); ++k) {
    Region r = stations_schema[k].region;
    r.y2 = std::min(r.y2, hauteur_zone_schema - 1);
    dans_l_image[k] = r;
  }
  return dans_l_image;
}();
inline constexpr int largeur_image = largeur_zone_schema;
inline constexpr int hauteur_image = hauteur_zone_schema;

inline QPoint centre(const Region& r) {
  return QPoint(r.centre_x(), r.centre_y());
}

inline QString nom(const QObject* objet) {
  return objet->objectName().isEmpty() ? QString::fromLatin1(objet->metaObject()->className())
                                       : objet->objectName();
}

// "fenetre/controle" for the log.
inline QString chemin(const QWidget* controle) {
  return nom(controle->window()) + u'/' + nom(controle);
}

}  // namespace eleve_hasard

template <class T>
T* EleveHasard::controle(QWidget* fenetre, const char* nom_controle) const {
  auto* trouve = fenetre->findChild<T*>(QString::fromLatin1(nom_controle));
  if (trouve == nullptr)
    qFatal("EleveHasard: no %s in %s", nom_controle, qPrintable(eleve_hasard::nom(fenetre)));
  return trouve;
}
