/*
 * Plays the answer key's values on the real host and router windows through a Gestes.
 * GestesDuProgramme runs a grid's handler directly, or sends a built double click to a console's
 * viewport. The value functions find their widgets by object name or through the router window's
 * accessors, choose the cell, and then copy the value from where the key says it comes from: the
 * question line, the ARP cache, the received frame, or a computation. jouer_etape_routeur plays
 * one router step's values in the key's order and stops at the first one that fails.
 */
#include "coups.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QSet>
#include <QToolButton>
#include <stdexcept>

#include "ui/grille.h"
#include "ui/hosts/console.h"
#include "ui/hosts/description_hote.h"
#include "ui/hosts/fenetre_hote.h"
#include "ui/routers/fenetre_routeur.h"
#include "ui/texte.h"

// --- The program's gestures ----------------------------------------------------

void GestesDuProgramme::cliquer(GrilleChaines* grille, int colonne, int ligne) {
  // The last argument tells actionner a plain click (false) from a double click (true).
  grille->actionner(colonne, ligne, false);
}

void GestesDuProgramme::double_cliquer(GrilleChaines* grille, int colonne, int ligne) {
  grille->actionner(colonne, ligne, true);
}

void GestesDuProgramme::double_cliquer(ConsoleHote* console, int ligne, int colonne) {
  // The position is the character's centre in viewport coordinates, and the global position is
  // mapped from the same point so that the two agree.
  const QPointF ici = console->centre_caractere(ligne, colonne);
  QMouseEvent double_clic(QEvent::MouseButtonDblClick, ici, console->viewport()->mapToGlobal(ici),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // The event is sent synchronously to the viewport, which is where a scroll area receives its
  // mouse input.
  QApplication::sendEvent(console->viewport(), &double_clic);
}

void GestesDuProgramme::cliquer(QAbstractButton* bouton) {
  bouton->click();
}

// --- Values ----------------------------------------------------------------------

bool double_cliquer_texte(Gestes& gestes, GrilleChaines* grille, const QString& texte) {
  // Searching starts after the fixed rows and columns, so a header never matches; the first
  // matching cell in row order wins.
  for (int ligne = grille->lignes_fixes(); ligne < grille->rowCount(); ++ligne) {
    for (int colonne = grille->colonnes_fixes(); colonne < grille->columnCount(); ++colonne) {
      if (grille->texte(colonne, ligne) == texte) {
        gestes.double_cliquer(grille, colonne, ligne);
        return true;
      }
    }
  }
  return false;
}

bool copier_adresse_de_la_question(Gestes& gestes, FenetreHote& fenetre) {
  auto* console = fenetre.findChild<ConsoleHote*>(QStringLiteral("Memo"));
  if (console == nullptr) return false;
  // Only the console's first line, the question, is searched.
  const QString ligne = console->toPlainText().section(u'\n', 0, 0);
  qsizetype fin = ligne.size();
  while (fin > 0 && ligne[fin - 1].isSpace()) --fin;
  qsizetype debut = fin;
  while (debut > 0 && !ligne[debut - 1].isSpace()) --debut;
  // An empty line, or one made only of spaces, leaves debut equal to fin.
  if (debut == fin) return false;
  // The click goes in the middle of the word so that the double click selects all of it; the
  // question is on row 0.
  gestes.double_cliquer(console, 0, static_cast<int>((debut + fin) / 2));
  return true;
}

bool jouer_valeur_hote(Gestes& gestes, FenetreHote& fenetre, const ValeurCorrigee& v) {
  auto* adresses = fenetre.findChild<GrilleChaines*>(QStringLiteral("adresses"));
  auto* cache = fenetre.findChild<GrilleChaines*>(
      QString::fromLatin1(description_hote(fenetre.hote()).objet_cache));
  if (adresses == nullptr || cache == nullptr) return false;
  gestes.cliquer(adresses, v.colonne, v.ligne);
  if (v.provenance == Provenance::question) return copier_adresse_de_la_question(gestes, fenetre);
  return double_cliquer_texte(gestes, cache, vers_qt(v.valeur));
}

bool jouer_valeur_routeur(Gestes& gestes, FenetreRouteur& fenetre, const ValeurCorrigee& v,
                          bool tout_copier) {
  // The layer grid is clicked only when another layer is shown; its row number is the layer's
  // value.
  if (fenetre.couche_visible() != v.couche) {
    gestes.cliquer(fenetre.grille_couches(), 0, static_cast<int>(v.couche));
  }
  GrilleChaines* a_emettre = fenetre.grille_a_emettre(v.couche);
  switch (v.provenance) {
    case Provenance::trame_recue:
      // tout_copier defaults to false, so a lone call copies the value cell by cell.
      if (auto* tout = fenetre.bouton_tout_copier(v.couche); tout != nullptr && tout_copier) {
        gestes.cliquer(tout);
      } else {
        GrilleChaines* recue = fenetre.grille_recue(v.couche);
        gestes.cliquer(a_emettre, 0, v.ligne);
        // The same row v.ligne is used in the outgoing grid and the received grid; the received
        // frame's value is in its first body column.
        gestes.double_cliquer(recue, recue->colonnes_fixes(), v.ligne);
      }
      return true;
    case Provenance::cache_arp:
      gestes.cliquer(a_emettre, 0, v.ligne);
      return double_cliquer_texte(gestes, fenetre.grille_cache(), vers_qt(v.valeur));
    case Provenance::calcul:
      // A computed value is filled by a double click on the outgoing cell itself.
      gestes.double_cliquer(a_emettre, 0, v.ligne);
      return true;
    case Provenance::question:
      break;
  }
  // Only a host's emission takes values from the question, so a router value with that origin
  // throws std::logic_error.
  throw std::logic_error("une valeur de la question a un routeur");
}

bool jouer_etape_routeur(Gestes& gestes, FenetreRouteur& fenetre, const EtapeCorrigee& etape,
                         const std::function<bool(const ValeurCorrigee&)>& retenir) {
  QSet<int> couches_copiees;
  for (const ValeurCorrigee& v : etape.valeurs) {
    if (retenir && !retenir(v)) continue;
    const bool par_tout_copier = fenetre.bouton_tout_copier(v.couche) != nullptr;
    if (v.provenance == Provenance::trame_recue && par_tout_copier) {
      // The layer is copied whole once; its other rows came with it.
      if (couches_copiees.contains(static_cast<int>(v.couche))) continue;
      couches_copiees.insert(static_cast<int>(v.couche));
    }
    // true: a layer with a "Tout copier" button copies through it.
    if (!jouer_valeur_routeur(gestes, fenetre, v, true)) return false;
  }
  return true;
}
