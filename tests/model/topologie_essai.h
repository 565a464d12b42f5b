// A model ready for an exercise: the topology of the default settings
// (classes C, B, A and the default MAC addresses), the recording screen, a
// generator that plays chosen draws and a fixed clock; and the moves of a
// student who answers every station correctly, made through the model's
// own copy and computation operations.
#pragma once

#include <stdexcept>
#include <string>

#include "../support/dossier_temporaire.h"
#include "doubles.h"
#include "model/corrige.h"
#include "model/generation.h"
#include "model/global.h"
#include "model/parametres.h"
#include "model/passage.h"
#include "model/routeur.h"

// The topology of the default settings, built by start-up itself from an
// empty settings file in a private folder.
inline void topologie_par_defaut(Global& g) {
  const DossierTemporaire dossier;
  dossier.ecrire("devireda.INI", "");
  if (!initialiser_modele(g, dossier.texte())) {
    throw std::logic_error("le modèle n'a pas démarré sur des réglages vides");
  }
}

// The MAC address that a station's ARP cache gives for an IP address; a
// missing entry means the student could not find it (a test fault).
inline std::string mac_en_cache(const Global& g, int cache, const std::string& ip) {
  for (const EntreeArp& entree : g.caches_arp[cache]) {
    if (!ip.empty() && entree.ip == ip) return entree.mac;
  }
  throw std::logic_error("adresse absente du cache " + std::to_string(cache) + " : " + ip);
}

// The source host's four answers, found where the student finds them:
// the destination in the question, the rest in the host's ARP cache.
inline void remplir_adresses(Global& g) {
  const exercice& ex = g.exercice_en_cours();
  AdressesHote& grille = g.adresses[ex.source];
  grille.cellule(1, 1) = g.texte_question.substr(g.commande_question.size());
  grille.cellule(1, 2) = mac_en_cache(g, ex.source, g.table_ip[premier_saut(g)]);
  grille.cellule(2, 1) = g.caches_arp[ex.source][1].ip;
  grille.cellule(2, 2) = g.caches_arp[ex.source][1].mac;
}

// The frame to forward at `routeur`, built by the answer key's moves.
inline void construire_trame(Global& g, int routeur) {
  construire_trame_juste(g, routeur);
}

// One exercise played right through every station, from the source's
// emission to the destination's reception; false if any station refused.
inline bool jouer_exercice(Global& g) {
  remplir_adresses(g);
  if (!emettre_hote(g, g.exercice_en_cours().source)) return false;
  // At most two routers; a router that forwards clears its own flags, so
  // the frame waits at one router at a time.
  for (int passage = 0; passage < 2; ++passage) {
    const int routeur = trame_pour_routeur(g, 1) ? 1 : trame_pour_routeur(g, 2) ? 2 : 0;
    if (routeur == 0) break;
    if (!recevoir_trame(g, routeur)) return false;
    construire_trame(g, routeur);
    if (!emettre_routeur(g, routeur)) return false;
  }
  return accepter_trame_hote(g, g.exercice_en_cours().destination);
}

struct ModeleEssai {
  Global g;
  EcranEnregistre ecran;
  AleatoireFixe aleatoire;
  HorlogeFixe horloge;

  ModeleEssai() {
    topologie_par_defaut(g);  // before the fixed generator: start-up reseeds
    g.ecran = &ecran;
    g.aleatoire = &aleatoire;
    g.horloge = &horloge;
  }
  // The services are members: a copy would point at the original's.
  ModeleEssai(const ModeleEssai&) = delete;
  ModeleEssai& operator=(const ModeleEssai&) = delete;

  // Starts the listed exercise (source, destination, question) as the next
  // one of the list, with the draws that fix its values: time-to-live
  // 155 + `ttl`, source port 3000 + `port`, transport check `haut`, `bas`.
  void commencer(int source, int destination, int question, int ttl = 45, int port = 3699,
                 int haut = 0x0123, int bas = 0x7F57) {
    if (g.nb_exercices >= 20) throw std::logic_error("liste pleine");
    ++g.nb_exercices;
    g.liste_exercices[g.nb_exercices] = {static_cast<std::uint8_t>(source),
                                         static_cast<std::uint8_t>(destination),
                                         static_cast<std::uint8_t>(question)};
    g.exercice_courant = static_cast<std::uint8_t>(g.nb_exercices - 1);
    aleatoire.entiers = {ttl, port, haut, bas};
    nouvel_exercice(g);
  }

  void remplir_adresses() { ::remplir_adresses(g); }
  void construire_trame(int routeur) { ::construire_trame(g, routeur); }
};
