// How the two router windows differ in presentation, and where every
// control stands. Both windows are built by one class (FenetreRouteur) from
// these tables; what the routers do differently is the model's row
// `ProfilRouteur` (model/stations.h), which each row here refers to. A
// third router would be one more row in each, not one more file; what else
// it takes is listed at the top of model/stations.h.
#pragma once

#include <QRect>
#include <QSize>
#include <array>

#include "model/global.h"
#include "model/stations.h"

// One row per router window.
struct DifferencesRouteur {
  int routeur;               // 1 or 2: its row `profil_routeur(routeur)`
  const char* nom_objet;     // "f_routeur1"
  bool bordure_fixe;         // Routeur 1 cannot be resized
  QSize taille;              // client area
  const char* nom_cache;     // g_mac1r / g_mac2r
  const char* nom_table;     // table_r1 / table_r2
  const char* bulle_tables;  // hint of the cache and routing-table grids
  bool cache_toujours_surligne;
  bool biseaux;  // the vertical lines Bevel1 and Bevel2

  const ProfilRouteur& profil() const { return profil_routeur(routeur); }
};

const DifferencesRouteur& differences_routeur(int routeur);

// Designed place of a control, in pixels relative to its parent: left,
// top, width, height. An empty rectangle: the window has no such control.
// For a grid only the position counts: its size follows from its cells.
struct PlaceControle {
  const char* nom;
  const char* parent;           // object name of the parent, "" for the window
  std::array<QRect, 2> places;  // Routeur 1, Routeur 2

  const QRect& pour(int routeur) const { return places.at(static_cast<std::size_t>(routeur - 1)); }
};

extern const std::array<PlaceControle, 34> disposition_routeur;

// One layer of the frame area: its controls' names, texts and hints. The
// hints differ between the routers: one per router, nullptr for none.
struct DescriptionCouche {
  Couche couche;
  const char* panneau;
  const char* nom_accessible;  // "couche application", ...
  const char* recue;
  const char* a_emettre;
  const char* tout;  // nullptr for the MAC layer, which has no whole copy
  const char* invite;
  const char* texte_invite;
  int largeur_cellule;
  std::array<const char*, 2> bulles_recue;      // Routeur 1, Routeur 2
  std::array<const char*, 2> bulles_a_emettre;  // Routeur 1, Routeur 2

  const char* bulle_recue(int routeur) const {
    return bulles_recue.at(static_cast<std::size_t>(routeur - 1));
  }
  const char* bulle_a_emettre(int routeur) const {
    return bulles_a_emettre.at(static_cast<std::size_t>(routeur - 1));
  }
};

// Application, transport, IP, MAC: indexed by `Couche`.
extern const std::array<DescriptionCouche, 4> description_couches;

// Names of the layers in the selector `couches`, top to bottom.
extern const std::array<const char*, 4> noms_couches;

// Cell sizes of the grids.
constexpr int largeur_cellule = 100;
constexpr int largeur_cellule_ip = 110;
constexpr int largeur_cellule_couches = 80;
constexpr int hauteur_cellule = 24;
