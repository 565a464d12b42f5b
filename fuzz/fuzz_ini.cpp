// The settings reader fed whole files: it must read anything without a
// fault, and keep its promises (see platform/ini.h) on what it reads:
// - names are found whatever their case;
// - a value never holds a line end;
// - the way lines end (LF or CR LF) changes nothing;
// - a UTF-8 byte-order mark before plain ASCII text changes nothing;
// - a section or key added at the end never hides one read before (the
//   first of a name wins).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ini.h"
#include "verifications.h"

namespace {

using Nom = std::pair<std::string, std::string>;  // section, key

// The names the program reads.
const std::vector<Nom> noms_du_programme = {
    {"parametres", "classe_reseau1"},    {"parametres", "classe_reseau2"},
    {"parametres", "classe_reseau3"},    {"parametres", "questions"},
    {"adresses MAC", "Machine1"},        {"adresses MAC", "Machine4"},
    {"adresses MAC", "Routeur2_droite"}, {"ADRESSES mac", "routeur1_GAUCHE"},
};

std::string_view sans_blancs(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// A few (section, key) names as the data writes them: each "key=" line with
// the last "[section]" seen before it.
std::vector<Nom> noms_des_donnees(std::string_view texte) {
  std::vector<Nom> noms;
  std::string section;
  std::size_t debut = 0;
  while (debut < texte.size() && noms.size() < 12) {
    std::size_t fin = texte.find_first_of("\r\n", debut);
    if (fin == std::string_view::npos) fin = texte.size();
    const std::string_view ligne = sans_blancs(texte.substr(debut, fin - debut));
    debut = fin + 1;
    if (ligne.starts_with('[')) {
      const std::size_t crochet = ligne.rfind(']');
      if (crochet != std::string_view::npos) section = sans_blancs(ligne.substr(1, crochet - 1));
    } else if (const std::size_t egal = ligne.find('='); egal != std::string_view::npos) {
      noms.emplace_back(section, sans_blancs(ligne.substr(0, egal)));
    }
  }
  return noms;
}

std::string changer_casse(std::string_view t, bool en_capitales) {
  std::string r(t);
  for (char& c : r) {
    if (en_capitales && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!en_capitales && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return r;
}

// Two defaults that no file can give (they hold a line end): a value read
// with both tells a present key from an absent one.
constexpr std::string_view absent1 = "\n1";
constexpr std::string_view absent2 = "\n2";

void verifier_nom(const FichierIni& ini, const Nom& nom,
                  const std::vector<const FichierIni*>& egaux, const FichierIni& allonge) {
  const auto& [section, cle] = nom;
  const std::string v1 = ini.lire(section, cle, absent1);
  const std::string v2 = ini.lire(section, cle, absent2);
  const bool present = v1 != absent1;
  exiger(present ? v1 == v2 : v2 == absent2, "une valeur depend du defaut", cle);
  if (present) {
    exiger(v1.find_first_of("\r\n") == std::string::npos, "fin de ligne dans une valeur", v1);
  }
  for (const bool capitales : {false, true}) {
    exiger(
        ini.lire(changer_casse(section, capitales), changer_casse(cle, capitales), absent1) == v1,
        "la casse d'un nom compte", cle);
  }
  for (const FichierIni* autre : egaux) {
    exiger(autre->lire(section, cle, absent1) == v1, "lecture differente d'un texte equivalent",
           cle);
  }
  if (present) {
    exiger(allonge.lire(section, cle, absent1) == v1, "une ligne ajoutee cache la premiere", cle);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
  const FichierIni ini = FichierIni::depuis_texte(texte);
  // UTF-16 text is read two bytes at a time: the byte-level changes below
  // would not leave it the same text.
  const bool utf16 = texte.starts_with("\xFF\xFE") || texte.starts_with("\xFE\xFF");

  // The same text with CR LF line ends.
  std::string crlf;
  crlf.reserve(taille + taille / 8);
  for (char c : texte) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  const FichierIni ini_crlf = FichierIni::depuis_texte(crlf);
  std::vector<const FichierIni*> egaux;
  if (!utf16) egaux.push_back(&ini_crlf);

  // Plain ASCII (that starts with no other byte-order mark) reads the same
  // after a UTF-8 one.
  bool ascii = !utf16;
  for (char c : texte) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  FichierIni ini_bom;
  if (ascii) {
    ini_bom = FichierIni::depuis_texte("\xEF\xBB\xBF" + std::string(texte));
    egaux.push_back(&ini_bom);
  }

  // More lines at the end: they can add names, never change one.
  std::string plus(texte);
  plus += "\n[parametres]\nclasse_reseau1=Z\nquestions=..\n[adresses MAC]\nMachine1=x\n";
  for (const auto& [section, cle] : noms_des_donnees(texte)) {
    plus += "[" + section + "]\n" + cle + "=autre\n";
  }
  const FichierIni allonge = FichierIni::depuis_texte(plus);

  const FichierIni& reference = utf16 ? ini : allonge;
  for (const Nom& nom : noms_du_programme) verifier_nom(ini, nom, egaux, reference);
  for (const Nom& nom : noms_des_donnees(texte)) verifier_nom(ini, nom, egaux, reference);
  // No section name holds a line end.
  exiger(ini.lire("\n", "cle", "defaut") == "defaut", "section inventee");
  return 0;
}
