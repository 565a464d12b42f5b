#include "texte_1252.h"

#include <array>
#include <cstdint>

namespace {

// Codes 0x80..0x9F of Windows-1252. The five codes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control
// characters of the same value, so that every byte survives a round trip.
constexpr std::array<char32_t, 32> zone_80_9f = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

char32_t depuis_1252(unsigned char octet) {
  if (octet >= 0x80 && octet <= 0x9F) return zone_80_9f[octet - 0x80];
  return octet;
}

// The Windows-1252 byte of a Unicode character, or '?' when it has none.
char vers_1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < zone_80_9f.size(); ++i) {
    if (zone_80_9f[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// One UTF-8 sequence at `i`: the character, the bytes read, whether it was
// well-formed (a malformed sequence counts the bytes read up to the fault).
struct Sequence {
  char32_t caractere = 0;
  std::size_t longueur = 1;
  bool valide = false;
};

Sequence decoder_utf8(std::string_view texte, std::size_t i) {
  auto octet = [&](std::size_t k) { return static_cast<unsigned char>(texte[k]); };
  const unsigned char premier = octet(i);
  if (premier < 0x80) return {premier, 1, true};
  // Length of the sequence and the smallest character it may encode
  // (anything below is an overlong form, hence malformed).
  std::size_t longueur = 0;
  char32_t c = 0;
  char32_t minimum = 0;
  if (premier >= 0xC2 && premier <= 0xDF) {
    longueur = 2, c = premier & 0x1F, minimum = 0x80;
  } else if (premier >= 0xE0 && premier <= 0xEF) {
    longueur = 3, c = premier & 0x0F, minimum = 0x800;
  } else if (premier >= 0xF0 && premier <= 0xF4) {
    longueur = 4, c = premier & 0x07, minimum = 0x10000;
  }
  std::size_t lus = 1;
  bool valide = longueur != 0;
  while (valide && lus < longueur) {
    if (i + lus >= texte.size() || (octet(i + lus) & 0xC0) != 0x80) {
      valide = false;
      break;
    }
    c = (c << 6) | (octet(i + lus) & 0x3F);
    ++lus;
  }
  if (valide && (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valide = false;
  return {c, lus, valide};
}

// The sequence at `i`, its common cases read in place: a byte below 0x80,
// and the two-byte sequences (every Latin letter with an accent). The loops
// below run over whole files (a settings file of megabytes is read through
// them twice), so they write into a buffer made once rather than one
// character at a time.
Sequence sequence_en(std::string_view texte, std::size_t i) {
  const auto premier = static_cast<unsigned char>(texte[i]);
  if (premier < 0x80) return {premier, 1, true};
  if (premier >= 0xC2 && premier <= 0xDF && i + 1 < texte.size()) {
    const auto second = static_cast<unsigned char>(texte[i + 1]);
    if ((second & 0xC0) == 0x80)
      return {static_cast<char32_t>(((premier & 0x1F) << 6) | (second & 0x3F)), 2, true};
  }
  return decoder_utf8(texte, i);
}

// Writes `c` in UTF-8 at `p`; returns the place after it.
char* ecrire_utf8(char* p, char32_t c) {
  if (c < 0x80) {
    *p++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *p++ = static_cast<char>(0xC0 | (c >> 6));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *p++ = static_cast<char>(0xE0 | (c >> 12));
    *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *p++ = static_cast<char>(0xF0 | (c >> 18));
    *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return p;
}

}  // namespace

std::string cp1252_vers_utf8(std::string_view texte) {
  // Three bytes at most for each: the euro sign and its neighbours.
  std::string sortie(3 * texte.size(), '\0');
  char* p = sortie.data();
  for (const char octet : texte) {
    const auto code = static_cast<unsigned char>(octet);
    if (code < 0x80) {
      *p++ = octet;
    } else {
      p = ecrire_utf8(p, depuis_1252(code));
    }
  }
  sortie.resize(static_cast<std::size_t>(p - sortie.data()));
  return sortie;
}

std::string utf8_vers_cp1252(std::string_view texte) {
  std::string sortie(texte.size(), '\0');
  char* p = sortie.data();
  std::size_t i = 0;
  while (i < texte.size()) {
    const Sequence s = sequence_en(texte, i);
    *p++ = s.valide ? vers_1252(s.caractere) : '?';
    i += s.longueur;
  }
  sortie.resize(static_cast<std::size_t>(p - sortie.data()));
  return sortie;
}

std::string utf8_bien_forme(std::string_view texte) {
  // A malformed sequence gives one '?' for one byte or more: never longer.
  std::string sortie(texte.size(), '\0');
  char* p = sortie.data();
  std::size_t i = 0;
  while (i < texte.size()) {
    const Sequence s = sequence_en(texte, i);
    if (s.valide) {
      for (std::size_t k = 0; k < s.longueur; ++k) *p++ = texte[i + k];
    } else {
      *p++ = '?';
    }
    i += s.longueur;
  }
  sortie.resize(static_cast<std::size_t>(p - sortie.data()));
  return sortie;
}

bool est_utf8(std::string_view texte) {
  std::size_t i = 0;
  while (i < texte.size()) {
    const Sequence s = sequence_en(texte, i);
    if (!s.valide) return false;
    i += s.longueur;
  }
  return true;
}

bool hors_ascii(std::string_view texte) {
  for (char c : texte) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

void ajouter_utf8(std::string& sortie, char32_t c) {
  char octets[4];
  sortie.append(octets, ecrire_utf8(octets, c));
}

std::size_t longueur_caractere(std::string_view texte, std::size_t i) {
  const auto octet = static_cast<unsigned char>(texte[i]);
  const std::size_t n = octet < 0x80    ? 1
                        : octet >= 0xF0 ? 4
                        : octet >= 0xE0 ? 3
                        : octet >= 0xC0 ? 2
                                        : 0;
  if (n == 0 || i + n > texte.size() || !est_utf8(texte.substr(i, n))) return 0;
  return n;
}

char32_t code_caractere(std::string_view texte, std::size_t i, std::size_t n) {
  const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(texte[i + k]); };
  if (n == 1) return octet(0);
  char32_t code = octet(0) & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) code = (code << 6) | (octet(k) & 0x3F);
  return code;
}
