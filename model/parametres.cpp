#include "parametres.h"

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "exercices_fichier.h"
#include "platform/fichiers.h"
#include "platform/ini.h"
#include "platform/texte_1252.h"
#include "stations.h"

namespace {

constexpr std::string_view nom_reglages = "devireda.INI";

// Network parts by network (1..3) and class: A, B, any other letter.
struct Prefixes {
  std::string_view classe_par_defaut;
  std::string_view a, b, autre;
};
constexpr std::array<Prefixes, 3> prefixes = {{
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
constexpr int reseau_dns = 3;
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

// The class letter of a setting: the value without the characters of code
// 32 or less at its start, upper-cased; only its first character counts. A
// key left empty counts as absent: its network keeps its usual class.
char premiere_lettre(std::string_view valeur, std::string_view defaut) {
  while (!valeur.empty() && static_cast<unsigned char>(valeur.front()) <= 32) {
    valeur.remove_prefix(1);
  }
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

}  // namespace

const std::vector<SectionConnue>& sections_connues() {
  static const std::vector<SectionConnue> sections = [] {
    SectionConnue parametres{section_parametres, {}};
    for (int reseau = 1; reseau <= 3; ++reseau) parametres.cles.push_back(cle_classe(reseau));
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
  if (reseau < 1 || reseau > 3) throw std::out_of_range("reseau " + std::to_string(reseau));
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

  // The working directory, kept as text for the messages; the file system
  // is asked with the directory as given.
  g.repertoire_programme = utf8_vers_cp1252(repertoire);

  // The settings file must be there.
  std::optional<FichierIni> ini;
  if (const auto chemin = chercher_reglages(repertoire)) {
    ini = FichierIni::ouvrir(*chemin);
  }
  if (!ini) {
    // The message says where; the terminal also says why.
    const std::string cause = cause_illisible(repertoire, nom_reglages);
    signaler_au_terminal(std::string(nom_reglages) +
                         " illisible : " + (cause.empty() ? "lecture impossible" : cause));
    g.ecran->erreur(utf8_vers_cp1252("DEvireda.ini non trouvé sur ") + g.repertoire_programme);
    return false;
  }

  // Network parts and masks.
  g.prefixe_reseau1 = prefixe(*ini, 1);
  g.prefixe_reseau2 = prefixe(*ini, 2);
  g.prefixe_reseau3 = prefixe(*ini, 3);
  g.masque_reseau1 = masque(g.prefixe_reseau1);
  g.masque_reseau2 = masque(g.prefixe_reseau2);
  g.masque_reseau3 = masque(g.prefixe_reseau3);

  // The exercise file, when the settings name its directory.
  g.repertoire_questions = ini->lire(section_parametres, cle_questions, "");
  g.corrige = ini->lire(section_parametres, cle_corrige, "") == "1";
  g.explications = ini->lire(section_parametres, cle_explications, "") == "1";
  // A fatal exercise file ("FIN" first) ends the program; the topology is
  // built all the same, for a teacher's check that names the stations.
  g.repertoire_resultats = ini->lire(section_parametres, cle_resultats, "");
  g.demander_nom = noms_egaux_sans_casse(ini->lire(section_parametres, cle_nom, ""), "demander");
  const bool exercices_lus =
      g.repertoire_questions.empty() || lire_exercices(g, chemin_utf8(repertoire), observateur);

  // Addresses; the DNS station, which the diagram does not draw, has its
  // own, outside `table_ip`.
  for (int station = 1; station <= station_dns; ++station) {
    const int reseau = station == station_dns ? reseau_dns : reseau_de_la_station(station);
    std::string ip =
        adresse(g.prefixe_reseau(reseau), parties_hote[static_cast<std::size_t>(station - 1)]);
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
    for (int ligne = 1; ligne <= 7; ++ligne) {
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
  // it for display), the way out, the metric.
  g.tables_routage[1][1] = {g.prefixe_reseau1, "Direct (gauche)", "0"};
  g.tables_routage[1][2] = {g.prefixe_reseau2, "Direct (droite)", "0"};
  g.tables_routage[1][3] = {"000.000.000.000", g.table_ip[7], "1"};
  g.tables_routage[2][1] = {g.prefixe_reseau2, "Direct (gauche)", "0"};
  g.tables_routage[2][2] = {g.prefixe_reseau1, g.table_ip[6], "1"};
  g.tables_routage[2][3] = {g.prefixe_reseau3, "Direct (droite)", "0"};
  return exercices_lus;
}
