// The answer key's moves (model/corrige.h) played on the real windows, one
// value at a time: the demonstration plays them for the class, and the
// tests' player plays them to forward a right frame. The gestures come in
// through `Gestes`: the demonstration acts as the mouse would on each
// control, the tests give real mouse input.
#pragma once

#include <QSet>
#include <functional>

#include "model/corrige.h"

class ConsoleHote;
class FenetreHote;
class FenetreRouteur;
class GrilleChaines;
class QAbstractButton;
class QString;

class Gestes {
 public:
  virtual ~Gestes() = default;
  // A click on a grid cell (column and row counted from 0).
  virtual void cliquer(GrilleChaines* grille, int colonne, int ligne) = 0;
  // A click then a double click on a grid cell.
  virtual void double_cliquer(GrilleChaines* grille, int colonne, int ligne) = 0;
  // A double click on the character at (ligne, colonne) of a console.
  virtual void double_cliquer(ConsoleHote* console, int ligne, int colonne) = 0;
  // A click on a button.
  virtual void cliquer(QAbstractButton* bouton) = 0;
};

// What the program itself does for a gesture: the handler of the control,
// as a click or a double click there would run it.
class GestesDuProgramme final : public Gestes {
 public:
  void cliquer(GrilleChaines* grille, int colonne, int ligne) override;
  void double_cliquer(GrilleChaines* grille, int colonne, int ligne) override;
  void double_cliquer(ConsoleHote* console, int ligne, int colonne) override;
  void cliquer(QAbstractButton* bouton) override;
};

// A double click on the first cell of the grid's body (below its fixed rows,
// right of its fixed columns) that shows `texte`, read row by row; false,
// and nothing done, when no cell shows it.
bool double_cliquer_texte(Gestes& gestes, GrilleChaines* grille, const QString& texte);

// The question's address (its last word) copied from the host's console:
// a double click in its middle. False when the console asks nothing.
bool copier_adresse_de_la_question(Gestes& gestes, FenetreHote& fenetre);

// One value of the source host's emission: a click on its cell of
// `adresses`, then a double click on the address in the question or on the
// cache cell that shows it. False when the console or the cache does not
// show it (the click on the cell done).
bool jouer_valeur_hote(Gestes& gestes, FenetreHote& fenetre, const ValeurCorrigee& v);

// One value at the router of `fenetre`, its frame received: its layer
// shown, then a value copied from the received frame by the layer's "Tout
// copier" when `tout_copier` (the caller presses it once a layer) or, where
// the layer has none or `tout_copier` is false, by a click on the outgoing
// cell and a double click on the received one; a value from the ARP cache
// by a click on the outgoing cell and a double click on the cache cell that
// shows it; a computed value by a double click on its cell. False when a
// cache cell shows no value the key names.
bool jouer_valeur_routeur(Gestes& gestes, FenetreRouteur& fenetre, const ValeurCorrigee& v,
                          bool tout_copier = false);

// The key's moves at the router of `fenetre`, its frame received: each
// value of `etape` that `retenir` keeps (all without it), in the key's
// order, copies from the received frame by "Tout copier" pressed once a
// layer. False, with the moves before it done, when a cache cell shows no
// value the key names.
bool jouer_etape_routeur(Gestes& gestes, FenetreRouteur& fenetre, const EtapeCorrigee& etape,
                         const std::function<bool(const ValeurCorrigee&)>& retenir = {});
