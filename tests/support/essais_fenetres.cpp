/*
 * Keeps a name-to-launcher map of the window tests, filled while file constants initialise, and
 * runs one by name.
 */
#include "essais_fenetres.h"

#include <map>
#include <string>

namespace {

std::map<std::string, LancerEssai>& essais() {
  // A function-local static is built on first use, so registrations from any file find the map
  // ready.
  static std::map<std::string, LancerEssai> inscrits;
  return inscrits;
}

}  // namespace

bool inscrire_essai(const char* fichier, LancerEssai lancer) {
  std::string nom(fichier);
  const auto barre = nom.find_last_of("/\\");
  // "tests/ui/test_routeurs.cpp" becomes "test_routeurs". A second file of that name replaces the
  // first.
  if (barre != std::string::npos) nom.erase(0, barre + 1);
  const auto point = nom.rfind('.');
  if (point != std::string::npos) nom.erase(point);
  essais()[nom] = lancer;
  return true;
}

int lancer_essai_inscrit(const char* nom, int argc, char** argv) {
  const auto trouve = essais().find(nom);
  if (trouve == essais().end()) return -1;
  return trouve->second(argc, argv);
}
