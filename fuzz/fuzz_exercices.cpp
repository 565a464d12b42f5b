// The exercise file reader fed whole files, through a memory stream. Besides
// running without a fault, its list must be the one the file's lines give
// one by one: the lines cut at CR LF, LF or a lone CR (after a UTF-8
// byte-order mark), a line starting with "FIN" closing the list, each other
// line read by `lire_ligne_exercice`, at most twenty kept, a twenty-first
// ending the reading. A UTF-16 file (its byte-order mark first) is read
// through its decoder, whose cases the reader's unit tests hold: here it
// must only run without a fault and give a sound list.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/exercices_fichier.h"
#include "verifications.h"

namespace {

struct Attendu {
  std::vector<exercice> liste;
  bool suite_aleatoire = true;
};

Attendu lire_ligne_par_ligne(std::string_view texte) {
  Attendu attendu;
  if (texte.starts_with("\xEF\xBB\xBF")) texte.remove_prefix(3);
  std::size_t debut = 0;
  while (debut < texte.size()) {
    std::size_t fin = texte.find_first_of("\r\n", debut);
    if (fin == std::string_view::npos) fin = texte.size();
    const std::string ligne(texte.substr(debut, fin - debut));
    debut = fin + 1;
    if (fin + 1 < texte.size() && texte[fin] == '\r' && texte[fin + 1] == '\n') ++debut;

    if (ligne.starts_with("FIN")) {
      attendu.suite_aleatoire = false;
      break;
    }
    const auto ex = lire_ligne_exercice(ligne);
    if (!ex) continue;
    verifier_exercice(*ex);
    if (attendu.liste.size() == 20) break;
    attendu.liste.push_back(*ex);
  }
  return attendu;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  // A memory stream cannot be empty: an empty file is an empty stream of
  // one byte, read to its end at once.
  static char vide[1];
  void* tampon = taille == 0 ? static_cast<void*>(vide) : const_cast<std::uint8_t*>(donnees);
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> fichier(
      ::fmemopen(tampon, taille == 0 ? 1 : taille, "rb"), &std::fclose);
  if (!fichier) echec("fmemopen");
  if (taille == 0) std::fgetc(fichier.get());

  Global g;
  const bool continuer = lire_exercices_depuis(g, fichier.get());
  verifier_liste(g);
  exiger(continuer == (g.nb_exercices > 0 || g.suite_aleatoire), "fin du programme");

  const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
  if (texte.starts_with("\xFF\xFE") || texte.starts_with("\xFE\xFF")) return 0;
  const Attendu attendu = lire_ligne_par_ligne(texte);
  exiger(g.suite_aleatoire == attendu.suite_aleatoire, "FIN lu autrement");
  exiger(g.nb_exercices == attendu.liste.size(), "nombre d'exercices different");
  for (std::size_t i = 0; i < attendu.liste.size(); ++i) {
    exiger(g.liste_exercices[static_cast<int>(i + 1)] == attendu.liste[i], "exercice different");
  }
  return 0;
}
