// The shared state of the exercise model: the topology of the internetwork,
// the series of exercises, the current exercise, the frame in transit, the
// router computations and the error count. One object, passed by reference;
// every window reads and writes it through the model's operations.
//
// Texts are 8-bit Windows-1252, as read from the files (check values fold
// the 8-bit codes). An empty string marks a missing value everywhere.
// Dotted addresses are four three-digit groups ("192.168.101.111"), MAC
// addresses six upper-case hexadecimal pairs ("00-C0-B0-69-16-BA").
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "resultats_etapes.h"
#include "services.h"
#include "tableau.h"

// Station indexes: the hosts first, 1..4 (3 is the server), then each
// router's two interfaces, left then right: 5 "Routeur 1 gauche",
// 6 "Routeur 1 droite", 7 "Routeur 2 gauche", 8 the right interface of
// Routeur 2. The counts match the rows of model/stations.cpp (checked
// there; model/stations.h lists what a fifth host takes); `nb_routeurs`
// below is another thing, the routers an exercise's frame crosses.
constexpr int nb_hotes = 4;
constexpr int nb_routeurs_reseau = 2;
constexpr int nb_stations = nb_hotes + 2 * nb_routeurs_reseau;
// The networks lie in a line, a router between each two: router r joins
// network r (its left interface) and network r + 1 (its right one).
constexpr int nb_reseaux = nb_routeurs_reseau + 1;
// One ARP cache per host, then one per router.
constexpr int nb_caches = nb_hotes + nb_routeurs_reseau;
// Rows of an ARP cache: as many as the longest one lists (Routeur 2's).
constexpr int nb_lignes_arp = 7;
// Hops of the longest path: from a host at one end to a host at the other,
// through every router.
constexpr int nb_sauts_max = nb_routeurs_reseau + 1;

struct exercice {
  std::uint8_t source = 0;       // 1..4
  std::uint8_t destination = 0;  // 1..4
  std::uint8_t question = 0;     // code_question 1..10
  friend bool operator==(const exercice&, const exercice&) = default;
};

struct EntreeArp {
  std::string mac;  // column 1
  std::string ip;   // column 2
  friend bool operator==(const EntreeArp&, const EntreeArp&) = default;
};

struct Route {
  std::string reseau;      // bare network part, or "000.000.000.000"
  std::string passerelle;  // "Direct (gauche)", "Direct (droite)" or an address
  std::string cout;        // metric "0" or "1"
  friend bool operator==(const Route&, const Route&) = default;
};

// The four layers of a router's frame, named after the DoD model.
enum class Couche { application = 0, transport = 1, ip = 2, mac = 3 };

// The rows of the frame's layers, by the labels the router's grids show
// (UTF-8 as the windows write them, blanks kept: "Type "). The answer key
// names its cells with them too. The application layer has one unlabelled
// row.
inline constexpr std::array<const char*, 4> libelles_transport = {
    "Port source", "Port destination", "autre(s) champ(s)", "Total de contrôle"};
inline constexpr std::array<const char*, 6> libelles_ip = {
    "Adresse IP source", "Adresse IP destination", "Protocole",
    "Durée de vie",      "autres champs",          "Total de contrôle"};
inline constexpr std::array<const char*, 4> libelles_mac = {
    "Total de Contrôle", "Type ", "Adresse source ", "Adresse destination"};

// A frame layer by layer, as the router grids hold it (one value per row,
// in the order of the labels above).
struct Trame {
  std::string application;
  std::array<std::string, libelles_transport.size()> transport;
  std::array<std::string, libelles_ip.size()> ip;
  std::array<std::string, libelles_mac.size()> mac;

  // Number of rows of a layer: 1, 4, 6, 4.
  static int lignes(Couche couche);
  // The label of row `ligne` of `couche` (checked; "" for the application).
  static const char* libelle(Couche couche, int ligne);
  // The value of row `ligne` of `couche` (checked; the application has row 0).
  std::string& cellule(Couche couche, int ligne);
  const std::string& cellule(Couche couche, int ligne) const;
  void vider();

  friend bool operator==(const Trame&, const Trame&) = default;
};

// What a router works on: its received frame ("Reçu" grids), the frame the
// student builds ("A émettre" grids) and its three computation flags.
struct EtatRouteur {
  Trame recue;
  Trame a_emettre;
  bool duree_vie_calculee = false;
  bool total_ip_calcule = false;
  bool total_mac_calcule = false;
};

// The four answer cells of a host's address grid `adresses`, addressed as
// the grid does: (column 1 "Destination" or 2 "Source", row 1 "Couche
// réseau" or 2 "Couche MAC").
struct AdressesHote {
  std::string& cellule(int colonne, int ligne);
  const std::string& cellule(int colonne, int ligne) const;
  void vider();

 private:
  std::array<std::string, 4> cellules_;
};

struct Global {
  // --- Topology, built once at start-up -------------------------------
  // Network part and mask of network 1..nb_reseaux.
  Tableau<std::string, 1, nb_reseaux> prefixe_reseau;
  Tableau<std::string, 1, nb_reseaux> masque_reseau;
  Tableau<std::string, 1, nb_stations> table_ip;
  Tableau<std::string, 1, nb_stations> table_mac;
  Tableau<std::string, 1, nb_hotes> noms_stations;
  Tableau<std::uint8_t, 1, nb_hotes> passerelle_hote;
  Tableau<std::string, 1, nb_hotes> dns_hote;
  // The DNS station of network 3: in the ARP caches that list it, not on
  // the diagram, so without a station index.
  std::string ip_dns;
  std::string mac_dns;
  // Caches 1..4 of the hosts, 5 of Routeur 1, 6 of Routeur 2; rows 1..7.
  Tableau<Tableau<EntreeArp, 1, nb_lignes_arp>, 1, nb_caches> caches_arp;
  // Tables of Routeur 1 and Routeur 2; rows 1..3, one per network.
  Tableau<Tableau<Route, 1, nb_reseaux>, 1, nb_routeurs_reseau> tables_routage;
  // The working folder, and "[parametres] questions=", the folder of the
  // exercise file as the settings write it ('\' or '/' between folders,
  // relative to the working folder or not), every character kept.
  std::filesystem::path repertoire_programme;
  std::filesystem::path repertoire_questions;
  // "[parametres] corrige=1": the main menu offers the answer key of the
  // exercise in progress (for the teacher; off in the students' folders).
  bool corrige = false;
  // "[parametres] explications=1": training mode. A box that counts an
  // error also says which field is wrong and why (model/explications.h);
  // the count is the same.
  bool explications = false;
  // "[parametres] resultats=": the folder of the students' results files
  // as written (empty: nothing is recorded); "nom=demander": the student's
  // name is asked at start-up rather than taken from the login.
  std::filesystem::path repertoire_resultats;
  bool demander_nom = false;

  // --- Series of exercises ---------------------------------------------
  Tableau<exercice, 1, 20> liste_exercices;
  std::uint8_t nb_exercices = 0;
  std::uint8_t exercice_courant = 0;
  // Exercises started since the program started. Wider than a byte so that
  // a long class never runs out of numbers.
  std::uint32_t compteur_exercices = 0;
  bool suite_aleatoire = false;
  double heure_debut = 0.0;  // floating-point days

  // --- Current exercise ------------------------------------------------
  std::string commande_question;
  std::string protocole_question;
  std::string type_trame;
  std::string texte_question;
  bool question_a_afficher = false;
  std::uint8_t nb_routeurs = 0;
  std::string port_source;
  std::string controle_transport;
  std::int32_t base_controle = 0;
  std::uint8_t ttl_trame = 0;
  std::uint8_t ttl_depart = 0;  // the time-to-live the source sends, as drawn

  // --- Passage of the frame --------------------------------------------
  std::uint8_t nb_sauts = 0;
  Tableau<bool, 1, nb_stations> trame_attendue;
  // The frame's MAC fields, five per group (`groupe_trame`): group 0 for
  // the hosts, then one per router.
  Tableau<std::string, 0, 5 * (nb_routeurs_reseau + 1) - 1> champs_trame;

  // --- Router computations ---------------------------------------------
  std::uint8_t ttl_courant = 0;
  std::int32_t controle_ip = 0;
  std::string controle_ip_texte;
  Tableau<std::int32_t, 0, 7> accu_controle_mac;
  std::string controle_mac;
  Tableau<EtatRouteur, 1, nb_routeurs_reseau> routeurs;

  // --- Host answer grids -----------------------------------------------
  Tableau<AdressesHote, 1, nb_hotes> adresses;

  // --- Errors ----------------------------------------------------------
  // Never reset; stops at 65535 rather than wrapping.
  std::uint16_t cumul_erreurs = 0;
  // The errors of the exercise in progress, by step; they add up to what
  // `cumul_erreurs` gained during it (short of its stop at 65535).
  std::array<std::uint32_t, nb_etapes> erreurs_exercice{};

  // --- Services (not owned) ---------------------------------------------
  Aleatoire* aleatoire = &aleatoire_systeme();
  Horloge* horloge = &horloge_systeme();
  Ecran* ecran = &ecran_muet();

  // The current exercise; a fault before the first one (exercice_courant 0).
  const exercice& exercice_en_cours() const;
};
