#include "parametres.h"

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "exercices_fichier.h"
#include "platform/fichiers.h"
#include "platform/ini.h"
#include "platform/texte_1252.h"
#include "platform/textes.h"
#include "stations.h"

namespace {

constexpr std::string_view nom_reglages = "devireda.INI";

// Network parts by network (1..nb_reseaux) and class: A, B, any other letter.
struct Prefixes {
  std::string_view classe_par_defaut;
  std::string_view a, b, autre;
};
constexpr std::array<Prefixes, nb_reseaux> prefixes = {{
    {"C", "192.168.101", "172.018", "192.168.101"},  // network 1 cannot be class A
    {"B", "192.168.200", "172.020", "192.168.200"},  // network 2 neither
    {"A", "010", "172.031", "192.168.133"},
}};

// The fixed host part of each address, twelve characters with a point
// before every group; the network part replaces its first groups.
constexpr std::array<std::string_view, nb_stations + 1> parties_hote = {{
    ".008.204.111",  // station 1, Host 1
    ".069.150.122",  // station 2, Host 2
    ".076.127.033",  // station 3, Host 3 (the server)
    ".105.074.144",  // station 4, Host 4
    ".123.251.205",  // station 5, Routeur 1 left
    ".089.121.206",  // station 6, Routeur 1 right
    ".059.111.207",  // station 7, Routeur 2 left
    ".005.147.208",  // station 8, Routeur 2 right
    ".005.147.026",  // the DNS station of network 3
}};
constexpr std::string_view mac_station_dns = "00-35-8A-06-33-EE";

struct CleMac {
  std::string_view cle;
  std::string_view defaut;
};
constexpr std::array<CleMac, nb_stations> cles_mac = {{
    {"Machine1", "00-C0-B0-69-16-BA"},
    {"Machine2", "00-C0-B0-08-31-A7"},
    {"Machine3", "00-10-2B-88-00-46"},
    {"Machine4", "00-00-48-24-E5-9C"},
    {"Routeur1_gauche", "00-AA-00-95-A0-58"},
    {"Routeur1_droite", "00-AA-00-95-A0-59"},
    {"Routeur2_gauche", "00-35-8A-96-01-42"},
    {"Routeur2_droite", "00-35-8A-96-01-43"},
}};

// A row for every network and station: every network part, every twelve-
// character host part, every MAC key with its default.
constexpr bool lignes_completes() {
  for (const Prefixes& p : prefixes) {
    if (p.classe_par_defaut.empty() || p.a.empty() || p.b.empty() || p.autre.empty()) return false;
  }
  for (const std::string_view partie : parties_hote) {
    if (partie.size() != 12) return false;
  }
  for (const CleMac& c : cles_mac) {
    if (c.cle.empty() || c.defaut.empty()) return false;
  }
  return true;
}
static_assert(lignes_completes(), "a network, host part or MAC key row is missing");

// The class letter of a setting: the value without the characters of code
// 32 or less at its start, upper-cased; only its first character counts. A
// key left empty counts as absent: its network keeps its usual class.
char premiere_lettre(std::string_view valeur, std::string_view defaut) {
  valeur = sans_blancs(valeur, blanc_ou_controle);
  return majuscule_ascii(valeur.empty() ? defaut.front() : valeur.front());
}

std::string prefixe(const FichierIni& ini, int reseau) {
  const Prefixes& p = prefixes[static_cast<std::size_t>(reseau - 1)];
  switch (lettre_classe(ini, reseau)) {
    case 'A':
      return std::string(p.a);
    case 'B':
      return std::string(p.b);
    default:
      return std::string(p.autre);
  }
}

// "255", "255.255" or "255.255.255" after the length of the network part,
// then the zero groups of the host part.
std::string masque(const std::string& prefixe_reseau) {
  const std::size_t longueur = prefixe_reseau.size();
  return std::string("255.255.255").substr(0, longueur) +
         std::string(".000.000.000").substr(longueur - 3);
}

// The address of a station: its network part, then its host part without
// the groups the network part already gives. Always fifteen characters.
std::string adresse(const std::string& prefixe_reseau, std::string_view hote) {
  return prefixe_reseau + std::string(hote.substr(prefixe_reseau.size() - 3));
}

std::string cle_classe(int reseau) {
  return "classe_reseau" + std::to_string(reseau);
}

// The row of a routing table that `ligne` of router `profil` describes.
Route route(const Global& g, const ProfilRouteur& profil, const LigneRoutage& ligne) {
  if (ligne.reseau == 0) {
    // Through the neighbour on that side: its interface on the network
    // between them.
    const ProfilRouteur& voisin =
        profil_routeur(profil.routeur + (ligne.defaut_vers == Cote::gauche ? -1 : 1));
    const Cote cote = ligne.defaut_vers == Cote::gauche ? Cote::droite : Cote::gauche;
    return {"000.000.000.000", g.table_ip[voisin.interface_vers(cote)], "1"};
  }
  const std::string& reseau = g.prefixe_reseau[ligne.reseau];
  if (ligne.reseau == profil.routeur) return {reseau, "Direct (gauche)", "0"};
  if (ligne.reseau == profil.routeur + 1) return {reseau, "Direct (droite)", "0"};
  // Beyond a neighbour: its interface on the network between them, and the
  // routers crossed to get there.
  const bool a_gauche = ligne.reseau < profil.routeur;
  const ProfilRouteur& voisin = profil_routeur(profil.routeur + (a_gauche ? -1 : 1));
  const int routeurs = a_gauche ? profil.routeur - ligne.reseau : ligne.reseau - profil.routeur - 1;
  return {reseau, g.table_ip[voisin.interface_vers(a_gauche ? Cote::droite : Cote::gauche)],
          std::to_string(routeurs)};
}

}  // namespace

const std::vector<SectionConnue>& sections_connues() {
  static const std::vector<SectionConnue> sections = [] {
    SectionConnue parametres{section_parametres, {}};
    for (int reseau = 1; reseau <= nb_reseaux; ++reseau) {
      parametres.cles.push_back(cle_classe(reseau));
    }
    for (const std::string_view cle :
         {cle_questions, cle_corrige, cle_explications, cle_resultats, cle_nom}) {
      parametres.cles.emplace_back(cle);
    }
    SectionConnue mac{section_mac, {}};
    for (const CleMac& c : cles_mac) mac.cles.emplace_back(c.cle);
    return std::vector<SectionConnue>{parametres, mac};
  }();
  return sections;
}

char lettre_classe(const FichierIni& ini, int reseau) {
  if (reseau < 1 || reseau > nb_reseaux)
    throw std::out_of_range("reseau " + std::to_string(reseau));
  const Prefixes& p = prefixes[static_cast<std::size_t>(reseau - 1)];
  const std::string cle = cle_classe(reseau);
  return premiere_lettre(ini.lire(section_parametres, cle, p.classe_par_defaut),
                         p.classe_par_defaut);
}

std::optional<std::filesystem::path> chercher_reglages(const std::string& repertoire) {
  return trouver_fichier(chemin_utf8(repertoire), nom_reglages);
}

bool initialiser_modele(Global& g) {
  std::error_code erreur;
  const auto courant = std::filesystem::current_path(erreur);
  return initialiser_modele(g, erreur ? std::string() : texte_du_chemin(courant));
}

bool initialiser_modele(Global& g, const std::string& repertoire,
                        const ObservateurLignes& observateur) {
  // A clean start.
  g.trame_attendue.remplir(false);
  g.aleatoire->reinitialiser();
  g.nb_exercices = 0;
  g.exercice_courant = 0;
  g.compteur_exercices = 0;

  // The working directory; the file system is asked with it as given.
  g.repertoire_programme = chemin_utf8(repertoire);

  // The settings file must be there.
  std::optional<FichierIni> ini;
  if (const auto chemin = chercher_reglages(repertoire)) {
    ini = FichierIni::ouvrir(*chemin);
  }
  if (!ini) {
    // The message says where; the terminal also says why.
    const std::string cause = cause_illisible(chemin_utf8(repertoire), nom_reglages);
    signaler_au_terminal(std::string(nom_reglages) +
                         " illisible : " + (cause.empty() ? "lecture impossible" : cause));
    g.ecran->erreur(utf8_vers_cp1252("DEvireda.ini non trouvé sur " + repertoire));
    return false;
  }

  // Network parts and masks.
  for (int reseau = 1; reseau <= nb_reseaux; ++reseau) {
    g.prefixe_reseau[reseau] = prefixe(*ini, reseau);
    g.masque_reseau[reseau] = masque(g.prefixe_reseau[reseau]);
  }

  // The exercise file, when the settings name its directory.
  g.repertoire_questions = ini->lire_chemin(section_parametres, cle_questions);
  g.corrige = ini->lire(section_parametres, cle_corrige, "") == "1";
  g.explications = ini->lire(section_parametres, cle_explications, "") == "1";
  // A fatal exercise file ("FIN" first) ends the program; the topology is
  // built all the same, for a teacher's check that names the stations.
  g.repertoire_resultats = ini->lire_chemin(section_parametres, cle_resultats);
  g.demander_nom = noms_egaux_sans_casse(ini->lire(section_parametres, cle_nom, ""), "demander");
  const bool exercices_lus =
      g.repertoire_questions.empty() || lire_exercices(g, chemin_utf8(repertoire), observateur);

  // Addresses; the DNS station, which the diagram does not draw, has its
  // own, outside `table_ip`.
  for (int station = 1; station <= station_dns; ++station) {
    const int reseau = station == station_dns ? reseau_dns : reseau_de_la_station(station);
    std::string ip =
        adresse(g.prefixe_reseau[reseau], parties_hote[static_cast<std::size_t>(station - 1)]);
    (station == station_dns ? g.ip_dns : g.table_ip[station]) = std::move(ip);
  }
  g.mac_dns = mac_station_dns;

  // Gateways, DNS servers, names.
  for (int hote = 1; hote <= nb_hotes; ++hote) {
    const ProfilHote& profil = profil_hote(hote);
    g.passerelle_hote[hote] = static_cast<std::uint8_t>(profil.passerelle);
    g.noms_stations[hote] = "Host " + std::to_string(hote);
    g.dns_hote[hote] =
        profil.serveur_dns == station_dns ? g.ip_dns : g.table_ip[profil.serveur_dns];
  }

  // MAC addresses, as written, up to their bound.
  for (int station = 1; station <= nb_stations; ++station) {
    const CleMac& c = cles_mac[static_cast<std::size_t>(station - 1)];
    std::string mac = ini->lire(section_mac, c.cle, c.defaut);
    if (mac.size() > longueur_max_mac) mac.resize(longueur_max_mac);
    g.table_mac[station] = std::move(mac);
  }

  // ARP caches.
  for (int cache = 1; cache <= nb_caches; ++cache) {
    const auto& lignes = lignes_arp(cache);
    for (int ligne = 1; ligne <= nb_lignes_arp; ++ligne) {
      const int station = lignes[static_cast<std::size_t>(ligne - 1)];
      EntreeArp entree;
      if (station == station_dns) {
        entree = {g.mac_dns, g.ip_dns};
      } else if (station != 0) {
        entree = {g.table_mac[station], g.table_ip[station]};
      }
      g.caches_arp[cache][ligne] = entree;
    }
  }

  // Routing tables: the bare network part (the router window completes
  // it for display), the way out, the metric; one row per row of the
  // router's `routes`.
  for (int routeur = 1; routeur <= nb_routeurs_reseau; ++routeur) {
    const ProfilRouteur& profil = profil_routeur(routeur);
    for (int ligne = 1; ligne <= nb_reseaux; ++ligne) {
      g.tables_routage[routeur][ligne] =
          route(g, profil, profil.routes[static_cast<std::size_t>(ligne - 1)]);
    }
  }
  return exercices_lus;
}
