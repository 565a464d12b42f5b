// The window tests' program: `essais_fenetres NOM [options de Qt Test]`
// runs the tests of tests/ui/NOM.cpp.
#include <cstdio>

#include "support/essais_fenetres.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage : essais_fenetres NOM_DU_FICHIER_D_ESSAI [options de Qt Test]\n", stderr);
    return 2;
  }
  const char* nom = argv[1];
  // Qt Test reads the program's name first, then its own options.
  argv[1] = argv[0];
  const int code = lancer_essai_inscrit(nom, argc - 1, argv + 1);
  if (code == -1) {
    std::fprintf(stderr, "essais_fenetres : aucun essai « %s »\n", nom);
    return 2;
  }
  return code;
}
