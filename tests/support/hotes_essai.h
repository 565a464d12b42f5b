// A small world for the host windows and the TCP/IP dialog: the whole
// program started as `main` starts it (support/application_essai.h), so
// that these windows are the program's own, built by its start-up; the
// recording seam, a witness on the model's screen and a counting generator;
// and the gestures a student makes in them, through real input.
#pragma once

#include <QStringList>

#include "model/global.h"
#include "support/application_essai.h"
#include "support/dialogues_enregistres.h"
#include "support/ecran_essai.h"
#include "ui/dialogs/dialogue_tcpip.h"
#include "ui/hosts/console.h"
#include "ui/hosts/fenetre_hote.h"

class GrilleChaines;
class QPushButton;

// The system generator, counting its draws (each activation of a host
// window draws for the order of its cache).
class AleatoireCompte final : public Aleatoire {
 public:
  void reinitialiser() override { aleatoire_systeme().reinitialiser(); }
  double reel() override {
    ++tirages;
    return aleatoire_systeme().reel();
  }
  int entier(int n) override {
    ++tirages;
    return aleatoire_systeme().entier(n);
  }
  int tirages = 0;
};

class EssaiHotes {
 public:
  // `reglages`: the text of the settings file; no exercise file.
  explicit EssaiHotes(const QByteArray& reglages = QByteArray());
  ~EssaiHotes();

  FenetreHote& hote(int h) { return *programme.application().hote(h); }

  // Starts the exercise (source, destination, question code) through the
  // main window's `Nouveau`, the exercise being the one line of the list:
  // every host prepared with its caption, the source opened for emission.
  void commencer(int source, int destination, int question);

  // The controls of host `h`, found by their object names.
  GrilleChaines* cache(int h);
  GrilleChaines* adresses(int h);
  ConsoleHote* console(int h);
  ConsoleHote* inetcfg();  // the server's configuration file
  QPushButton* bouton(int h, const char* nom);
  QWidget* controle(int h, const char* nom);

  // Double clicks the cell of host `h`'s cache that reads `texte`; false
  // when no cell does.
  bool copier_du_cache(int h, const QString& texte);
  // Chooses cell (colonne, ligne) of `adresses`, then copies `texte` from
  // the cache (or, when it is not there, from the console's question).
  void remplir(int h, int colonne, int ligne, const QString& texte);

  // The texts of the cache rows 1..4 ("MAC|IP").
  QStringList lignes_cache(int h);
  // The lines of the main window's memo.
  QStringList memo();

  ApplicationEssai programme;
  Global& g = programme.global;
  DialoguesEnregistres& dialogues = programme.dialogues;
  EcranTemoin ecran{*g.ecran};
  AleatoireCompte aleatoire;
  DialogueTcpip* dialogue_tcpip = nullptr;
};
