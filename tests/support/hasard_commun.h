// What the parts of the random student share (support/hasard*.cpp): the
// stations' regions on the diagram, how a window or control is named in
// the log, and finding a control by its object name.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>

#include "support/hasard.h"

namespace eleve_hasard {

// A station of the diagram: its window's hit region in image-area
// coordinates (bounds included).
struct Region {
  int x1, x2, y1, y2;
};
// Hosts 1..4, then Routeur 1 and 2. The image area is 137 pixels high, so
// the hosts' regions stop at its last row.
inline constexpr std::array<Region, 6> regions{{{12, 41, 94, 136},
                                                {164, 193, 94, 136},
                                                {225, 263, 94, 136},
                                                {378, 406, 94, 136},
                                                {70, 138, 18, 57},
                                                {281, 347, 18, 57}}};
inline constexpr int largeur_image = 449;
inline constexpr int hauteur_image = 137;

inline QPoint centre(const Region& r) {
  return QPoint((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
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
