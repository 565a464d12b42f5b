/*
 * Gathers every character written to the stream in a string and hands it to ecrire_console in one
 * piece on each sync.
 */
#include "console.h"

TamponConsole::~TamponConsole() {
  // Text not yet flushed still goes out here.
  sync();
}

TamponConsole::int_type TamponConsole::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof())) texte_ += traits_type::to_char_type(c);
  return traits_type::not_eof(c);
}

std::streamsize TamponConsole::xsputn(const char* texte, std::streamsize taille) {
  texte_.append(texte, static_cast<std::size_t>(taille));
  return taille;
}

int TamponConsole::sync() {
  if (!texte_.empty()) {
    ecrire_console(flux_, texte_);
    texte_.clear();
  }
  return 0;
}
