#include "ini.h"

#include <utility>

#include "fichiers.h"
#include "texte_1252.h"
#include "textes.h"

namespace {

std::string en_minuscules(std::string_view texte) {
  std::string resultat(texte);
  for (char& c : resultat) c = minuscule_ascii(c);
  return resultat;
}

// UTF-16 text (after its byte-order mark) as UTF-8. A lone surrogate becomes
// '?'; an odd last byte is dropped.
std::string utf16_vers_utf8(std::string_view octets, bool gros_boutiste) {
  std::string sortie;
  sortie.reserve(octets.size() / 2);
  const auto unite = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(octets[i]);
    const auto b = static_cast<unsigned char>(octets[i + 1]);
    return gros_boutiste ? (a << 8 | b) : (b << 8 | a);
  };
  std::size_t i = 0;
  while (i + 1 < octets.size()) {
    const char32_t u = unite(i);
    i += 2;
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < octets.size()) {
      const char32_t v = unite(i);
      if (v >= 0xDC00 && v <= 0xDFFF) {
        i += 2;
        ajouter_utf8(sortie, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF) {
      sortie += '?';
    } else {
      ajouter_utf8(sortie, u);
    }
  }
  return sortie;
}

// The text of the file in well-formed UTF-8, and how it was decoded. A
// Windows-1252 file comes back to its very bytes through utf8_vers_cp1252;
// a malformed sequence after a UTF-8 mark becomes the '?' it would be there.
std::pair<std::string, FichierIni::Codage> en_utf8(std::string_view contenu) {
  using Codage = FichierIni::Codage;
  if (contenu.starts_with(marque_utf8)) {
    return {utf8_bien_forme(contenu.substr(marque_utf8.size())), Codage::utf8_bom};
  }
  if (contenu.starts_with(marque_utf16_petit_boutiste)) {
    return {utf16_vers_utf8(contenu.substr(2), false), Codage::utf16_petit_boutiste};
  }
  if (contenu.starts_with(marque_utf16_gros_boutiste)) {
    return {utf16_vers_utf8(contenu.substr(2), true), Codage::utf16_gros_boutiste};
  }
  if (hors_ascii(contenu) && est_utf8(contenu)) return {std::string(contenu), Codage::utf8};
  return {cp1252_vers_utf8(contenu), Codage::windows_1252};
}

}  // namespace

FichierIni FichierIni::depuis_texte(std::string_view contenu) {
  FichierIni ini;
  // The lines are cut and trimmed in UTF-8 (whose multi-byte characters
  // hold no ASCII byte), then every name and value is kept in Windows-1252,
  // and each value in UTF-8 as well, for the paths.
  const auto [texte, codage] = en_utf8(contenu);
  ini.codage_ = codage;
  const std::string_view tout(texte);

  // Keys go into the current section; none before the first section, and
  // none in a second section of a name already seen.
  std::map<std::string, Valeur>* section = nullptr;
  ini.ecrite_.emplace_back();
  std::size_t numero = 0;
  std::size_t debut = 0;
  while (debut < tout.size()) {
    ++numero;
    std::size_t fin = tout.find_first_of("\r\n", debut);
    if (fin == std::string_view::npos) fin = tout.size();
    const std::string_view ligne = sans_blancs(tout.substr(debut, fin - debut), blanc_de_reglages);
    debut = fin + 1;
    if (fin + 1 < tout.size() && tout[fin] == '\r' && tout[fin + 1] == '\n') ++debut;

    if (ligne.empty() || ligne.front() == ';') continue;
    if (ligne.front() == '[') {
      const std::size_t crochet = ligne.rfind(']');
      if (crochet == std::string_view::npos) {
        ini.ignorees_.push_back({utf8_vers_cp1252(ligne), numero});
        continue;
      }
      const std::string nom =
          utf8_vers_cp1252(sans_blancs(ligne.substr(1, crochet - 1), blanc_de_reglages));
      ini.ecrite_.push_back({nom, numero, {}});
      const auto [place, nouvelle] = ini.sections_.try_emplace(en_minuscules(nom));
      section = nouvelle ? &place->second : nullptr;
      continue;
    }
    const std::size_t egal = ligne.find('=');
    if (egal == std::string_view::npos) {
      ini.ignorees_.push_back({utf8_vers_cp1252(ligne), numero});
      continue;
    }
    std::string_view valeur = sans_blancs(ligne.substr(egal + 1), blanc_de_reglages);
    if (valeur.size() >= 2 && (valeur.front() == '"' || valeur.front() == '\'') &&
        valeur.back() == valeur.front()) {
      valeur = valeur.substr(1, valeur.size() - 2);
    }
    const std::string cle = utf8_vers_cp1252(sans_blancs(ligne.substr(0, egal), blanc_de_reglages));
    Valeur lue{utf8_vers_cp1252(valeur), std::string(valeur)};
    ini.ecrite_.back().cles.push_back({cle, lue.cp1252, numero});
    if (section == nullptr) continue;
    section->try_emplace(en_minuscules(cle), std::move(lue));
  }
  return ini;
}

std::optional<FichierIni> FichierIni::ouvrir(const std::filesystem::path& chemin) {
  const auto contenu = lire_octets(chemin);
  if (!contenu) return std::nullopt;
  return depuis_texte(*contenu);
}

const FichierIni::Valeur* FichierIni::trouver(std::string_view section,
                                              std::string_view cle) const {
  const auto s = sections_.find(en_minuscules(section));
  if (s == sections_.end()) return nullptr;
  const auto c = s->second.find(en_minuscules(cle));
  if (c == s->second.end()) return nullptr;
  return &c->second;
}

std::string FichierIni::lire(std::string_view section, std::string_view cle,
                             std::string_view defaut) const {
  const Valeur* valeur = trouver(section, cle);
  return valeur ? valeur->cp1252 : std::string(defaut);
}

std::filesystem::path FichierIni::lire_chemin(std::string_view section,
                                              std::string_view cle) const {
  const Valeur* valeur = trouver(section, cle);
  return valeur ? chemin_utf8(valeur->utf8) : std::filesystem::path();
}
