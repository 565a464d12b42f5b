#include "generation.h"

#include <array>
#include <limits>
#include <stdexcept>
#include <string>

#include "hexa.h"
#include "platform/texte_1252.h"
#include "stations.h"

namespace {

struct TexteQuestion {
  const char* commande;
  const char* protocole;
};

// By pairs of question codes: 1-2, 3-4, 5-6, 7-8, 9-10. The blanks belong
// to the texts: the router shows them as they are.
constexpr std::array<TexteQuestion, 5> textes_questions{{
    {"  NsLookup ", "    UDP"},
    {"  Ping   ", "    ICMP"},
    {"  Telnet   ", "    TCP"},
    {"  http:// ", "    TCP"},
    {"  Ftp  ", "    TCP"},
}};

const TexteQuestion& texte_de_la_question(int code) {
  if (code < 1 || code > 10) throw std::out_of_range("question " + std::to_string(code));
  return textes_questions[static_cast<std::size_t>((code - 1) / 2)];
}

// Upper-case hexadecimal of a value, exactly four digits.
std::string hexa4(int valeur) {
  if (valeur < 0 || valeur > 0xFFFF) throw std::out_of_range("valeur sur quatre chiffres");
  return texte_hexa(static_cast<std::uint32_t>(valeur), 4);
}

// Decimal value of the three digits of group `groupe` (0..3) of a dotted
// address; anything but three digits there is a fault of the topology.
int valeur_groupe(const std::string& adresse, int groupe) {
  const std::size_t debut = static_cast<std::size_t>(4 * groupe);
  if (adresse.size() < debut + 3) throw std::invalid_argument("adresse incomplete : " + adresse);
  int valeur = 0;
  for (std::size_t i = debut; i < debut + 3; ++i) {
    const char c = adresse[i];
    if (c < '0' || c > '9') throw std::invalid_argument("adresse mal formee : " + adresse);
    valeur = valeur * 10 + (c - '0');
  }
  return valeur;
}

// A checked sum into the signed 32 bits of the checksum base.
std::int32_t ajouter(std::int32_t a, std::int64_t b) {
  const std::int64_t somme = static_cast<std::int64_t>(a) + b;
  if (somme < std::numeric_limits<std::int32_t>::min() ||
      somme > std::numeric_limits<std::int32_t>::max()) {
    throw std::overflow_error("base de controle hors de 32 bits");
  }
  return static_cast<std::int32_t>(somme);
}

void choisir_exercice(Global& g) {
  if (g.exercice_courant < g.nb_exercices) {
    ++g.exercice_courant;
    return;
  }
  // Once the list is used up, each random exercise overwrites the slot of
  // the last one (slot 1 when the list was empty).
  if (g.exercice_courant == 0) g.exercice_courant = 1;
  exercice tire;
  tire.source = static_cast<std::uint8_t>(1 + g.aleatoire->entier(nb_hotes));
  do {
    tire.destination = static_cast<std::uint8_t>(1 + g.aleatoire->entier(nb_hotes));
  } while (tire.destination == tire.source);
  tire.question = static_cast<std::uint8_t>(1 + g.aleatoire->entier(10));
  g.liste_exercices[g.exercice_courant] = tire;
}

std::string texte_numero(std::uint32_t numero, const Global& g) {
  std::string texte = utf8_vers_cp1252("Exercice N°   ") + std::to_string(numero);
  if (!g.suite_aleatoire) {
    // A closed series counts its listed exercises. Without any exercise file
    // the series is one random exercise: "1 /1", never "1 /0".
    const int longueur = g.nb_exercices > 0 ? g.nb_exercices : 1;
    texte += " /" + std::to_string(longueur);
  }
  return texte;
}

}  // namespace

std::vector<std::string> textes_des_questions() {
  std::vector<std::string> textes;
  for (const TexteQuestion& t : textes_questions) {
    textes.emplace_back(t.commande);
    textes.emplace_back(t.protocole);
  }
  return textes;
}

std::uint8_t table_nb_routeurs(int source, int destination) {
  // The networks lie in a line, a router between each two: the distance
  // between the numbers of their networks.
  verifier_hote(source);
  verifier_hote(destination);
  const int ecart = reseau_de_la_station(source) - reseau_de_la_station(destination);
  return static_cast<std::uint8_t>(ecart < 0 ? -ecart : ecart);
}

void nouvel_exercice(Global& g) {
  if (g.compteur_exercices == std::numeric_limits<std::uint32_t>::max()) {
    throw std::overflow_error("compteur d exercices epuise");
  }
  // A new seed, then the time-to-live the frame starts with: 155..254.
  g.aleatoire->reinitialiser();
  g.ttl_trame = static_cast<std::uint8_t>(155 + g.aleatoire->entier(100));
  g.ttl_depart = g.ttl_trame;

  if (g.compteur_exercices == 0) g.heure_debut = g.horloge->maintenant();
  g.ecran->numero_exercice(texte_numero(g.compteur_exercices + 1, g));

  for (int hote = 1; hote <= nb_hotes; ++hote) g.adresses[hote].vider();
  g.trame_attendue.remplir(false);
  g.erreurs_exercice.fill(0);

  choisir_exercice(g);
  const exercice& ex = g.exercice_en_cours();
  verifier_hote(ex.source);
  verifier_hote(ex.destination);
  const TexteQuestion& textes = texte_de_la_question(ex.question);

  ++g.compteur_exercices;
  g.nb_routeurs = table_nb_routeurs(ex.source, ex.destination);
  g.nb_sauts = 0;
  g.type_trame = " 0800";
  g.commande_question = textes.commande;
  g.protocole_question = textes.protocole;

  g.port_source = hexa4(g.aleatoire->entier(15000) + 3000);
  const int transport_haut = g.aleatoire->entier(32600);
  const int transport_bas = g.aleatoire->entier(32600);
  g.controle_transport = hexa4(transport_haut) + hexa4(transport_bas);

  // Checksum base: question code x 300, then, group by group, the source's
  // and the destination's address groups and one character of the port.
  std::int32_t base = ajouter(0, static_cast<std::int64_t>(ex.question) * 300);
  const std::string& ip_source = g.table_ip[ex.source];
  const std::string& ip_destination = g.table_ip[ex.destination];
  for (int k = 0; k < 4; ++k) {
    base = ajouter(base, valeur_groupe(ip_source, k));
    base = ajouter(base, valeur_groupe(ip_destination, k));
    base = ajouter(base, static_cast<unsigned char>(g.port_source.at(static_cast<std::size_t>(k))));
  }
  g.base_controle = base;

  g.texte_question = g.commande_question + ip_destination;
  g.question_a_afficher = true;
}

void abandonner_exercice(Global& g) {
  g.trame_attendue.remplir(false);
}

std::string libelle_exercice(const Global& g) {
  return texte_numero(g.compteur_exercices, g);
}

std::string ligne_question(const Global& g) {
  // Before the first exercise there is no question to show.
  if (g.exercice_courant == 0) return {};
  return g.noms_stations[g.exercice_en_cours().source] + " > " + g.texte_question;
}

std::string legende_hote(const Global& g, int hote) {
  return profil_hote(hote).prefixe_legende + ligne_question(g);
}

std::string legende_routeur(const Global& g, int routeur) {
  return profil_routeur(routeur).prefixe_legende + ligne_question(g);
}

bool serie_terminee(const Global& g) {
  return g.exercice_courant >= g.nb_exercices && !g.suite_aleatoire;
}

double duree_serie_secondes(Global& g) {
  return (g.horloge->maintenant() - g.heure_debut) * 86400.0;
}
