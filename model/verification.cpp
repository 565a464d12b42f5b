#include "verification.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "exercices_fichier.h"
#include "generation.h"
#include "parametres.h"
#include "plateforme/fichiers.h"
#include "plateforme/ini.h"
#include "plateforme/texte_1252.h"
#include "presentation.h"
#include "stations.h"

namespace {

// The boxes start-up would show, kept as they come (Windows-1252).
class EcranNote final : public Ecran {
 public:
  void afficher_cumul(const std::string&) override {}
  void avertissement(const std::string& message) override { messages.push_back(message); }
  void erreur(const std::string& message) override { messages.push_back(message); }
  void numero_exercice(const std::string&) override {}
  void tracer_segment(int) override {}

  std::vector<std::string> messages;
};

// Draws nothing at random: the check only needs the questions of the listed
// exercises, which chance does not touch.
class AleatoireNul final : public Aleatoire {
 public:
  void reinitialiser() override {}
  double reel() override { return 0.0; }
  int entier(int) override { return 0; }
};

class HorlogeNulle final : public Horloge {
 public:
  double maintenant() override { return 0.0; }
};

// A text of the model (Windows-1252) for the terminal.
std::string affiche(const std::string& cp1252) {
  return cp1252_vers_utf8(cp1252);
}

// A line of the exercise file as written: UTF-8 when it is, else
// Windows-1252; control characters shown as '?', so that the report stays
// one line per line.
std::string ligne_affichee(const std::string& octets) {
  std::string texte = hors_ascii(octets) && est_utf8(octets) ? octets : cp1252_vers_utf8(octets);
  for (char& c : texte) {
    if (static_cast<unsigned char>(c) < 32 && c != '\t') c = '?';
  }
  return texte;
}

std::string entre_guillemets(const std::string& utf8) {
  return "\xC2\xAB " + utf8 + " \xC2\xBB";  // « ... »
}

std::string nom_codage(FichierIni::Codage codage) {
  switch (codage) {
    case FichierIni::Codage::windows_1252:
      return "Windows-1252";
    case FichierIni::Codage::utf8:
      return "UTF-8";
    case FichierIni::Codage::utf8_bom:
      return "UTF-8 (avec marque d'ordre des octets)";
    case FichierIni::Codage::utf16_petit_boutiste:
      return "UTF-16 petit-boutiste";
    case FichierIni::Codage::utf16_gros_boutiste:
      return "UTF-16 gros-boutiste";
  }
  return "?";
}

// The class a network part gives: one group A, two B, three C.
char classe_du_prefixe(const std::string& prefixe) {
  return prefixe.size() <= 3 ? 'A' : prefixe.size() <= 7 ? 'B' : 'C';
}

std::string nom_hote(const Global& g, int hote) {
  return affiche(g.noms_stations[hote]) + profil_hote(hote).mention_rapport;
}

// Stations of the report: their names and where their addresses are.
struct StationAffichee {
  const char* nom;
  int station;  // 1..8; 0 for the DNS station of network 3
};
constexpr std::array<StationAffichee, 9> stations_affichees = {{
    {"Host 1", 1},
    {"Host 2", 2},
    {"Serveur (Host 3)", 3},
    {"Host 4", 4},
    {"Routeur 1 gauche", 5},
    {"Routeur 1 droite", 6},
    {"Routeur 2 gauche", 7},
    {"Routeur 2 droite", 8},
    {"DNS du réseau 3", 0},
}};

std::string colonne(std::string texte, std::size_t largeur) {
  // Widths in characters: count the UTF-8 lead bytes only.
  std::size_t n = 0;
  for (char c : texte) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  if (n < largeur) texte.append(largeur - n, ' ');
  return texte;
}

std::string pourquoi_ignoree(const Global& g, const LigneExercices& ligne) {
  switch (ligne.refus) {
    case Refus::aucun:
    case Refus::vide:
      break;
    case Refus::trop_courte:
      return "moins de cinq caractères une fois les blancs de tête ôtés";
    case Refus::source_invalide:
      return "elle ne commence pas par un hôte source de 1 à 4";
    case Refus::trop_courte_apres_source:
      return "trop courte après l'hôte source (il faut la destination et deux caractères de "
             "plus, par exemple « 1 4 P »)";
    case Refus::destination_invalide:
      return "la destination n'est pas un hôte de 1 à 4";
    case Refus::lettre_invalide:
      return "pas de lettre de question D, P, T ou W (d, p, t ou w) après la destination";
    case Refus::meme_hote:
      return "la source et la destination sont le même hôte, " + nom_hote(g, ligne.ex.source) +
             " : un exercice d'un hôte vers lui-même n'a pas de chemin";
  }
  return "ligne vide";
}

struct Bilan {
  int a_revoir = 0;
};

void rapporter_ligne(const Global& g, const std::vector<std::string>& questions,
                     const LigneExercices& ligne, std::size_t ligne_d_arret, Bilan& bilan,
                     std::ostream& sortie) {
  sortie << "  Ligne " << ligne.numero << " : " << entre_guillemets(ligne_affichee(ligne.texte))
         << (ligne.tronquee ? " (début seulement)" : "") << "\n    ";
  const bool vide = ligne.refus == Refus::vide && !ligne.commence_par_fin;
  const bool douteuse = ressemble_a_fin(ligne.texte);
  using Sort = LigneExercices::Sort;
  switch (ligne.sort) {
    case Sort::exercice:
      sortie << "exercice " << static_cast<int>(ligne.rang) << " : de "
             << nom_hote(g, ligne.ex.source) << " vers " << nom_hote(g, ligne.ex.destination)
             << ", question " << entre_guillemets(questions.at(ligne.rang - 1u));
      break;
    case Sort::fin:
      sortie << "FIN : la liste s'arrête ici et la série se termine après le dernier exercice "
                "(pas d'exercice tiré au hasard) ; le programme ne lit rien au-delà";
      break;
    case Sort::ignoree:
      if (vide) {
        sortie << "ligne vide : ignorée";
      } else if (douteuse) {
        sortie << "ressemble à FIN mais n'en est pas une : FIN s'écrit en capitales, au tout "
                  "début de la ligne ; ignorée (la série ne sera pas fermée par cette ligne)";
      } else {
        sortie << "ignorée : " << pourquoi_ignoree(g, ligne);
      }
      break;
    case Sort::en_trop:
      sortie << "vingt et unième exercice (de " << nom_hote(g, ligne.ex.source) << " vers "
             << nom_hote(g, ligne.ex.destination)
             << ") : pas enregistré, la liste est limitée à vingt ; la lecture s'arrête ici";
      break;
    case Sort::non_lue:
      if (vide) {
        sortie << "ligne vide : jamais lue";
        break;
      }
      sortie << "jamais lue : le programme a cessé de lire à la ligne " << ligne_d_arret;
      if (ligne.commence_par_fin) {
        sortie << " ; cette ligne FIN ne fermera donc pas la série";
      } else if (ligne.refus == Refus::aucun) {
        sortie << " ; l'exercice de " << nom_hote(g, ligne.ex.source) << " vers "
               << nom_hote(g, ligne.ex.destination) << " ne sera jamais posé";
      }
      break;
  }
  sortie << "\n";
  const bool bonne = ligne.sort == Sort::exercice || ligne.sort == Sort::fin || vide;
  if (!bonne) ++bilan.a_revoir;
}

// Each box of start-up, its lines as the box shows them.
void rapporter_messages(const std::vector<std::string>& messages, std::ostream& sortie) {
  if (messages.empty()) {
    sortie << "  aucun\n";
    return;
  }
  for (const std::string& message : messages) {
    std::string texte = affiche(message);
    std::size_t debut = 0;
    bool premiere = true;
    while (debut <= texte.size()) {
      std::size_t fin = texte.find_first_of("\r\n", debut);
      if (fin == std::string::npos) fin = texte.size();
      if (fin > debut || premiere) {
        sortie << (premiere ? "  \xC2\xAB " : "    ") << texte.substr(debut, fin - debut) << "\n";
      }
      premiere = false;
      debut = fin + 1;
    }
    sortie << "  \xC2\xBB\n";
  }
}

}  // namespace

int verifier_dossier(const std::string& repertoire, std::ostream& sortie) {
  EcranNote ecran;
  AleatoireNul aleatoire;
  HorlogeNulle horloge;
  Global g;
  g.ecran = &ecran;
  g.aleatoire = &aleatoire;
  g.horloge = &horloge;

  sortie << "Vérification du dossier " << repertoire << "\n\n";
  const auto reglages = chercher_reglages(repertoire);
  std::vector<LigneExercices> lignes;
  const bool demarre = initialiser_modele(
      g, repertoire, [&lignes](const LigneExercices& ligne) { lignes.push_back(ligne); });

  sortie << "Réglages\n";
  if (!reglages) {
    sortie << "  Pas de fichier devireda.INI dans ce dossier : le programme, lancé ici, montre "
              "ce message puis s'arrête sans ouvrir de fenêtre :\n";
    rapporter_messages(ecran.messages, sortie);
    sortie << "\nBilan : le programme ne démarrera pas dans ce dossier (code de sortie 2).\n";
    return verification_bloquante;
  }
  const auto ini = FichierIni::ouvrir(*reglages);
  sortie << "  Fichier " << texte_du_chemin(*reglages);
  if (ini) sortie << ", lu en " << nom_codage(ini->codage());
  sortie << "\n";

  // The topology is built after the exercise file; a fatal exercise file
  // leaves it empty.
  if (demarre) {
    for (int reseau = 1; reseau <= 3; ++reseau) {
      const std::string& prefixe = g.prefixe_reseau(reseau);
      const char classe = classe_du_prefixe(prefixe);
      sortie << "  Réseau " << reseau << " : classe " << classe << ", réseau "
             << affiche(completer_reseau(prefixe)) << ", masque "
             << affiche(g.masque_reseau(reseau));
      if (ini) {
        const char lettre = lettre_classe(*ini, reseau);
        if (lettre != classe) {
          sortie << " (la lettre " << entre_guillemets(affiche(std::string(1, lettre)))
                 << " donne ici la classe " << classe << ")";
        }
      }
      sortie << "\n";
    }
    sortie << (g.corrige ? "  Corrigé : proposé dans le menu (corrige=1) ; à retirer des dossiers "
                           "des élèves\n"
                         : "  Corrigé : non proposé (corrige=1 dans [parametres] le propose)\n");
    sortie << "\nStations\n";
    for (const StationAffichee& s : stations_affichees) {
      std::string ip;
      std::string mac;
      if (s.station != 0) {
        ip = g.table_ip[s.station];
        mac = g.table_mac[s.station];
      } else {
        ip = g.dns_hote[4];
        for (int ligne = 1; ligne <= 7; ++ligne) {
          if (g.caches_arp[4][ligne].ip == ip) mac = g.caches_arp[4][ligne].mac;
        }
      }
      sortie << "  " << colonne(s.nom, 18) << colonne(affiche(ip), 17) << affiche(mac) << "\n";
    }
  }

  sortie << "\nFichier d'exercices\n";
  Bilan bilan;
  if (g.repertoire_questions.empty()) {
    sortie << "  La clé questions est absente ou vide : pas de fichier d'exercices.\n";
  } else {
    sortie << "  questions = " << entre_guillemets(affiche(g.repertoire_questions));
    if (ini) sortie << " (nom lu en " << nom_codage(ini->codage()) << ")";
    sortie << "\n";
    const RechercheExercices recherche = chercher_exercices(g, chemin_utf8(repertoire));
    if (!recherche.repertoire) {
      sortie << "  Dossier introuvable à partir de " << repertoire << "\n";
    } else {
      sortie << "  Dossier " << texte_du_chemin(*recherche.repertoire) << " : trouvé\n";
      if (recherche.fichier) {
        sortie << "  Fichier " << texte_du_chemin(*recherche.fichier) << " : trouvé\n";
      } else {
        sortie << "  Pas de fichier routexos.qv dans ce dossier\n";
      }
    }
  }

  if (!lignes.empty()) {
    // The questions of the listed exercises, as the students will see them:
    // the exercises started one after the other on a copy of the state.
    std::vector<std::string> questions;
    if (demarre) {
      Global essai = g;
      essai.ecran = &ecran_muet();
      for (int k = 1; k <= g.nb_exercices; ++k) {
        nouvel_exercice(essai);
        questions.push_back(affiche(ligne_question(essai)));
      }
    } else {
      questions.assign(g.nb_exercices, std::string());
    }
    std::size_t ligne_d_arret = 0;
    for (const LigneExercices& ligne : lignes) {
      if (ligne.sort != LigneExercices::Sort::non_lue) ligne_d_arret = ligne.numero;
    }
    sortie << "\nLignes du fichier\n";
    for (const LigneExercices& ligne : lignes) {
      rapporter_ligne(g, questions, ligne, ligne_d_arret, bilan, sortie);
    }
  }

  sortie << "\nSérie\n  ";
  if (!demarre) {
    sortie << "FIN vient avant tout exercice : le programme s'arrête au démarrage.\n";
  } else if (g.repertoire_questions.empty()) {
    sortie << "Un exercice tiré au hasard, puis la fin de la série.\n";
  } else if (g.nb_exercices == 0) {
    sortie << "Aucun exercice imposé : des exercices tirés au hasard, sans fin.\n";
  } else {
    sortie << static_cast<int>(g.nb_exercices)
           << (g.nb_exercices == 1 ? " exercice imposé" : " exercices imposés")
           << (g.suite_aleatoire ? ", puis des exercices tirés au hasard, sans fin.\n"
                                 : ", puis la fin de la série.\n");
  }

  // A box at start-up (the exercise file cannot be read) is one more point.
  if (demarre && !ecran.messages.empty()) ++bilan.a_revoir;
  sortie << "\nMessages au démarrage\n";
  rapporter_messages(ecran.messages, sortie);

  sortie << "\nBilan : ";
  if (!demarre) {
    sortie << "le programme ne démarrera pas dans ce dossier (code de sortie 2).\n";
    return verification_bloquante;
  }
  if (bilan.a_revoir > 0) {
    sortie << bilan.a_revoir << (bilan.a_revoir == 1 ? " point" : " points")
           << " à revoir (code de sortie 1).\n";
    return verification_a_revoir;
  }
  sortie << "tout est utilisé tel qu'écrit (code de sortie 0).\n";
  return verification_bonne;
}

namespace {

constexpr std::string_view aide =
    "Usage : qv_routage_ip [--verifier [DOSSIER]] [--help]\n"
    "\n"
    "Programme d'enseignement du routage IP. Sans option, il ouvre sa fenêtre\n"
    "principale et lit ses réglages devireda.INI dans le dossier de travail.\n"
    "\n"
    "Options :\n"
    "  --verifier [DOSSIER]  vérifie le dossier d'une classe (par défaut le dossier\n"
    "                        de travail) sans ouvrir de fenêtre : réglages, adresses\n"
    "                        des stations, fichier d'exercices ligne par ligne et\n"
    "                        série que les élèves auront.\n"
    "                        Code de sortie : 0 tout est utilisé tel qu'écrit ;\n"
    "                        1 une ligne est ignorée, jamais lue ou douteuse, ou le\n"
    "                        fichier d'exercices est introuvable ; 2 le programme ne\n"
    "                        démarrera pas (pas de devireda.INI, ou FIN avant tout\n"
    "                        exercice) ; 3 options incorrectes.\n"
    "  -h, --help            affiche cette aide.\n";

constexpr int options_incorrectes = 3;

}  // namespace

std::optional<int> traiter_options(const std::vector<std::string>& arguments,
                                   const std::string& repertoire_courant, std::ostream& sortie,
                                   std::ostream& erreurs) {
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      sortie << aide;
      return 0;
    }
  }
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] != "--verifier") continue;
    std::string dossier = repertoire_courant;
    std::size_t suivant = i + 1;
    if (suivant < arguments.size() && !arguments[suivant].starts_with("-")) {
      const std::filesystem::path donne = chemin_utf8(arguments[suivant]);
      std::error_code erreur;
      const auto complet = std::filesystem::weakly_canonical(
          donne.is_absolute() ? donne : chemin_utf8(repertoire_courant) / donne, erreur);
      dossier = erreur ? arguments[suivant] : texte_du_chemin(complet);
      ++suivant;
    }
    if (suivant < arguments.size() && !arguments[suivant].starts_with("-")) {
      erreurs << "qv_routage_ip : un seul dossier à vérifier, pas "
              << entre_guillemets(arguments[suivant]) << "\n\n"
              << aide;
      return options_incorrectes;
    }
    return verifier_dossier(dossier, sortie);
  }
  return std::nullopt;
}
