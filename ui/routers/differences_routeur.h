// How the two router windows differ in presentation, and where every
// control stands. Both windows are built by one class (Tf_routeur) from
// these tables; what the routers do differently is the model's row
// `ProfilRouteur` (model/stations.h), which each row here refers to. A
// third router would be one more row in each, not one more file.
#pragma once

#include <QRect>
#include <QSize>
#include <array>

#include "model/stations.h"

// One row per router window.
struct DifferencesRouteur {
  int routeur;               // 1 or 2: its row `profil_routeur(routeur)`
  const char* nom_objet;     // "f_routeur1"
  const char* legende;       // caption at creation
  bool bordure_fixe;         // Routeur 1 cannot be resized
  QSize taille;              // client area
  const char* nom_cache;     // g_mac1r / g_mac2r
  const char* nom_table;     // table_r1 / table_r2
  const char* bulle_tables;  // hint of the cache and routing-table grids
  bool cache_toujours_surligne;
  // Hint of the received transport and MAC grids (none when empty).
  const char* bulle_recues_transport_mac;
  const char* bulle_mac_a_emettre;
  bool biseaux;  // the vertical lines Bevel1 and Bevel2

  const ProfilRouteur& profil() const { return profil_routeur(routeur); }
};

const DifferencesRouteur& differences_routeur(int routeur);

// Designed place of a control, in pixels relative to its parent: left,
// top, width, height. An empty rectangle: the window has no such control.
// For a grid only the position counts: its size follows from its cells.
struct PlaceControle {
  const char* nom;
  const char* parent;  // object name of the parent, "" for the window
  QRect routeur1;
  QRect routeur2;

  const QRect& pour(int routeur) const { return routeur == 1 ? routeur1 : routeur2; }
};

extern const std::array<PlaceControle, 34> disposition_routeur;

// Cell sizes of the grids.
constexpr int largeur_cellule = 100;
constexpr int largeur_cellule_ip = 110;
constexpr int largeur_cellule_couches = 80;
constexpr int hauteur_cellule = 24;
