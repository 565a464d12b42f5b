/*
 * Explains the exercise in progress for practice mode. The answer key from corrige_exercice is
 * turned into one PasExplique per value: the cell, the rule that gives its value (reasoned from
 * the topology, the routing tables and the ARP caches), and where the student finds it. To tell
 * which cell is wrong, a right state is built on a silent copy (Essai), one of the student's
 * values is put back into it, and the model's own check is run again on that copy. texte_de_boite
 * adds the reasons to a host's warning box. ExplicationsEmission stands in for the screen during a
 * router's forwarding report and swaps each expected error box for its explained text. A fault
 * while reasoning is reported to the terminal and leaves the plain box.
 */
#include "explications.h"

#include <array>
#include <charconv>
#include <optional>
#include <stdexcept>

#include "corrige.h"
#include "passage.h"
#include "platform/fichiers.h"
#include "platform/texte_1252.h"
#include "platform/textes.h"
#include "presentation.h"

namespace {

// A copy of the state to try the check on: nothing it shows or counts
// reaches the student.
struct Essai {
  // The screen is silent so that nothing shown by the copy reaches the student. Explanations are
  // off so that a check run on the copy skips texte_de_boite and ExplicationsEmission, which both
  // return early when `explications` is false, and so cannot reenter these reasons.
  explicit Essai(const Global& g) : b(g) {
    b.ecran = &ecran_muet();
    b.explications = false;
  }
  // A copy of a right state, used to change one field and judge again. The copied `b` is made
  // silent again, as in the constructor above.
  Essai(const Essai& autre) : b(autre.b) { b.ecran = &ecran_muet(); }
  Essai& operator=(const Essai&) = delete;
  Global b;
};

// A value without its blanks at either end.
std::string valeur_sans_blancs(std::string_view texte) {
  return std::string(sans_blancs(texte, blanc_de_ligne));
}

// The groups of a dotted address ("172.020.150.122"); nothing when it is
// not four decimal groups.
std::optional<std::array<int, 4>> groupes(const std::string& adresse) {
  std::array<int, 4> g{};
  const char* p = adresse.data();
  const char* fin = adresse.data() + adresse.size();
  for (std::size_t k = 0; k < g.size(); ++k) {
    if (k > 0) {
      if (p == fin || *p != '.') return std::nullopt;
      ++p;
    }
    // from_chars takes leading zeros, so "020" reads 20. A group with a sign, a value above 255 or
    // no digits fails.
    const auto [suite, erreur] = std::from_chars(p, fin, g[k]);
    if (erreur != std::errc() || g[k] < 0 || g[k] > 255) return std::nullopt;
    p = suite;
  }
  if (p != fin) return std::nullopt;
  return g;
}

// The network of `adresse` under `masque`, group by group, written as the
// topology writes addresses ("172.020.000.000").
std::string reseau_sous_masque(const std::string& adresse, const std::string& masque) {
  const auto a = groupes(adresse);
  const auto m = groupes(masque);
  // When either text is not four groups, the address comes back unchanged, so the explanation
  // still reads.
  if (!a || !m) return adresse;
  std::string reseau;
  for (std::size_t k = 0; k < 4; ++k) {
    const int v = (*a)[k] & (*m)[k];
    if (k > 0) reseau += '.';
    reseau += static_cast<char>('0' + v / 100);
    reseau += static_cast<char>('0' + v / 10 % 10);
    reseau += static_cast<char>('0' + v % 10);
  }
  return reseau;
}

// The network station `station` lies on, its mask, and the network its
// address gives under that mask.
struct Reseau {
  std::string adresse;
  std::string masque;
};
Reseau reseau_de(const Global& g, int station) {
  // The mask is that of the network index returned by reseau_de_la_station, and the network is the
  // station's address under that mask.
  const std::string& masque = g.masque_reseau[reseau_de_la_station(station)];
  return {reseau_sous_masque(g.table_ip[station], masque), masque};
}

// "Routeur 2 gauche (172.020.111.207)".
std::string nom_et_ip(const Global& g, int station) {
  return nom_station(g, station) + " (" + g.table_ip[station] + ")";
}

// "réseau 172.020.000.000 (masque 255.255.000.000)".
std::string texte_reseau(const Reseau& r) {
  return utf8_vers_cp1252("réseau ") + r.adresse + utf8_vers_cp1252(" (masque ") + r.masque + ")";
}

// A time-to-live as the grids write it ("0C8") and in decimal.
std::string ttl_et_decimal(const std::string& hexa) {
  unsigned valeur = 0;
  // The time-to-live is read as hexadecimal: "0C8" gives 200, shown as "0C8 (200)". A text that is
  // not entirely hex digits is shown alone.
  const auto [fin, erreur] = std::from_chars(hexa.data(), hexa.data() + hexa.size(), valeur, 16);
  if (erreur != std::errc() || fin != hexa.data() + hexa.size()) return hexa;
  return hexa + " (" + std::to_string(valeur) + ")";
}

// --- The route a router takes -----------------------------------------

struct RouteSuivie {
  int ligne = 0;  // row 1..3 of the routing table
  bool par_defaut = false;
  std::string reseau;  // as the grid shows it
  std::string masque;
  std::string via;   // the "Via" column
  int prochain = 0;  // the station the frame goes to next
  int sortie = 0;    // the router's interface toward it
};

// The row of `routeur`'s routing table whose network holds the address of
// host `destination` (its address under the row's mask is the row's
// network), or else the default route; then the next station (the
// gateway, or the destination itself when the row says "Direct") and the
// interface on that station's network. Nothing when no row fits.
std::optional<RouteSuivie> route_vers(const Global& g, int routeur, int destination) {
  const ProfilRouteur& profil = profil_routeur(routeur);
  const std::string& ip = g.table_ip[destination];
  const std::vector<Route> routes = routes_affichees(g, routeur);
  std::optional<RouteSuivie> choisie;
  // First pass: rows that name a network, in table order. The first row that fits wins, because
  // the loop stops once `choisie` is set.
  for (std::size_t k = 0; k < routes.size() && !choisie; ++k) {
    const Route& route = routes[k];
    const auto reseau = groupes(route.reseau);
    if (!reseau) continue;
    if (*reseau == std::array<int, 4>{0, 0, 0, 0}) continue;
    // The mask of the row: that of the network whose part it holds.
    const std::string& brut = g.tables_routage[routeur][static_cast<int>(k) + 1].reseau;
    std::string masque;
    for (int n = 1; n <= nb_reseaux; ++n) {
      if (g.prefixe_reseau[n] == brut) masque = g.masque_reseau[n];
    }
    // A row whose raw text is no network prefix has no mask and is never chosen.
    if (masque.empty()) continue;
    if (reseau_sous_masque(ip, masque) != route.reseau) continue;
    choisie = RouteSuivie{static_cast<int>(k) + 1, false, route.reseau, masque, route.passerelle};
  }
  for (std::size_t k = 0; k < routes.size() && !choisie; ++k) {
    const auto reseau = groupes(routes[k].reseau);
    if (reseau && *reseau == std::array<int, 4>{0, 0, 0, 0}) {
      choisie = RouteSuivie{static_cast<int>(k) + 1, true, routes[k].reseau, "000.000.000.000",
                            routes[k].passerelle};
    }
  }
  if (!choisie) return std::nullopt;
  // A gateway is an address of the topology; otherwise the network is the
  // router's own and the frame goes straight to the destination.
  choisie->prochain = destination;
  // When the "Via" text equals a station's address, that station (the gateway) is the next one.
  // Any other text, such as "Direct", leaves the destination. If several stations match, the last
  // one wins.
  for (int station = 1; station <= nb_stations; ++station) {
    if (g.table_ip[station] == choisie->via) choisie->prochain = station;
  }
  const int reseau_suivant = reseau_de_la_station(choisie->prochain);
  // The outgoing interface is whichever of the router's two interfaces shares the next station's
  // network. It stays 0 when neither does.
  for (const int interface : {profil.interface_gauche(), profil.interface_droite()}) {
    if (reseau_de_la_station(interface) == reseau_suivant) choisie->sortie = interface;
  }
  return choisie;
}

// "Cache ARP de Routeur 1 : la ligne de Routeur 2 gauche (172.020.111.207),
// colonne MAC : 00-35-8A-96-01-42." The address as cache `cache` gives it.
std::string dans_le_cache(const Global& g, int cache, const std::string& proprietaire,
                          int station) {
  // The address defaults to the topology's MAC. The first cache entry with the station's IP
  // replaces it, so the text shows what the student reads in that cache. Entries with an empty IP
  // are skipped.
  std::string mac = g.table_mac[station];
  for (const EntreeArp& entree : g.caches_arp[cache]) {
    if (!entree.ip.empty() && entree.ip == g.table_ip[station]) {
      mac = entree.mac;
      break;
    }
  }
  return utf8_vers_cp1252("Cache ARP de ") + proprietaire + utf8_vers_cp1252(" : la ligne de ") +
         nom_et_ip(g, station) + utf8_vers_cp1252(", colonne MAC : ") + mac + ".";
}

// --- Reasons of each move ---------------------------------------------

const char* nom_de_couche(Couche couche) {
  switch (couche) {
    case Couche::application:
      return "application";
    case Couche::transport:
      return "transport";
    case Couche::ip:
      return "IP";
    case Couche::mac:
      return "MAC";
  }
  return "";
}

GrilleReponse grille_de(Couche couche) {
  switch (couche) {
    case Couche::application:
      return GrilleReponse::couche_appli_a_emettre;
    case Couche::transport:
      return GrilleReponse::couche_transport_a_emettre;
    case Couche::ip:
      return GrilleReponse::couche_ip_a_emettre;
    case Couche::mac:
      return GrilleReponse::couche_mac_a_emettre;
  }
  return GrilleReponse::couche_appli_a_emettre;
}

// The inverse of grille_de for the four outgoing grids. Every other grid, adresses and reception
// included, gives application.
Couche couche_de(GrilleReponse grille) {
  switch (grille) {
    case GrilleReponse::couche_transport_a_emettre:
      return Couche::transport;
    case GrilleReponse::couche_ip_a_emettre:
      return Couche::ip;
    case GrilleReponse::couche_mac_a_emettre:
      return Couche::mac;
    default:
      return Couche::application;
  }
}

void raison_emission(const Global& g, const exercice& ex, int premier, const ValeurCorrigee& v,
                     PasExplique& pas) {
  const int s = ex.source;
  const int d = ex.destination;
  const ProfilHote& profil = profil_hote(s);
  pas.champ = nom_station(g, s) + utf8_vers_cp1252(", adresses, ") + v.intitule;
  const std::string propre_ligne =
      utf8_vers_cp1252("Cache ARP de ") + nom_station(g, s) +
      utf8_vers_cp1252(", sa propre ligne (un cache commence par la station même)");
  // Destination IP: the address named by the console question.
  if (v.colonne == 1 && v.ligne == 1) {
    pas.regle = utf8_vers_cp1252("La question « ") + valeur_sans_blancs(g.commande_question) +
                utf8_vers_cp1252(" » vise ") + g.table_ip[d] +
                utf8_vers_cp1252(" : c'est l'adresse IP de ") + nom_station(g, d) +
                utf8_vers_cp1252(", la destination ; la couche réseau la garde de bout en bout.");
    pas.ou = utf8_vers_cp1252("Console de ") + nom_station(g, s) +
             utf8_vers_cp1252(" : double clic sur l'adresse de la question.");
  } else if (v.colonne == 1 && v.ligne == 2) {
    // Destination MAC: it depends on whether source and destination give the same network under
    // their own masks.
    const Reseau rs = reseau_de(g, s);
    const Reseau rd = reseau_de(g, d);
    if (rs.adresse == rd.adresse) {
      pas.regle = nom_et_ip(g, s) + utf8_vers_cp1252(" et ") + nom_et_ip(g, d) +
                  utf8_vers_cp1252(" sont sur le même ") + texte_reseau(rs) +
                  utf8_vers_cp1252(" : la trame va directement à la destination, sans routeur.");
    } else {
      pas.regle =
          nom_station(g, s) + utf8_vers_cp1252(" est sur le ") + texte_reseau(rs) +
          utf8_vers_cp1252(", ") + nom_station(g, d) + " (" + g.table_ip[d] +
          utf8_vers_cp1252(") sur le ") + texte_reseau(rd) +
          utf8_vers_cp1252(" : un autre réseau, la trame va au premier routeur du chemin, ") +
          nom_et_ip(g, premier);
      const int passerelle = g.passerelle_hote[s];
      // `premier` is the first router interface as the emission check finds it. It may differ from
      // the host's default gateway.
      if (premier == passerelle) {
        pas.regle += utf8_vers_cp1252(", la passerelle par défaut de ") + nom_station(g, s) + ".";
      } else {
        pas.regle +=
            utf8_vers_cp1252(", et non la passerelle par défaut ") + nom_et_ip(g, passerelle);
        // The other interface of the router that owns `premier`. When it lies on the destination's
        // network, the rule explains why the default gateway would be a detour.
        const ProfilRouteur& routeur = routeur_de_l_interface(premier);
        const int autre = premier == routeur.interface_gauche() ? routeur.interface_droite()
                                                                : routeur.interface_gauche();
        if (reseau_de_la_station(autre) == reseau_de_la_station(d)) {
          pas.regle += utf8_vers_cp1252(" : ") + routeur.nom +
                       utf8_vers_cp1252(" a son autre interface, ") + nom_station(g, autre) +
                       utf8_vers_cp1252(
                           ", sur le réseau de la destination ; par la passerelle par défaut, la "
                           "trame ferait un détour.");
        } else {
          pas.regle += ".";
        }
      }
    }
    // The value is read from the source host's own ARP cache, on the line of the first router
    // interface.
    pas.ou = dans_le_cache(g, profil.cache, nom_station(g, s), premier);
  } else if (v.colonne == 2 && v.ligne == 1) {
    // Source IP: the emitting host itself, found on the first line of its cache and, depending on
    // the host's profile, also in its settings.
    pas.regle =
        utf8_vers_cp1252("La source de la trame est l'hôte qui émet : ") + nom_et_ip(g, s) + ".";
    pas.ou = propre_ligne;
    if (profil.proprietes_tcpip)
      pas.ou += utf8_vers_cp1252(" ; aussi dans « Réseau » (propriétés TCP/IP)");
    if (profil.fichier_inetcfg)
      pas.ou += utf8_vers_cp1252(" ; aussi dans l'onglet « Inetcfg » de la console");
    pas.ou += ".";
  } else {
    pas.regle =
        utf8_vers_cp1252("L'adresse MAC source est celle de la carte de l'hôte qui émet, ") +
        nom_station(g, s) + utf8_vers_cp1252(" : ") + g.table_mac[s] + ".";
    pas.ou = propre_ligne + utf8_vers_cp1252(", colonne MAC.");
  }
}

// Fills the reasons for one outgoing cell of router `routeur`. `saut` is the router step's rank in
// the key, 1 for the first router crossed.
void raison_routeur(const Global& g, const exercice& ex, int routeur, int saut,
                    const ValeurCorrigee& v, PasExplique& pas) {
  const ProfilRouteur& profil = profil_routeur(routeur);
  std::string libelle = valeur_sans_blancs(Trame::libelle(v.couche, v.ligne));
  pas.champ = profil.nom + utf8_vers_cp1252(", couche ") + nom_de_couche(v.couche) +
              utf8_vers_cp1252(" à émettre") +
              (libelle.empty() ? std::string() : ", " + utf8_vers_cp1252(libelle));
  const std::string copie = utf8_vers_cp1252(
      "Copie de la trame reçue : « Tout copier », ou double clic sur la valeur reçue.");
  const std::string la_case =
      utf8_vers_cp1252("« ") + utf8_vers_cp1252(libelle) + utf8_vers_cp1252(" »");
  // The application and transport layers are copied unchanged, so their reasons end here.
  switch (v.couche) {
    case Couche::application:
      pas.regle = utf8_vers_cp1252(
                      "Un routeur ne lit pas la couche application : les données passent telles "
                      "quelles (") +
                  v.valeur + ").";
      pas.ou = copie;
      return;
    case Couche::transport:
      pas.regle = utf8_vers_cp1252("Un routeur ne lit pas la couche transport : ") + la_case +
                  utf8_vers_cp1252(" passe inchangé (") + v.valeur +
                  utf8_vers_cp1252(
                      ") ; ports et total de contrôle de transport restent ceux de bout en bout.");
      pas.ou = copie;
      return;
    case Couche::ip:
      break;
    case Couche::mac:
      break;
  }
  // IP rows: 0 source and 1 destination address, 3 time-to-live, 5 check value. Every other row is
  // copied unchanged.
  if (v.couche == Couche::ip) {
    switch (v.ligne) {
      case 0:
      case 1: {
        const int hote = v.ligne == 0 ? ex.source : ex.destination;
        pas.regle = utf8_vers_cp1252(
                        "Les adresses IP restent celles des deux hôtes sur tout le chemin : ") +
                    la_case + utf8_vers_cp1252(" est ") + nom_et_ip(g, hote) + ".";
        pas.ou = copie;
        return;
      }
      // Both values come from the play of the key. For example, a received "0C8" is shown as "0C8
      // (200)".
      case 3:
        pas.regle = utf8_vers_cp1252("Chaque routeur diminue la durée de vie de 1 : reçue ") +
                    ttl_et_decimal(v.recu) + utf8_vers_cp1252(", à émettre ") +
                    ttl_et_decimal(v.valeur) + ".";
        pas.ou = utf8_vers_cp1252(
            "Double clic sur la case « Durée de vie » de la couche IP à émettre (CALCULER).");
        return;
      case 5:
        pas.regle =
            utf8_vers_cp1252("La durée de vie a changé, donc le total de contrôle IP aussi : ") +
            v.recu + utf8_vers_cp1252(" reçu, ") + v.valeur +
            utf8_vers_cp1252(" à émettre, calculé sur la nouvelle durée de vie.");
        pas.ou = utf8_vers_cp1252(
            "Double clic sur la case « Total de contrôle » de la couche IP à émettre, après la "
            "durée de vie.");
        return;
      default:
        pas.regle = utf8_vers_cp1252(
                        "Un routeur ne change que la durée de vie et le total de contrôle de la "
                        "couche IP : ") +
                    la_case + utf8_vers_cp1252(" passe inchangé (") + valeur_sans_blancs(v.valeur) +
                    ").";
        pas.ou = copie;
        return;
    }
  }
  // The MAC layer is rebuilt for the next network.
  const std::optional<RouteSuivie> route = route_vers(g, routeur, ex.destination);
  // When no routing row fits, the sender and receiver of hop `saut` come from emetteur_saut and
  // recepteur_saut instead of the table.
  const int sortie = route ? route->sortie : emetteur_saut(ex.source, ex.destination, saut);
  const int prochain = route ? route->prochain : recepteur_saut(ex.source, ex.destination, saut);
  std::string par_la_route;
  // The sentence that names the routing row. The source and destination MAC reasons both use it.
  if (route) {
    par_la_route = route->par_defaut
                       ? utf8_vers_cp1252("aucune ligne de la table de routage de ") + profil.nom +
                             utf8_vers_cp1252(" n'a le réseau de ") + g.table_ip[ex.destination] +
                             utf8_vers_cp1252(" : c'est la route par défaut, ligne ") +
                             std::to_string(route->ligne) + " (" + route->reseau +
                             utf8_vers_cp1252(", « Via » ") + route->via + ")"
                       : utf8_vers_cp1252("la ligne ") + std::to_string(route->ligne) +
                             utf8_vers_cp1252(" de la table de routage (réseau ") + route->reseau +
                             utf8_vers_cp1252(", masque ") + route->masque +
                             utf8_vers_cp1252(", « Via » ") + route->via +
                             utf8_vers_cp1252(") contient ") + g.table_ip[ex.destination];
  }
  // MAC rows: 1 type, 2 source, 3 destination. The default case is row 0, the check value, which
  // drapeau_du_calcul marks as computed.
  switch (v.ligne) {
    case 1:
      pas.regle = utf8_vers_cp1252("Le type de la trame (") + valeur_sans_blancs(v.valeur) +
                  utf8_vers_cp1252(") ne change pas d'un réseau à l'autre.");
      pas.ou = utf8_vers_cp1252("Copie de la ligne « Type » de la trame reçue.");
      return;
    case 2:
      pas.regle = utf8_vers_cp1252(
                      "La couche MAC est refaite à chaque saut : la source est l'interface de "
                      "sortie du routeur, ") +
                  nom_et_ip(g, sortie) + utf8_vers_cp1252(", celle du réseau où va la trame") +
                  (route ? " (" + par_la_route + ")" : std::string()) +
                  utf8_vers_cp1252(". Reçue : ") + v.recu +
                  utf8_vers_cp1252(", celle du saut précédent.");
      // The source MAC is the router's own cache line for its outgoing interface.
      pas.ou = dans_le_cache(g, profil.cache, profil.nom, sortie);
      return;
    case 3:
      // When the next station is the destination itself, the frame is delivered directly;
      // otherwise it goes to the gateway found above.
      pas.regle =
          (route ? utf8_vers_cp1252("Pour la destination : ") + par_la_route + " ; "
                 : std::string()) +
          (prochain == ex.destination
               ? utf8_vers_cp1252("elle est sur le réseau de l'interface de sortie, la trame va "
                                  "directement à ") +
                     nom_et_ip(g, prochain)
               : utf8_vers_cp1252("le prochain saut est la passerelle ") + nom_et_ip(g, prochain)) +
          utf8_vers_cp1252(". L'adresse reçue, ") + v.recu +
          utf8_vers_cp1252(", était celle du saut précédent.");
      pas.ou = dans_le_cache(g, profil.cache, profil.nom, prochain);
      return;
    default:
      pas.regle =
          utf8_vers_cp1252(
              "Les adresses MAC, la durée de vie et le total IP ont changé : le total de contrôle "
              "MAC est recalculé sur toute la nouvelle trame (") +
          v.recu + utf8_vers_cp1252(" reçu).");
      pas.ou = utf8_vers_cp1252(
          "Double clic sur la case « Total de Contrôle » de la couche MAC à émettre, en dernier, "
          "toute la trame remplie.");
      return;
  }
}

// The reception step has no value to enter, only the button to press at the destination.
void raison_reception(const Global& g, const exercice& ex, PasExplique& pas) {
  const int d = ex.destination;
  pas.champ = nom_station(g, d) + utf8_vers_cp1252(", « Réception »");
  pas.regle = nom_station(g, d) +
              utf8_vers_cp1252(" est la destination : l'adresse IP destination de la trame, ") +
              g.table_ip[d] +
              utf8_vers_cp1252(", est la sienne, et la trame arrive à sa carte (adresse MAC ") +
              g.table_mac[d] + ").";
  pas.ou =
      utf8_vers_cp1252("Fenêtre de ") + nom_station(g, d) + utf8_vers_cp1252(" : « Réception ».");
}

// The station that receives the first hop, as the emission check finds it.
int premier_saut_de(const Global& g) {
  // The copy keeps the real hop count untouched. Setting it to 0 makes premier_saut answer for the
  // first hop, wherever the frame is now.
  Essai essai(g);
  essai.b.nb_sauts = 0;
  return premier_saut(essai.b);
}

// --- Which field is wrong -------------------------------------------------

// The flag that stands for a computed cell of the frame to forward (the
// forwarding check judges those cells by it); none for a copied one.
template <typename Etat>
auto drapeau_du_calcul(Etat& r, Couche couche, int ligne) -> decltype(&r.duree_vie_calculee) {
  // The three computed cells: IP rows 3 and 5, and MAC row 0. The template returns bool* for a
  // mutable state and const bool* for a const one.
  if (couche == Couche::ip && ligne == 3) return &r.duree_vie_calculee;
  if (couche == Couche::ip && ligne == 5) return &r.total_ip_calcule;
  if (couche == Couche::mac && ligne == 0) return &r.total_mac_calcule;
  return nullptr;
}

// Whether the student's answer to `pas` at `routeur` is wrong: the right
// frame with that one field as the student has it fails the check.
bool faux_au_routeur(const Global& g, const Essai& juste, int routeur, const PasExplique& pas) {
  // Starts from the right frame; only the field of `pas` receives the student's answer.
  Essai essai(juste);
  const Couche couche = couche_de(pas.grille);
  EtatRouteur& r = essai.b.routeurs[routeur];
  const EtatRouteur& eleve = g.routeurs[routeur];
  // A computed cell is judged by its flag, so the student's flag is copied rather than the cell's
  // text.
  if (bool* drapeau = drapeau_du_calcul(r, couche, pas.ligne)) {
    *drapeau = *drapeau_du_calcul(eleve, couche, pas.ligne);
  } else {
    r.a_emettre.cellule(couche, pas.ligne) = eleve.a_emettre.cellule(couche, pas.ligne);
  }
  // Every other field is right, so any fault the check counts comes from this one field.
  return juger_emission(essai.b, routeur).total() > 0;
}

std::string ligne_avec_message(const std::string& message, const std::string& lignes) {
  // A blank line separates the check's message from the reasons.
  return lignes.empty() ? message : message + "\n\n" + lignes;
}

// Where the frame waits, for a reception pressed where it does not.
std::string lignes_trame_ailleurs(const Global& g) {
  const exercice& ex = g.exercice_en_cours();
  int attend = 0;
  // The first station flagged as expecting the frame. It stays 0 when no station is.
  for (int station = 1; station <= nb_stations && attend == 0; ++station) {
    if (g.trame_attendue[station]) attend = station;
  }
  std::string regle =
      utf8_vers_cp1252("Règle : une station ne prend que la trame qui lui est adressée. ");
  std::string ou;
  // Four cases: not yet emitted, waiting at the destination, at another host, or at a router
  // interface.
  if (attend == 0) {
    regle += utf8_vers_cp1252("La trame n'est pas encore partie : ") + nom_station(g, ex.source) +
             utf8_vers_cp1252(", la source, doit d'abord l'émettre.");
    ou = utf8_vers_cp1252("Fenêtre de ") + nom_station(g, ex.source) +
         utf8_vers_cp1252(" : remplir les adresses, puis « Emettre ».");
  } else if (attend == ex.destination) {
    regle += utf8_vers_cp1252("La trame est adressée à ") + nom_et_ip(g, attend) +
             utf8_vers_cp1252(", la destination : elle seule la reçoit.");
    ou = utf8_vers_cp1252("Fenêtre de ") + nom_station(g, attend) +
         utf8_vers_cp1252(" : « Réception ».");
  } else if (attend <= nb_hotes) {
    regle += utf8_vers_cp1252("La trame attend à ") + nom_et_ip(g, attend) + ".";
    ou = utf8_vers_cp1252("Fenêtre de ") + nom_station(g, attend) +
         utf8_vers_cp1252(" : « Réception ».");
  } else {
    const ProfilRouteur& routeur = routeur_de_l_interface(attend);
    regle += utf8_vers_cp1252("La trame attend maintenant à ") + nom_et_ip(g, attend) +
             utf8_vers_cp1252(" : son adresse MAC destination est celle de cette interface.");
    ou = utf8_vers_cp1252("Fenêtre de ") + routeur.nom + utf8_vers_cp1252(" : « Trame reçue ».");
  }
  return regle + utf8_vers_cp1252("\nOù : ") + ou;
}

}  // namespace

std::vector<PasExplique> explications_exercice(const Global& g) {
  // `termine` is false: explanations concern an exercise still being played.
  const std::optional<Corrige> corrige = corrige_exercice(g, false);
  if (!corrige) return {};
  const exercice& ex = g.exercice_en_cours();
  std::vector<PasExplique> pas;
  // Counts router steps, so the first router gets hop 1 for emetteur_saut and recepteur_saut.
  int saut = 0;
  for (std::size_t k = 0; k < corrige->etapes.size(); ++k) {
    const EtapeCorrigee& etape = corrige->etapes[k];
    switch (etape.genre) {
      case EtapeCorrigee::Genre::emission: {
        // The first hop is computed on a silent copy, once per emission step.
        const int premier = premier_saut_de(g);
        for (std::size_t rang = 0; rang < etape.valeurs.size(); ++rang) {
          const ValeurCorrigee& v = etape.valeurs[rang];
          PasExplique p;
          p.station = Station::de_l_hote(etape.numero);
          p.grille = GrilleReponse::adresses;
          p.colonne = v.colonne;
          p.ligne = v.ligne;
          p.etape = k;
          p.rang = rang;
          p.valeur = v.valeur;
          raison_emission(g, ex, premier, v, p);
          pas.push_back(std::move(p));
        }
        break;
      }
      case EtapeCorrigee::Genre::routeur:
        ++saut;
        for (std::size_t rang = 0; rang < etape.valeurs.size(); ++rang) {
          const ValeurCorrigee& v = etape.valeurs[rang];
          PasExplique p;
          p.station = Station::du_routeur(etape.numero);
          p.grille = grille_de(v.couche);
          p.colonne = 0;
          p.ligne = v.ligne;
          p.etape = k;
          p.rang = rang;
          p.valeur = v.valeur;
          raison_routeur(g, ex, etape.numero, saut, v, p);
          pas.push_back(std::move(p));
        }
        break;
      // Reception gives one step with no value, column or line.
      case EtapeCorrigee::Genre::reception: {
        PasExplique p;
        p.station = Station::de_l_hote(etape.numero);
        p.grille = GrilleReponse::reception;
        p.etape = k;
        raison_reception(g, ex, p);
        pas.push_back(std::move(p));
        break;
      }
    }
  }
  return pas;
}

// Three lines: the wrong cell, its rule, and where to find the value.
std::string lignes_explication(const PasExplique& pas) {
  return utf8_vers_cp1252("Case fausse : ") + pas.champ + utf8_vers_cp1252("\nRègle : ") +
         pas.regle + utf8_vers_cp1252("\nOù : ") + pas.ou;
}

namespace {

std::string texte_explique(const Global& g, EtapeExercice etape, const std::string& message) {
  // A reception pressed where the frame is not gets where the frame actually waits.
  if (etape == EtapeExercice::reception_sans_trame) {
    return ligne_avec_message(message, lignes_trame_ailleurs(g));
  }
  // Only the emission of the addresses and the reception without a frame are explained; other
  // boxes keep their message.
  if (etape != EtapeExercice::adresses_source) return message;

  // The first cell, in the order of the check, that the check refuses
  // when every other cell is right.
  const exercice& ex = g.exercice_en_cours();
  const std::vector<PasExplique> pas = explications_exercice(g);
  // The right state: every address cell of the source set to the answer key's value.
  Essai juste(g);
  for (const PasExplique& p : pas) {
    if (p.grille == GrilleReponse::adresses) {
      juste.b.adresses[ex.source].cellule(p.colonne, p.ligne) = p.valeur;
    }
  }
  // Cells are tried in key order, each alone with the student's value. When none fails alone, the
  // message is shown without reasons.
  for (const PasExplique& p : pas) {
    if (p.grille != GrilleReponse::adresses) continue;
    Essai essai(juste);
    essai.b.adresses[ex.source].cellule(p.colonne, p.ligne) =
        g.adresses[ex.source].cellule(p.colonne, p.ligne);
    if (!emettre_hote(essai.b, ex.source)) {
      return ligne_avec_message(message, lignes_explication(p));
    }
  }
  return message;
}

}  // namespace

std::string texte_de_boite(const Global& g, EtapeExercice etape, const std::string& message) {
  // With explanations off, or before any exercise, the box keeps its plain text.
  if (!g.explications || g.exercice_courant == 0) return message;
  // The error is counted already: a fault of the reasons leaves the box as
  // in evaluation, and says so on the terminal.
  try {
    return texte_explique(g, etape, message);
  } catch (const std::exception& faute) {
    signaler_au_terminal(std::string("explication impossible : ") + faute.what());
    return message;
  }
}

// Installs itself as the screen whether or not texts were prepared. With no fault, or with
// explanations off, every box passes through unchanged.
ExplicationsEmission::ExplicationsEmission(Global& g, int routeur, const JugementEmission& jugement)
    : g_(g), ecran_(g.ecran) {
  if (!g.explications || jugement.total() == 0) return;
  try {
    expliquer(routeur, jugement);
  } catch (const std::exception& faute) {
    // The report then shows its boxes as in evaluation.
    signaler_au_terminal(std::string("explication impossible : ") + faute.what());
    messages_.clear();
    textes_.clear();
  }
  // From here until destruction, every box of the forwarding report goes through erreur below.
  g.ecran = this;
}

// Pairs the report's messages, in the order it shows them, with the fields of this router that the
// check refuses one by one.
void ExplicationsEmission::expliquer(int routeur, const JugementEmission& jugement) {
  const Global& g = g_;
  // The moves of this router, and those the check refuses one by one.
  std::vector<PasExplique> faux;
  {
    const std::vector<PasExplique> pas = explications_exercice(g);
    Essai juste(g);
    // The right frame at this router, played with the model's own moves.
    construire_trame_juste(juste.b, routeur);
    for (const PasExplique& p : pas) {
      // Only this router's cells are tried, each alone against the right frame.
      if (p.station == Station::du_routeur(routeur) && p.grille != GrilleReponse::reception &&
          faux_au_routeur(g, juste, routeur, p)) {
        faux.push_back(p);
      }
    }
  }
  // A default state, used only to ask drapeau_du_calcul whether a cell is computed.
  EtatRouteur modele;
  const auto calcule = [&modele](const PasExplique& p) {
    return drapeau_du_calcul(modele, couche_de(p.grille), p.ligne) != nullptr;
  };

  // The computations left undone, in the order they are reported.
  std::size_t calcul = 0;
  // Each computation message takes the next wrong computed field in key order: time-to-live, IP
  // check value, then MAC check value. Extra messages stay bare.
  for (const std::string& message : jugement.messages_calculs()) {
    while (calcul < faux.size() && !calcule(faux[calcul])) ++calcul;
    messages_.push_back(message);
    textes_.push_back(calcul < faux.size()
                          ? ligne_avec_message(message, lignes_explication(faux[calcul++]))
                          : message);
  }
  // Then one box per layer at fault: its first wrong field.
  const std::array<std::pair<unsigned, Couche>, 4> couches = {{
      {jugement.application, Couche::application},
      {jugement.transport, Couche::transport},
      {jugement.reseau, Couche::ip},
      {jugement.mac, Couche::mac},
  }};
  const std::vector<std::string> messages = jugement.messages_couches();
  std::size_t rang = 0;
  for (const auto& [fautes, couche] : couches) {
    // A layer without faults, or one past the end of the messages, gets no box here.
    if (fautes == 0 || rang >= messages.size()) continue;
    const std::string& message = messages[rang++];
    std::string texte = message;
    // The layer's first wrong field in key order explains the box; with none, the message stays
    // bare.
    for (const PasExplique& p : faux) {
      if (couche_de(p.grille) == couche) {
        texte = ligne_avec_message(message, lignes_explication(p));
        break;
      }
    }
    messages_.push_back(message);
    textes_.push_back(texte);
  }
}

// Puts back the screen saved at construction, so later boxes are no longer rewritten.
ExplicationsEmission::~ExplicationsEmission() {
  g_.ecran = ecran_;
}

void ExplicationsEmission::afficher_cumul(const std::string& libelle) {
  ecran_->afficher_cumul(libelle);
}

void ExplicationsEmission::avertissement(const std::string& message) {
  ecran_->avertissement(message);
}

// A box matching the next expected message gets its prepared text. A mismatch does not advance
// `rang_`, so later expected boxes still match.
void ExplicationsEmission::erreur(const std::string& message) {
  // The boxes come in the order of the report; one that is not the next
  // expected is shown as it is.
  if (rang_ < messages_.size() && message == messages_[rang_]) {
    ecran_->erreur(textes_[rang_++]);
    return;
  }
  ecran_->erreur(message);
}

void ExplicationsEmission::numero_exercice(const std::string& texte) {
  ecran_->numero_exercice(texte);
}

void ExplicationsEmission::tracer_segment(int reseau) {
  ecran_->tracer_segment(reseau);
}
