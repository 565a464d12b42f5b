// Text for a person at a terminal, in UTF-8, on standard output or error.
// In a Windows console it goes out through the console's own Unicode
// output, so that accents show whatever the console's code page (cmd.exe
// and PowerShell alike); redirected to a file or a pipe, and on Linux, the
// bytes are written as they are.
#pragma once

#include <cstdio>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

void ecrire_console(std::FILE* flux, std::string_view utf8);

// Whether windows can be shown: on Linux, an X11 or Wayland display, or a
// Qt platform named in QT_QPA_PLATFORM; on Windows, always.
bool affichage_disponible();

// What a SortieConsole gathers until it is flushed.
class TamponConsole : public std::streambuf {
 public:
  explicit TamponConsole(std::FILE* flux) : flux_(flux) {}
  ~TamponConsole() override;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* texte, std::streamsize taille) override;
  int sync() override;

 private:
  std::FILE* flux_;
  std::string texte_;
};

// A std::ostream over ecrire_console, in std::cout's or std::cerr's place:
// the text goes out at each flush (std::endl, std::flush) and at the end.
class SortieConsole : private TamponConsole, public std::ostream {
 public:
  explicit SortieConsole(std::FILE* flux)
      : TamponConsole(flux), std::ostream(static_cast<TamponConsole*>(this)) {}
  ~SortieConsole() override { flush(); }
};
