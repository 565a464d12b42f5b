// A small world for the host windows and the TCP/IP dialog: the model
// started on a temporary folder, the recording seam, a stand-in for the main
// window, the dialog and the four host windows built as the program builds
// them; and the gestures a student makes in them, through real input.
#pragma once

#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "model/global.h"
#include "support/dossier_essai.h"
#include "support/ecran_essai.h"
#include "ui/contexte.h"
#include "ui/dialogs/U_ip95.h"
#include "ui/dialogues.h"
#include "ui/hosts/console.h"
#include "ui/hosts/f_host.h"
#include "ui/principale.h"

class GrilleChaines;
class QPushButton;

// Records what the windows ask of the main window.
class PrincipaleEnregistree final : public Principale {
 public:
  void activer_nouveau() override;
  bool nouveau_actif() const { return actif; }
  void FIN() override;
  void ajouter_memo(const QString& ligne) { memo << ligne; }

  // "activer_nouveau" and "FIN", each followed by what `observateur` saw
  // at that moment when there is one.
  QStringList appels;
  QStringList memo;
  bool actif = true;
  std::function<QString()> observateur;
};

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
  explicit EssaiHotes(const QByteArray& reglages = QByteArray());
  ~EssaiHotes();

  Tf_host& hote(int h) { return *hotes_.at(static_cast<std::size_t>(h - 1)); }

  // Starts the exercise (source, destination, question code) as the main
  // window does: the model's new exercise on a one-line list, every host
  // prepared with its caption, the source opened for emission.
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

  DossierEssai dossier;
  Global g;
  DialoguesEnregistres dialogues;
  EcranVersDialogues ecran{dialogues};
  AleatoireCompte aleatoire;
  PrincipaleEnregistree principale;
  Contexte contexte{g, dialogues};
  std::unique_ptr<TF_ip95> ip95;

 private:
  std::array<std::unique_ptr<Tf_host>, 4> hotes_;
};
