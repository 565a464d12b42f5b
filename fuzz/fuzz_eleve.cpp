// A whole class at work on the model: settings (MAC addresses included),
// then a student's gestures decoded from the input, each driven through the
// model's own operations as the windows drive them, with the model's
// promises checked after every gesture:
// - the error count and the exercise counter never go back (no wrapping);
// - at most one station waits for the frame, and it is the next station of
//   the hop table (or the router that holds it), never one off the path;
// - a router's computation flags say what its outgoing frame holds;
// - the exercise in progress can always still be finished by a student who
//   does it right.
// The input is the text of devireda.INI, a line "%%", then the gestures;
// without that line the settings file is empty (every default). A fault of
// the model (an exception, a sanitizer report) stops the run as well.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/controle.h"
#include "model/erreurs.h"
#include "model/generation.h"
#include "model/parametres.h"
#include "model/passage.h"
#include "model/presentation.h"
#include "model/routeur.h"
#include "tests/model/topologie_essai.h"
#include "verifications.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view separateur = "\n%%\n";

// The gestures, one byte each, followed by the bytes that say where.
class Lecteur {
 public:
  explicit Lecteur(std::string_view octets) : octets_(octets) {}
  bool fini() const { return position_ >= octets_.size(); }
  unsigned octet() { return fini() ? 0u : static_cast<unsigned char>(octets_[position_++]); }
  // 0..n-1.
  int choix(int n) { return static_cast<int>(octet() % static_cast<unsigned>(n)); }

 private:
  std::string_view octets_;
  std::size_t position_ = 0;
};

// Chance is the input's too, so that every exercise and every draw can
// come out.
class AleatoireLu final : public Aleatoire {
 public:
  explicit AleatoireLu(Lecteur& lecteur) : lecteur_(lecteur) {}
  void reinitialiser() override {}
  double reel() override { return lecteur_.octet() / 256.0; }
  // Once the input is used up, the draws go round so that a draw repeated
  // until it differs (the destination) always ends.
  int entier(int n) override {
    const unsigned valeur = lecteur_.fini() ? ++suite_ : lecteur_.octet() << 8 | lecteur_.octet();
    return static_cast<int>(valeur % static_cast<unsigned>(n));
  }

 private:
  Lecteur& lecteur_;
  unsigned suite_ = 0;
};

class HorlogeArretee final : public Horloge {
 public:
  double maintenant() override { return 45000.0; }
};

// Where the settings file is written: a private folder of the memory file
// system, made once per process.
fs::path dossier_prive() {
  std::error_code erreur;
  const fs::path base =
      fs::is_directory("/dev/shm", erreur) ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string modele = (base / "qv_eleve_XXXXXX").string();
  if (::mkdtemp(modele.data()) == nullptr) echec("dossier temporaire impossible", modele);
  return modele;
}

struct Dossier {
  fs::path chemin = dossier_prive();
  ~Dossier() {
    std::error_code erreur;
    fs::remove_all(chemin, erreur);
  }
};

// The model started on `reglages`, kept for the inputs that share them (a
// mutation of the gestures leaves the settings alone); nothing when the
// program would end at start-up.
const std::optional<Global>& modele_demarre(const std::string& reglages) {
  static const Dossier dossier;
  static std::map<std::string, std::optional<Global>> demarres;
  if (const auto trouve = demarres.find(reglages); trouve != demarres.end()) return trouve->second;
  // One entry leaves when the cache is full: emptying it at once would free
  // thousands of models in one input, long enough to pass for a hang.
  if (demarres.size() >= 1024) demarres.erase(demarres.begin());
  {
    std::ofstream flux(dossier.chemin / "devireda.INI", std::ios::binary | std::ios::trunc);
    flux.write(reglages.data(), static_cast<std::streamsize>(reglages.size()));
    if (!flux) echec("ecriture impossible");
  }
  std::optional<Global> g(std::in_place);
  // A "questions" key names a folder that is not there: the program ends.
  if (!initialiser_modele(*g, dossier.chemin.string())) g.reset();
  return demarres.emplace(reglages, std::move(g)).first->second;
}

// What a router window lets the student do: wait for the frame ("Trame
// reçue" shown), work on it (grids and "Emettre" enabled), nothing more
// once it is forwarded.
enum class Poste { attente, travail, fini };

// The state of the windows that the model does not keep: which buttons are
// offered.
struct Fenetres {
  bool nouveau = true;    // the menu item `Nouveau`
  bool en_cours = false;  // an exercise runs
  bool emis = false;      // the source has sent the frame
  bool termine = false;   // the destination has accepted it
  std::array<Poste, 3> routeurs{};
  std::array<std::optional<Couche>, 3> couche_visible{};
};

struct Eleve {
  Global& g;
  Lecteur& lecteur;
  Fenetres f;

  // Any text a grid of a station can show: addresses, ARP cache cells,
  // routing table cells as shown, frame cells, the question; or a few
  // characters of the input itself.
  std::string texte_quelconque() {
    switch (lecteur.choix(8)) {
      case 0:
        return g.table_ip[1 + lecteur.choix(nb_stations)];
      case 1:
        return g.table_mac[1 + lecteur.choix(nb_stations)];
      case 2: {
        const EntreeArp& e =
            g.caches_arp[1 + lecteur.choix(nb_caches)][1 + lecteur.choix(nb_lignes_arp)];
        return lecteur.choix(2) == 0 ? e.mac : e.ip;
      }
      case 3: {
        const auto routes = routes_affichees(g, 1 + lecteur.choix(nb_routeurs_reseau));
        const Route& route = routes.at(static_cast<std::size_t>(lecteur.choix(nb_reseaux)));
        switch (lecteur.choix(3)) {
          case 0:
            return route.reseau;
          case 1:
            return route.passerelle;
          default:
            return route.cout;
        }
      }
      case 4: {
        const EtatRouteur& r = g.routeurs[1 + lecteur.choix(nb_routeurs_reseau)];
        const Trame& t = lecteur.choix(2) == 0 ? r.recue : r.a_emettre;
        const auto c = static_cast<Couche>(lecteur.choix(4));
        return t.cellule(c, lecteur.choix(Trame::lignes(c)));
      }
      case 5:
        return g.texte_question;
      case 6: {
        std::string texte;
        for (int n = lecteur.choix(20); n > 0; --n) texte += static_cast<char>(lecteur.octet());
        return texte;
      }
      default:
        return g.controle_mac;
    }
  }

  void geste() {
    const int routeur = 1 + lecteur.choix(nb_routeurs_reseau);
    const bool au_travail = f.routeurs[static_cast<std::size_t>(routeur)] == Poste::travail;
    switch (lecteur.choix(15)) {
      case 0:  // "Nouvel exercice"
        if (!f.nouveau) return;
        nouvel_exercice(g);
        f = Fenetres{};
        f.nouveau = false;
        f.en_cours = true;
        return;
      case 1: {  // a cell of the ARP cache into the current cell of `adresses`
        const int hote = 1 + lecteur.choix(nb_hotes);
        const std::string texte = texte_quelconque();
        const int colonne = 1 + lecteur.choix(2), ligne = 1 + lecteur.choix(2);
        if (f.emis && f.en_cours && hote == g.exercice_en_cours().source) return;
        g.adresses[hote].cellule(colonne, ligne) = texte;
        return;
      }
      case 2:  // "Emettre" at the source
        if (!f.en_cours || f.emis) return;
        f.emis = emettre_hote(g, g.exercice_en_cours().source);
        return;
      case 3: {  // "Réception" at a host
        const int hote = 1 + lecteur.choix(nb_hotes);
        if (f.termine && hote == g.exercice_en_cours().destination) return;
        if (!accepter_trame_hote(g, hote)) return;
        exiger(f.en_cours && hote == g.exercice_en_cours().destination,
               "trame acceptee hors de la destination");
        f.termine = true;
        f.en_cours = false;
        f.nouveau = !serie_terminee(g);
        return;
      }
      case 4:  // a host window comes to the front
        ordre_cache(g, taille_cache(lecteur.choix(nb_hotes) + 1), lecteur.choix(2) == 0);
        prendre_question(g);
        return;
      case 5:  // "Trame reçue"
        if (f.routeurs[static_cast<std::size_t>(routeur)] != Poste::attente) return;
        if (recevoir_trame(g, routeur))
          f.routeurs[static_cast<std::size_t>(routeur)] = Poste::travail;
        return;
      case 6:  // the layer selector
        f.couche_visible[static_cast<std::size_t>(routeur)] = static_cast<Couche>(lecteur.choix(4));
        return;
      case 7: {  // double click on a received grid
        const auto c = static_cast<Couche>(lecteur.choix(4));
        const int source = lecteur.choix(Trame::lignes(c));
        const int destination = lecteur.choix(Trame::lignes(c));
        if (au_travail) copier_valeur_recue(g, routeur, c, source, destination);
        return;
      }
      case 8: {  // double click on the ARP cache or the routing table
        const bool table = lecteur.choix(2) == 0;
        const std::string texte = texte_quelconque();
        const auto visible = f.couche_visible[static_cast<std::size_t>(routeur)];
        const int ligne = visible ? lecteur.choix(Trame::lignes(*visible)) : 0;
        if (au_travail) copier_depuis_tables(g, routeur, texte, visible, ligne, table);
        return;
      }
      case 9: {  // "Tout copier"
        const auto c = static_cast<Couche>(lecteur.choix(3));
        if (au_travail) tout_copier(g, routeur, c);
        return;
      }
      case 10:  // double click on the outgoing transport grid
        if (au_travail) copier_transport_par_double_clic(g, routeur);
        return;
      case 11: {  // double click on the outgoing IP or MAC grid
        const bool ip = lecteur.choix(2) == 0;
        const int ligne = lecteur.choix(ip ? 6 : 4);
        if (!au_travail) return;
        if (ip) {
          calculer_ip(g, routeur, ligne);
        } else {
          calculer_mac(g, routeur, ligne);
        }
        return;
      }
      case 12:  // "Emettre" at a router
        if (au_travail && emettre_routeur(g, routeur)) {
          f.routeurs[static_cast<std::size_t>(routeur)] = Poste::fini;
        }
        return;
      case 13:  // the student fills the source's four addresses right
        if (f.en_cours && !f.emis) remplir_adresses(g);
        return;
      default:  // the student builds the whole frame right
        if (au_travail) construire_trame(g, routeur);
        return;
    }
  }
};

// The promises of the model after a gesture; `avant` is the model before it.
void verifier(const Global& g, const Fenetres& f, std::uint16_t erreurs_avant,
              std::uint32_t compteur_avant) {
  exiger(g.cumul_erreurs >= erreurs_avant, "le cumul des erreurs a recule");
  exiger(g.compteur_exercices >= compteur_avant, "le compteur d'exercices a recule");
  exiger(g.compteur_exercices - compteur_avant <= 1, "deux exercices d'un coup");
  if (g.exercice_courant == 0) {
    for (int station = 1; station <= nb_stations; ++station) {
      exiger(!g.trame_attendue[station], "trame avant le premier exercice");
    }
    return;
  }
  const exercice& ex = g.exercice_en_cours();
  // A listed exercise asks questions 1..8, a drawn one 1..10.
  exiger(ex.source >= 1 && ex.source <= 4 && ex.destination >= 1 && ex.destination <= 4 &&
             ex.source != ex.destination && ex.question >= 1 && ex.question <= 10,
         "exercice impossible");
  exiger(g.nb_routeurs == table_nb_routeurs(ex.source, ex.destination), "nombre de routeurs");
  exiger(g.nb_sauts <= g.nb_routeurs, "plus de receptions que de routeurs");

  int attendues = 0;
  for (int station = 1; station <= nb_stations; ++station) {
    if (!g.trame_attendue[station]) continue;
    ++attendues;
    // The station the frame waits at: the next one on the path, or the
    // router interface that received it and works on it.
    int saut = g.nb_sauts;
    if (station >= 5 && f.routeurs[static_cast<std::size_t>((station - 3) / 2)] != Poste::attente) {
      --saut;
    }
    const int prevue =
        g.nb_routeurs == 0 ? ex.destination : recepteur_saut(ex.source, ex.destination, saut);
    exiger(station == prevue, "trame hors du chemin", std::to_string(station));
  }
  exiger(attendues <= 1, "trame attendue a deux stations");
  exiger(attendues == 1 || !f.emis || !f.en_cours, "trame perdue en chemin");

  for (int routeur = 1; routeur <= 2; ++routeur) {
    if (f.routeurs[static_cast<std::size_t>(routeur)] != Poste::travail) continue;
    const EtatRouteur& r = g.routeurs[routeur];
    if (r.duree_vie_calculee) {
      exiger(g.ttl_courant >= 1 && g.ttl_trame == g.ttl_courant - 1, "duree de vie calculee");
      exiger(r.a_emettre.ip[3] == texte_ttl(g.ttl_trame), "duree de vie affichee");
    }
    if (r.total_ip_calcule) {
      exiger(r.a_emettre.ip[5] == texte_controle_ip(produit_controle(g.base_controle, g.ttl_trame)),
             "total IP affiche");
    }
  }
}

// The exercise in progress finished by a student who does it right (the
// model is spent after it).
void verifier_finissable(Global& g, const Fenetres& f) {
  if (!f.en_cours) return;
  const exercice ex = g.exercice_en_cours();
  if (!f.emis) {
    remplir_adresses(g);
    exiger(emettre_hote(g, ex.source), "emission juste refusee");
  }
  for (int passage = 0; passage < 2; ++passage) {
    const int routeur = trame_pour_routeur(g, 1) ? 1 : trame_pour_routeur(g, 2) ? 2 : 0;
    if (routeur == 0) break;
    if (f.routeurs[static_cast<std::size_t>(routeur)] != Poste::travail || passage > 0) {
      exiger(recevoir_trame(g, routeur), "reception juste refusee");
    }
    construire_trame(g, routeur);
    exiger(emettre_routeur(g, routeur), "trame juste refusee");
  }
  exiger(accepter_trame_hote(g, ex.destination), "l'exercice ne peut plus finir");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
  const std::size_t coupure = texte.find(separateur);
  const std::string reglages(coupure == std::string_view::npos ? std::string_view()
                                                               : texte.substr(0, coupure));
  const std::string_view gestes =
      coupure == std::string_view::npos ? texte : texte.substr(coupure + separateur.size());

  const std::optional<Global>& demarre = modele_demarre(reglages);
  if (!demarre) return 0;
  for (int station = 1; station <= nb_stations; ++station) {
    exiger(demarre->table_mac[station].size() <= longueur_max_mac, "adresse MAC trop longue");
  }

  Global g = *demarre;
  Lecteur lecteur(gestes);
  AleatoireLu aleatoire(lecteur);
  HorlogeArretee horloge;
  g.aleatoire = &aleatoire;
  g.horloge = &horloge;
  g.ecran = &ecran_muet();
  Eleve eleve{g, lecteur, {}};
  while (!lecteur.fini()) {
    const std::uint16_t erreurs = g.cumul_erreurs;
    const std::uint32_t compteur = g.compteur_exercices;
    eleve.geste();
    verifier(g, eleve.f, erreurs, compteur);
  }
  verifier_finissable(g, eleve.f);
  return 0;
}
