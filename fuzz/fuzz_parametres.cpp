// The start-up step fed a whole settings file, and optionally an exercise
// file: the input is the text of devireda.INI, then, after a line
// "%%routexos.qv", the text of questions/routexos.qv. Both are written into
// a private folder made once per process, and `initialiser_modele` runs on
// a fresh model with a silent screen. Whatever the settings say, the
// topology it builds must be one the windows can show.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "model/parametres.h"
#include "verifications.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view separateur = "\n%%routexos.qv\n";

// Where the private folder goes: $TMPDIR when set, else the memory file
// system when there is one (a disk makes every input ten times slower).
fs::path dossier_temporaire() {
  const char* tmpdir = std::getenv("TMPDIR");
  std::error_code erreur;
  if ((tmpdir == nullptr || *tmpdir == '\0') && fs::is_directory("/dev/shm", erreur)) {
    return "/dev/shm";
  }
  return fs::temp_directory_path();
}

// The private folder, removed when the process ends normally.
class Dossier {
 public:
  Dossier() {
    std::string modele = (dossier_temporaire() / "qv_fuzz_XXXXXX").string();
    if (::mkdtemp(modele.data()) == nullptr) echec("dossier temporaire impossible", modele);
    chemin = modele;
    fs::create_directory(chemin / "questions");
  }
  ~Dossier() {
    std::error_code erreur;
    fs::remove_all(chemin, erreur);
  }
  fs::path chemin;
};

void ecrire(const fs::path& chemin, std::string_view contenu) {
  std::ofstream flux(chemin, std::ios::binary | std::ios::trunc);
  flux.write(contenu.data(), static_cast<std::streamsize>(contenu.size()));
  if (!flux) echec("ecriture impossible", chemin.string());
}

// The network parts a class letter can give, by network.
constexpr std::array<std::array<std::string_view, 3>, 3> prefixes_possibles = {{
    {"192.168.101", "172.018", "192.168.101"},
    {"192.168.200", "172.020", "192.168.200"},
    {"010", "172.031", "192.168.133"},
}};

void verifier_reseau(const Global& g, int reseau) {
  const std::string& prefixe = g.prefixe_reseau[reseau];
  bool connu = false;
  for (std::string_view p : prefixes_possibles[static_cast<std::size_t>(reseau - 1)]) {
    connu = connu || prefixe == p;
  }
  exiger(connu, "partie reseau inconnue", prefixe);
  const std::string_view masque = prefixe.size() == 3   ? "255.000.000.000"
                                  : prefixe.size() == 7 ? "255.255.000.000"
                                                        : "255.255.255.000";
  exiger(g.masque_reseau[reseau] == masque, "masque faux", g.masque_reseau[reseau]);
}

// Fifteen characters: four three-digit groups joined by points.
void verifier_adresse(const std::string& ip) {
  bool forme = ip.size() == 15;
  for (std::size_t i = 0; forme && i < ip.size(); ++i) {
    forme = (i % 4 == 3) ? ip[i] == '.' : (ip[i] >= '0' && ip[i] <= '9');
  }
  exiger(forme, "adresse mal formee", ip);
}

void verifier_topologie(const Global& g) {
  for (int reseau = 1; reseau <= 3; ++reseau) verifier_reseau(g, reseau);
  for (int station = 1; station <= nb_stations; ++station) {
    verifier_adresse(g.table_ip[station]);
    // A station's address starts with the network part of its network.
    const int reseau = station == 1 || station == 5 ? 1 : station == 4 || station == 8 ? 3 : 2;
    exiger(g.table_ip[station].starts_with(g.prefixe_reseau[reseau]), "adresse hors de son reseau",
           g.table_ip[station]);
  }
  for (int hote = 1; hote <= 4; ++hote) {
    verifier_adresse(g.dns_hote[hote]);
    exiger(g.passerelle_hote[hote] >= 5 && g.passerelle_hote[hote] <= 8, "passerelle");
  }
  // Every cache starts with its own station; a filled row holds a pair.
  for (int cache = 1; cache <= 6; ++cache) {
    const int propre = cache <= 4 ? cache : cache == 5 ? 5 : 7;
    exiger(g.caches_arp[cache][1].ip == g.table_ip[propre], "cache sans sa station");
    for (int ligne = 1; ligne <= 7; ++ligne) {
      if (!g.caches_arp[cache][ligne].ip.empty()) verifier_adresse(g.caches_arp[cache][ligne].ip);
    }
  }
  for (int routeur = 1; routeur <= 2; ++routeur) {
    for (int ligne = 1; ligne <= 3; ++ligne) {
      exiger(!g.tables_routage[routeur][ligne].reseau.empty(), "route vide");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  static const Dossier dossier;
  const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
  const std::size_t coupure = texte.find(separateur);
  ecrire(dossier.chemin / "devireda.INI", texte.substr(0, coupure));
  const fs::path exercices = dossier.chemin / "questions" / "routexos.qv";
  if (coupure == std::string_view::npos) {
    std::error_code erreur;
    fs::remove(exercices, erreur);
  } else {
    ecrire(exercices, texte.substr(coupure + separateur.size()));
  }

  Global g;
  const bool continuer = initialiser_modele(g, dossier.chemin.string());
  verifier_liste(g);
  if (!continuer) {
    // Only a "FIN" before any exercise ends the program (the settings file
    // is there).
    exiger(g.nb_exercices == 0 && !g.suite_aleatoire, "fin du programme sans raison");
    return 0;
  }
  verifier_topologie(g);
  return 0;
}
