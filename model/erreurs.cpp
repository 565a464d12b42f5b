#include "erreurs.h"

#include <limits>
#include <stdexcept>

#include "explications.h"

namespace {

constexpr unsigned cumul_maximal = std::numeric_limits<std::uint16_t>::max();

}  // namespace

std::string libelle_erreurs(std::uint16_t cumul) {
  return "Cumul erreurs = " + std::to_string(cumul);
}

void afficher_erreurs(Global& g) {
  g.ecran->afficher_cumul(libelle_erreurs(g.cumul_erreurs));
}

void ajouter_erreurs(Global& g, EtapeExercice etape, unsigned n) {
  std::uint32_t& compte = g.erreurs_exercice[static_cast<std::size_t>(etape)];
  compte = n < std::numeric_limits<std::uint32_t>::max() - compte
               ? static_cast<std::uint32_t>(compte + n)
               : std::numeric_limits<std::uint32_t>::max();
  // The count has no room beyond 65535: it stays there rather than starting
  // again from 0.
  const unsigned place = cumul_maximal - g.cumul_erreurs;
  g.cumul_erreurs = static_cast<std::uint16_t>(g.cumul_erreurs + (n < place ? n : place));
}

void compter_erreur(Global& g, EtapeExercice etape, const std::string& message) {
  ajouter_erreurs(g, etape, 1);
  // The label shows the new total while the message is on screen.
  afficher_erreurs(g);
  g.ecran->avertissement(texte_de_boite(g, etape, message));
}
