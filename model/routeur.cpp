#include "routeur.h"

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "controle.h"
#include "erreurs.h"
#include "explications.h"
#include "passage.h"
#include "platform/texte_1252.h"
#include "stations.h"

namespace {

EtatRouteur& etat(Global& g, int routeur) {
  verifier_routeur(routeur);
  return g.routeurs[routeur];
}

// Messages of the forwarding check.
const std::string message_duree_vie =
    utf8_vers_cp1252("Mettre à jour la durée de vie au niveau réseau");
const std::string message_total_ip =
    utf8_vers_cp1252("Recalculer le Total de Contrôle au niveau réseau");
const std::string message_total_mac =
    utf8_vers_cp1252("Recalculer le Total de Contrôle au niveau MAC");

}  // namespace

const std::string donnees_application = "abcdefghi...";
const std::string champs_masques = "xxxxxxxxxxxxxxxx";

bool recevoir_trame(Global& g, int routeur) {
  EtatRouteur& r = etat(g, routeur);
  if (!trame_pour_routeur(g, routeur)) {
    compter_erreur(g, EtapeExercice::reception_sans_trame,
                   "Il n'est pas destinataire d'une trame !");
    return false;
  }
  if (g.nb_sauts >= 2) throw std::logic_error("plus de deux routeurs sur un chemin");
  const exercice& ex = g.exercice_en_cours();
  const int groupe = routeur;  // Routeur 1 reads group 1, Routeur 2 group 2

  // The frame is built aside and the model changed only once every value
  // is computed, so that a fault leaves it as it was.
  const std::int32_t controle_ip = produit_controle(g.base_controle, g.ttl_trame);
  const std::string controle_ip_texte = texte_controle_ip(controle_ip);

  // Everything above the MAC layer is rebuilt from the exercise: it is the
  // same on every hop but for the time-to-live and the IP check value.
  Trame recue;
  recue.application = donnees_application;
  recue.transport = {g.port_source, g.commande_question, champs_masques, g.controle_transport};
  recue.ip = {g.table_ip[ex.source], g.table_ip[ex.destination],
              g.protocole_question,  texte_ttl(g.ttl_trame),
              champs_masques,        controle_ip_texte};
  // The MAC fields come from the sender; the check value is computed here
  // over the whole received frame and replaces the sender's.
  for (int ligne = 1; ligne <= 3; ++ligne)
    recue.mac[static_cast<std::size_t>(ligne)] = g.champs_trame[5 * groupe + ligne];
  recue.mac[0] = calculer_controle_trame(g, recue);

  g.ttl_courant = g.ttl_trame;
  g.controle_ip = controle_ip;
  g.controle_ip_texte = controle_ip_texte;
  g.champs_trame[5 * groupe] = recue.mac[0];
  r.recue = std::move(recue);
  r.a_emettre.vider();
  r.duree_vie_calculee = false;
  r.total_ip_calcule = false;
  r.total_mac_calcule = false;
  ++g.nb_sauts;
  return true;
}

void copier_valeur_recue(Global& g, int routeur, Couche couche, int ligne_source,
                         int ligne_destination) {
  EtatRouteur& r = etat(g, routeur);
  r.a_emettre.cellule(couche, ligne_destination) = r.recue.cellule(couche, ligne_source);
  if (couche == Couche::ip) {
    r.total_ip_calcule = false;
    if (ligne_destination == 3) r.duree_vie_calculee = false;
  }
  r.total_mac_calcule = false;
}

void copier_depuis_tables(Global& g, int routeur, const std::string& texte,
                          std::optional<Couche> couche_visible, int ligne_destination,
                          bool depuis_table_routage) {
  EtatRouteur& r = etat(g, routeur);
  if (couche_visible) {
    const int ligne = *couche_visible == Couche::application ? 0 : ligne_destination;
    r.a_emettre.cellule(*couche_visible, ligne) = texte;
    if (*couche_visible == Couche::ip) {
      r.total_ip_calcule = false;
      if (ligne == 3) r.duree_vie_calculee = false;
    }
  }
  // Even when nothing was written, but for the routing table of a router
  // whose table leaves the MAC check value standing.
  if (!(depuis_table_routage && profil_routeur(routeur).table_routage_garde_total_mac)) {
    r.total_mac_calcule = false;
  }
}

void tout_copier(Global& g, int routeur, Couche couche) {
  EtatRouteur& r = etat(g, routeur);
  switch (couche) {
    case Couche::application:
      copier_valeur_recue(g, routeur, Couche::application, 0, 0);
      return;
    case Couche::transport:
      r.a_emettre.transport = r.recue.transport;
      r.total_mac_calcule = false;
      if (profil_routeur(routeur).tout_copier_transport_invalide_ip) {
        r.total_ip_calcule = false;
        r.duree_vie_calculee = false;
      }
      return;
    case Couche::ip: {
      // The frame carries the received time-to-live again, which row 3 now
      // shows.
      const std::int32_t controle = produit_controle(g.base_controle, g.ttl_courant);
      r.a_emettre.ip = r.recue.ip;
      g.ttl_trame = g.ttl_courant;
      g.controle_ip = controle;
      r.duree_vie_calculee = false;
      r.total_ip_calcule = false;
      r.total_mac_calcule = false;
      return;
    }
    case Couche::mac:
      break;
  }
  throw std::invalid_argument("la couche MAC n'a pas de copie complete");
}

bool copier_transport_par_double_clic(Global& g, int routeur) {
  EtatRouteur& r = etat(g, routeur);
  // Elsewhere this double click only chooses the destination cell.
  if (!profil_routeur(routeur).double_clic_transport_copie) return false;
  r.a_emettre.transport = r.recue.transport;
  r.total_mac_calcule = false;
  return true;
}

void calculer_ip(Global& g, int routeur, int ligne) {
  EtatRouteur& r = etat(g, routeur);
  if (ligne == 5 && !r.total_ip_calcule) {
    calculer_controle_ip(g);
    r.total_ip_calcule = true;
    r.a_emettre.ip[5] = g.controle_ip_texte;
    r.total_mac_calcule = false;
  }
  if (ligne == 3 && !r.duree_vie_calculee) {
    // Always from the received time-to-live, so a repeated computation
    // gives the same value.
    if (g.ttl_courant == 0) throw std::underflow_error("duree de vie recue nulle");
    const auto ttl = static_cast<std::uint8_t>(g.ttl_courant - 1);
    const std::int32_t controle = produit_controle(g.base_controle, ttl);
    g.ttl_trame = ttl;
    g.controle_ip = controle;
    r.a_emettre.ip[3] = texte_ttl(g.ttl_trame);
    r.duree_vie_calculee = true;
    r.total_ip_calcule = false;
    r.total_mac_calcule = false;
  }
}

void calculer_mac(Global& g, int routeur, int ligne) {
  EtatRouteur& r = etat(g, routeur);
  if (ligne != 0 || r.total_mac_calcule) return;
  calculer_controle_trame(g, r.a_emettre);
  r.total_mac_calcule = true;
  r.a_emettre.mac[0] = g.controle_mac;
}

JugementEmission juger_emission(Global& g, int routeur) {
  EtatRouteur& r = etat(g, routeur);
  // "Emettre" is offered only between the reception and the forwarding.
  if (!trame_pour_routeur(g, routeur)) {
    throw std::logic_error("le routeur " + std::to_string(routeur) + " n'a pas de trame");
  }
  const exercice& ex = g.exercice_en_cours();
  const int saut = g.nb_sauts;
  const int emetteur = emetteur_saut(ex.source, ex.destination, saut);
  const int recepteur = recepteur_saut(ex.source, ex.destination, saut);
  const Trame& a = r.a_emettre;
  const Trame& recue = r.recue;

  JugementEmission j;
  j.application = a.application != recue.application ? 1 : 0;
  for (std::size_t ligne = 0; ligne < 4; ++ligne) {
    if (a.transport[ligne] != recue.transport[ligne]) ++j.transport;
  }
  for (std::size_t ligne : {0u, 1u, 2u, 4u}) {
    if (a.ip[ligne] != recue.ip[ligne]) ++j.reseau;
  }
  // The computed cells are judged by their flags only, never by content.
  j.duree_vie_manquante = !r.duree_vie_calculee;
  j.total_ip_manquant = !r.total_ip_calcule;
  j.total_mac_manquant = !r.total_mac_calcule;
  j.reseau += (j.duree_vie_manquante ? 1 : 0) + (j.total_ip_manquant ? 1 : 0);
  j.mac += j.total_mac_manquant ? 1 : 0;
  if (a.mac[1] != recue.mac[1]) ++j.mac;
  // Source and destination of the next hop, not those of the hop received.
  if (emetteur == 0 || a.mac[2] != g.table_mac[emetteur]) ++j.mac;
  if (recepteur == 0 || a.mac[3] != g.table_mac[recepteur]) ++j.mac;
  return j;
}

unsigned JugementEmission::total() const {
  return application + transport + reseau + mac;
}

std::vector<std::string> JugementEmission::messages_calculs() const {
  std::vector<std::string> messages;
  if (duree_vie_manquante) messages.push_back(message_duree_vie);
  if (total_ip_manquant) messages.push_back(message_total_ip);
  if (total_mac_manquant) messages.push_back(message_total_mac);
  return messages;
}

std::vector<std::string> JugementEmission::messages_couches() const {
  std::vector<std::string> messages;
  if (application > 0) messages.push_back(" Niveau application incorrect");
  if (transport > 0)
    messages.push_back(std::to_string(transport) + " erreur(s) au niveau transport");
  if (reseau > 0) {
    messages.push_back(std::to_string(reseau) + utf8_vers_cp1252(" erreur(s) au niveau réseau"));
  }
  if (mac > 0) messages.push_back(std::to_string(mac) + " erreur(s) au niveau MAC");
  return messages;
}

void signaler_emission(Global& g, int routeur, const JugementEmission& jugement) {
  const ProfilRouteur& profil = profil_routeur(routeur);
  for (const std::string& message : jugement.messages_calculs()) g.ecran->erreur(message);
  const std::vector<std::string> messages = jugement.messages_couches();
  switch (profil.comptage_emission) {
    case ComptageEmission::total_avant_messages:
      if (jugement.total() > 0) {
        // Each computation left undone is an error of its own here: it
        // goes to its step, out of its layer's.
        const unsigned duree_vie = jugement.duree_vie_manquante ? 1 : 0;
        const unsigned total_ip = jugement.total_ip_manquant ? 1 : 0;
        const unsigned total_mac = jugement.total_mac_manquant ? 1 : 0;
        const auto etape = [routeur](PartieRouteur partie) {
          return etape_routeur(routeur, partie);
        };
        ajouter_erreurs(g, etape(PartieRouteur::application), jugement.application);
        ajouter_erreurs(g, etape(PartieRouteur::transport), jugement.transport);
        ajouter_erreurs(g, etape(PartieRouteur::ip), jugement.reseau - duree_vie - total_ip);
        ajouter_erreurs(g, etape(PartieRouteur::mac), jugement.mac - total_mac);
        ajouter_erreurs(g, etape(PartieRouteur::duree_vie), duree_vie);
        ajouter_erreurs(g, etape(PartieRouteur::total_ip), total_ip);
        ajouter_erreurs(g, etape(PartieRouteur::total_mac), total_mac);
        afficher_erreurs(g);
      }
      for (const std::string& message : messages) g.ecran->erreur(message);
      return;
    case ComptageEmission::un_par_message_de_couche: {
      // One error per layer at fault, at that layer's step; a computation
      // left undone is part of its layer's one error.
      const std::array<std::pair<unsigned, PartieRouteur>, 4> couches = {{
          {jugement.application, PartieRouteur::application},
          {jugement.transport, PartieRouteur::transport},
          {jugement.reseau, PartieRouteur::ip},
          {jugement.mac, PartieRouteur::mac},
      }};
      std::size_t rang = 0;
      for (const auto& [fautes, partie] : couches) {
        if (fautes == 0) continue;
        ajouter_erreurs(g, etape_routeur(routeur, partie), 1);
        g.ecran->erreur(messages.at(rang++));
      }
      if (!messages.empty()) afficher_erreurs(g);
      return;
    }
  }
}

std::vector<std::uint16_t> cumuls_des_messages(const Global& g, int routeur,
                                               const JugementEmission& jugement) {
  const auto plus = [&g](unsigned n) {
    const unsigned place = std::numeric_limits<std::uint16_t>::max() - g.cumul_erreurs;
    return static_cast<std::uint16_t>(g.cumul_erreurs + (n < place ? n : place));
  };
  // The layer (2 network, 3 MAC) of each computation left undone, in the
  // order of their messages.
  std::vector<std::size_t> manquants;
  if (jugement.duree_vie_manquante) manquants.push_back(2);
  if (jugement.total_ip_manquant) manquants.push_back(2);
  if (jugement.total_mac_manquant) manquants.push_back(3);
  const std::size_t couches = jugement.messages_couches().size();
  std::vector<std::uint16_t> cumuls;
  switch (profil_routeur(routeur).comptage_emission) {
    case ComptageEmission::total_avant_messages:
      // Each missing computation is an error of its own; the layer
      // messages come once the whole total is counted.
      for (std::size_t k = 0; k < manquants.size(); ++k)
        cumuls.push_back(plus(static_cast<unsigned>(k + 1)));
      cumuls.insert(cumuls.end(), couches, plus(jugement.total()));
      return cumuls;
    case ComptageEmission::un_par_message_de_couche: {
      // The layers at fault up to `couche` (0 application .. 3 MAC).
      const std::array<unsigned, 4> fautes{jugement.application, jugement.transport,
                                           jugement.reseau, jugement.mac};
      const auto jusqu_a = [&fautes](std::size_t couche) {
        unsigned n = 0;
        for (std::size_t k = 0; k <= couche; ++k) n += fautes[k] > 0 ? 1 : 0;
        return n;
      };
      for (const std::size_t couche : manquants) cumuls.push_back(plus(jusqu_a(couche)));
      for (std::size_t rang = 1; rang <= couches; ++rang)
        cumuls.push_back(plus(static_cast<unsigned>(rang)));
      return cumuls;
    }
  }
  return cumuls;
}

void transmettre_trame(Global& g, int routeur) {
  const ProfilRouteur& profil = profil_routeur(routeur);
  const exercice& ex = g.exercice_en_cours();
  const int emetteur = emetteur_saut(ex.source, ex.destination, g.nb_sauts);
  const int recepteur = recepteur_saut(ex.source, ex.destination, g.nb_sauts);
  // The network the frame leaves on, this router's flags, the next
  // station's flag, and the MAC fields when the next station is the other
  // router.
  g.ecran->tracer_segment(reseau_de_la_station(emetteur));
  g.trame_attendue[profil.interface_gauche()] = false;
  g.trame_attendue[profil.interface_droite()] = false;
  g.trame_attendue[recepteur] = true;
  const ProfilRouteur& autre = profil_routeur(profil.autre_routeur());
  if (recepteur == autre.interface_vers_l_autre()) {
    const int groupe = autre.routeur;
    g.champs_trame[5 * groupe] = g.controle_mac;
    g.champs_trame[5 * groupe + 1] = g.type_trame;
    g.champs_trame[5 * groupe + 2] = g.table_mac[profil.interface_vers_l_autre()];
    g.champs_trame[5 * groupe + 3] = g.table_mac[recepteur];
  }
}

bool emettre_routeur(Global& g, int routeur) {
  const JugementEmission jugement = juger_emission(g, routeur);
  {
    // In training mode each box of the report also says why.
    const ExplicationsEmission explications(g, routeur, jugement);
    signaler_emission(g, routeur, jugement);
  }
  if (jugement.total() > 0) return false;
  transmettre_trame(g, routeur);
  return true;
}
