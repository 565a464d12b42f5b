// The window of a host station: hosts 1, 2, 4 and the server (host 3). One
// design; what differs between the four lies in `description_hote`.
#pragma once

#include <QMetaObject>

#include "ui/contexte.h"
#include "ui/fenetre_station.h"
#include "ui/hosts/description_hote.h"

class ConsoleHote;
class Principale;
class TF_ip95;
class GrilleChaines;
class QAbstractButton;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabBar;

class Tf_host : public FenetreStation {
  Q_OBJECT

 public:
  // `principale` and `ip95` exist before the window and outlive it.
  Tf_host(Contexte& contexte, Principale& principale, TF_ip95& ip95, int hote,
          QWidget* parent = nullptr);

  int hote() const { return hote_; }

  void preparer_exercice(const QString& legende) override;
  // Opens the window for emission at the start of an exercise: "Emettre"
  // enabled, emission panel shown, reception button hidden, shown modally.
  void ouvrir_emission();

  // The window became the active one: the ARP cache in a new order, and the
  // question when an exercise has just started. Runs on every show and
  // activation, and when the TCP/IP dialog opened from here closes.
  void FormActivate() override;

 private:
  // Construction, step by step.
  void creer_haut();
  void creer_console_hote(QHBoxLayout* haut);
  void creer_console_serveur(QHBoxLayout* haut);
  void creer_bouton_reseau(QHBoxLayout* haut);
  void creer_bas();
  void creer_panel_emission();
  void creer_panel_reception();
  void FormCreate();

  void afficher_adresses();
  // Writes `texte` into the current cell of `adresses` (the model's cell,
  // then the grid).
  void copier(const QString& texte);

  void g_macDblClick();
  void b_reseauClick();
  void ip95Ferme(int resultat);
  void emettreClick();
  void b_receptionClick();

  Contexte& contexte_;
  Principale& principale_;
  TF_ip95& ip95_;
  const int hote_;
  const DescriptionHote& description_;

  QLabel* label1_ = nullptr;
  GrilleChaines* g_mac_ = nullptr;
  ConsoleHote* memo_ = nullptr;
  ConsoleHote* memo_inetcfg_ = nullptr;  // where `fichier_inetcfg`
  QTabBar* tab_control1_ = nullptr;      // where `fichier_inetcfg`
  QAbstractButton* b_reseau_ = nullptr;  // where `proprietes_tcpip`
  QFrame* panel_emission_ = nullptr;
  QLabel* label2_ = nullptr;
  GrilleChaines* adresses_ = nullptr;
  QPushButton* emettre_ = nullptr;
  QFrame* panel_reception_ = nullptr;
  QPushButton* b_reception_ = nullptr;
  QMetaObject::Connection retour_ip95_;
};
