/*
 * Builds the demonstration's steps from the answer key and the explanations of the exercise in
 * progress, then plays them one at a time on the windows the student uses. lire_exercice turns
 * each explained value into a step. It adds a "Trame reçue" step before a router's first value, an
 * "Emettre" step after a station's last value, and one "Réception" step for the destination. jouer
 * opens the station's window with a click on the diagram, acts through GestesDuProgramme, and
 * checks afterwards that the window is in the state the step expects. Going back restarts the
 * exercise and replays the steps under SilenceAnnonces. champ_en_cours locates on screen what the
 * last step acted on.
 */
#include "demonstration.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QWidget>

#include "model/schema.h"
#include "ui/annonce.h"
#include "ui/grille.h"
#include "ui/hosts/fenetre_hote.h"
#include "ui/main/fenetre_principale.h"
#include "ui/routers/fenetre_routeur.h"
#include "ui/texte.h"

namespace {

// The reason as the panel shows it: the value, its rule, where it is.
QString raison_de(const PasExplique& p) {
  // For a value "x", a rule "r" and an empty place, the text is "Valeur : x\nr"; empty parts add
  // no line.
  QString texte;
  if (!p.valeur.empty()) texte = QStringLiteral("Valeur : ") + vers_qt(p.valeur) + u'\n';
  texte += vers_qt(p.regle);
  if (!p.ou.empty()) texte += u'\n' + vers_qt(p.ou);
  return texte;
}

}  // namespace

Demonstration::Demonstration(Contexte& contexte, FenetrePrincipale& principale,
                             FenetresOuvertes& fenetres)
    : contexte_(contexte), principale_(principale), fenetres_(fenetres) {}

bool Demonstration::commencer() {
  const Global& g = contexte_.global;
  // Three cases: an exercise is under way and no new one can be started, so it is brought back to
  // its start; a new one can be started, so it starts; otherwise there is nothing to show.
  if (g.exercice_courant != 0 && !principale_.nouveau_actif()) {
    principale_.reprendre_exercice();
  } else if (principale_.nouveau_actif()) {
    principale_.commencer_exercice();
  } else {
    return false;
  }
  // The count is reset before the steps are rebuilt, so play begins at the first step.
  joues_ = 0;
  lire_exercice();
  // An exercise with no answer key leaves no steps and is also refused.
  return !pas_.empty();
}

void Demonstration::lire_exercice() {
  const Global& g = contexte_.global;
  pas_.clear();
  const std::optional<Corrige> corrige = corrige_exercice(g, false);
  // With no answer key the list stays empty, cleared just above.
  if (!corrige) return;
  question_ = vers_qt(corrige->question);
  const std::vector<PasExplique> explications = explications_exercice(g);
  for (std::size_t i = 0; i < explications.size(); ++i) {
    const PasExplique& p = explications[i];
    // at() throws std::out_of_range when an explanation names a step that the key lacks.
    const EtapeCorrigee& etape = corrige->etapes.at(p.etape);
    // The destination's explanation becomes its single "Réception" step; continue skips the value
    // and emission steps.
    if (p.grille == GrilleReponse::reception) {
      Pas reception;
      reception.geste = Pas::Geste::reception;
      reception.station = p.station;
      reception.explique = p;
      reception.titre = vers_qt(etape.titre);
      reception.raison = raison_de(p) + QStringLiteral("\n« Réception » : l'exercice est fini.");
      pas_.push_back(reception);
      continue;
    }
    // Rank 0 is a router step's first value, so the frame must be taken before it.
    if (p.station.genre == GenreStation::routeur && p.rang == 0) {
      Pas accueil;
      accueil.geste = Pas::Geste::trame_recue;
      accueil.station = p.station;
      accueil.titre = vers_qt(etape.titre) + QStringLiteral(" : « Trame reçue »");
      accueil.raison = QStringLiteral(
                           "La trame attend à ce routeur : on ouvre sa fenêtre sur le schéma, "
                           "puis « Trame reçue » montre la trame reçue, couche par couche. Il "
                           "faut construire la trame à émettre : ") +
                       vers_qt(etape.consigne);
      pas_.push_back(accueil);
    }
    Pas valeur;
    valeur.geste = Pas::Geste::valeur;
    valeur.station = p.station;
    valeur.valeur = etape.valeurs.at(p.rang);
    valeur.explique = p;
    valeur.titre = vers_qt(p.champ);
    valeur.raison = raison_de(p);
    pas_.push_back(valeur);
    // After the last value of a step comes "Emettre": a router step of 3 values yields 5 steps,
    // namely "Trame reçue", the three values and "Emettre".
    if (p.rang + 1 == etape.valeurs.size()) {
      Pas emission;
      emission.geste = Pas::Geste::emettre;
      emission.station = p.station;
      emission.titre = vers_qt(etape.titre) + QStringLiteral(" : « Emettre »");
      emission.raison = QStringLiteral(
          "Tous les champs sont justes : « Emettre » envoie la trame. Le schéma trace en "
          "rouge le réseau qu'elle traverse jusqu'à la station suivante.");
      pas_.push_back(emission);
    }
  }
}

QWidget* Demonstration::fenetre(Station station) const {
  // Any station that is not a host is looked up among the routers.
  if (station.genre == GenreStation::hote) return fenetres_.hote(station.numero);
  return fenetres_.routeur(station.numero);
}

QWidget* Demonstration::ouvrir(Station station) {
  QWidget* la_fenetre = fenetre(station);
  // A window already shown is used as it is, with no new click on the diagram.
  if (la_fenetre != nullptr && la_fenetre->isVisible()) return la_fenetre;
  const Region& region = station_schema(station).region;
  // The click lands at the centre of the station's region on the diagram; if no window shows after
  // it, the step fails.
  principale_.clic_schema(region.centre_x(), region.centre_y());
  return la_fenetre != nullptr && la_fenetre->isVisible() ? la_fenetre : nullptr;
}

bool Demonstration::jouer(const Pas& pas) {
  QWidget* la_fenetre = ouvrir(pas.station);
  if (la_fenetre == nullptr) return false;
  // qobject_cast yields null for the other kind, so at most one of the two is set.
  auto* hote = qobject_cast<FenetreHote*>(la_fenetre);
  auto* routeur = qobject_cast<FenetreRouteur*>(la_fenetre);
  switch (pas.geste) {
    case Pas::Geste::valeur:
      if (hote != nullptr) return jouer_valeur_hote(gestes_, *hote, *pas.valeur);
      if (routeur != nullptr) {
        if (!jouer_valeur_routeur(gestes_, *routeur, *pas.valeur)) return false;
        // The cell just filled stays the one shown as current.
        gestes_.cliquer(routeur->grille_a_emettre(pas.valeur->couche), 0, pas.valeur->ligne);
        return true;
      }
      return false;
    case Pas::Geste::trame_recue:
      if (routeur == nullptr) return false;
      gestes_.cliquer(routeur->bouton_recu());
      // "Trame reçue" counts as played only once the frame's area is shown.
      return routeur->zone_trame()->isVisible();
    case Pas::Geste::emettre: {
      // A router gives its button through an accessor; a host's button is found by the object name
      // "emettre".
      auto* bouton = routeur != nullptr
                         ? routeur->bouton_emettre()
                         : la_fenetre->findChild<QPushButton*>(QStringLiteral("emettre"));
      if (bouton == nullptr) return false;
      gestes_.cliquer(bouton);
      // The step succeeds only when the window has closed after the emission.
      return !la_fenetre->isVisible();
    }
    case Pas::Geste::reception: {
      auto* bouton = la_fenetre->findChild<QPushButton*>(QStringLiteral("b_reception"));
      if (bouton == nullptr) return false;
      gestes_.cliquer(bouton);
      // The success panel shows in place of the button.
      auto* reussite = la_fenetre->findChild<QWidget*>(QStringLiteral("Panel_reception"));
      return reussite != nullptr && reussite->isVisible();
    }
  }
  return false;
}

bool Demonstration::suivant() {
  // joues_ moves on only after a success, so a step that fails can be tried again.
  if (joues_ >= pas_.size()) return false;
  if (!jouer(pas_[joues_])) return false;
  ++joues_;
  return true;
}

bool Demonstration::aller_a(std::size_t n) {
  if (n > pas_.size()) return false;
  // The silence lasts for the whole replay and ends on return, whether the replay succeeds or
  // fails.
  const SilenceAnnonces silence;
  // n equal to the number of steps replays them all; a larger n is refused before anything
  // changes.
  principale_.reprendre_exercice();
  joues_ = 0;
  while (joues_ < n) {
    // When a replayed step fails, joues_ stays at the number of steps that were replayed.
    if (!suivant()) return false;
  }
  return true;
}

QWidget* Demonstration::fenetre_en_cours() const {
  // Before any step is played, the window is the source host's, taken from the exercise in
  // progress.
  const Station station = joues_ == 0
                              ? Station::de_l_hote(contexte_.global.exercice_en_cours().source)
                              : pas_[joues_ - 1].station;
  QWidget* la_fenetre = fenetre(station);
  return la_fenetre != nullptr && la_fenetre->isVisible() ? la_fenetre : nullptr;
}

std::optional<QRect> Demonstration::champ_en_cours() const {
  QWidget* la_fenetre = fenetre_en_cours();
  if (la_fenetre == nullptr) return std::nullopt;
  const auto sur_l_ecran = [](const QWidget* w, const QRect& r) {
    return QRect(w->mapToGlobal(r.topLeft()), r.size());
  };
  // The cell just filled or, after "Trame reçue" and before the first
  // step, the next one to fill when its grid is shown.
  const Pas* pas = nullptr;
  // After "Trame reçue" at a router R, when the next step is a value at R, that next cell is
  // shown; after "Emettre" the next value belongs to another station, so no cell is chosen and a
  // button or the window is shown instead.
  const Pas* dernier = joues_ > 0 ? &pas_[joues_ - 1] : nullptr;
  if (dernier != nullptr && dernier->geste == Pas::Geste::valeur) {
    pas = dernier;
  } else if (joues_ < pas_.size() && pas_[joues_].geste == Pas::Geste::valeur &&
             (dernier == nullptr || dernier->station == pas_[joues_].station)) {
    pas = &pas_[joues_];
  }
  auto* routeur = qobject_cast<FenetreRouteur*>(la_fenetre);
  if (pas != nullptr) {
    // At a router the cell is in column 0 of the layer's outgoing grid; at a host it is the
    // value's own column of "adresses".
    GrilleChaines* grille = routeur != nullptr
                                ? routeur->grille_a_emettre(pas->valeur->couche)
                                : la_fenetre->findChild<GrilleChaines*>(QStringLiteral("adresses"));
    if (grille != nullptr && grille->isVisible()) {
      return sur_l_ecran(
          grille->viewport(),
          grille->rectangle(routeur != nullptr ? 0 : pas->valeur->colonne, pas->valeur->ligne));
    }
  }
  // Otherwise the button just pressed.
  QWidget* bouton = nullptr;
  // At a router this is the "Trame reçue" button; at a host it is the success panel.
  if (routeur != nullptr)
    bouton = routeur->bouton_recu();
  else
    bouton = la_fenetre->findChild<QWidget*>(QStringLiteral("Panel_reception"));
  if (bouton != nullptr && bouton->isVisible()) return sur_l_ecran(bouton, bouton->rect());
  // When neither a cell nor a button is shown, the whole window is framed.
  return sur_l_ecran(la_fenetre, la_fenetre->rect());
}
