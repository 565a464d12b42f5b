// What differs between the host windows: one row per host. A further host
// would be one more row here, nothing else.
#pragma once

#include <QString>

struct DescriptionHote {
  int hote;                    // station index, also the host number
  const char* objet;           // object name of the window
  const char* objet_cache;     // object name of its ARP cache grid
  const char* legende;         // caption before the first exercise
  bool ordre_hote1;            // Host 1's own rule for the order of the cache rows
  bool serveur;                // "Console"/"Inetcfg" tabs instead of the network button
  const char* texte_label2;    // the hint above the address grid
  const char* texte_reussite;  // the large label of the success panel
};

// The row of host `hote` (1..4); any other number is a programming fault.
const DescriptionHote& description_hote(int hote);
