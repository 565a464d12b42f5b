// A text as a UTF-16 file holds it, after its byte-order mark: low byte
// first (Notepad's "Unicode") or high byte first. Standard library only.
#pragma once

#include <string>
#include <string_view>

inline std::string utf16(std::u16string_view texte, bool gros_boutiste = false) {
  std::string octets = gros_boutiste ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t u : texte) {
    const char fort = static_cast<char>(u >> 8);
    const char faible = static_cast<char>(u & 0xFF);
    octets += gros_boutiste ? fort : faible;
    octets += gros_boutiste ? faible : fort;
  }
  return octets;
}
