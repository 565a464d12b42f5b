// How the host windows differ in presentation: one row per host. What the
// hosts do differently is the model's row `ProfilHote` (model/stations.h),
// which each row here refers to. What a further host takes besides these
// two rows: the checklist at the top of model/stations.h.
#pragma once

#include <QString>

#include "model/stations.h"

struct DescriptionHote {
  int hote;                    // station index, also the host number: its row `profil_hote(hote)`
  const char* objet;           // object name of the window
  const char* objet_cache;     // object name of its ARP cache grid
  const char* legende;         // caption before the first exercise
  const char* texte_label2;    // the hint above the address grid
  const char* texte_reussite;  // the large label of the success panel

  const ProfilHote& profil() const { return profil_hote(hote); }
};

// What a screen reader says of the host window's controls besides their
// names: the mouse's hint, then the keys that do the same. The address
// grid's description starts with its row's `texte_label2`, the hint shown
// above it, which Tab never reaches.
extern const char* const description_cache_hote;
extern const char* const description_console_hote;
extern const char* const touches_adresses_hote;

// The row of host `hote` (1..4); any other number is a programming fault.
const DescriptionHote& description_hote(int hote);
