// The window of a host station: hosts 1, 2, 4 and the server (host 3). One
// design; what differs between the four lies in `description_hote`.
#pragma once

#include <QMetaObject>

#include "ui/contexte.h"
#include "ui/fenetre_station.h"
#include "ui/hosts/description_hote.h"

class ConsoleHote;
class Principale;
class DialogueTcpip;
class GrilleChaines;
class QAbstractButton;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabBar;

class FenetreHote : public FenetreStation {
  Q_OBJECT

 public:
  // `principale` and `dialogue_tcpip` exist before the window and outlive it.
  FenetreHote(Contexte& contexte, Principale& principale, DialogueTcpip& dialogue_tcpip, int hote,
              QWidget* parent = nullptr);

  int hote() const { return hote_; }

  void preparer_exercice(const QString& legende) override;
  // Opens the window for emission at the start of an exercise: "Emettre"
  // enabled, emission panel shown, reception button hidden, shown modally.
  void ouvrir_emission();

  // The window became the active one: the ARP cache in a new order, and the
  // question when an exercise has just started. Runs on every show and
  // activation, and when the TCP/IP dialog opened from here closes.
  void fenetre_activee() override;

 protected:
  // The first time it shows, the window takes a place that leaves the
  // main window's diagram in view; afterwards it keeps the place it has.
  void showEvent(QShowEvent* evenement) override;

 private:
  bool place_ = false;
  // Construction, step by step.
  void creer_haut();
  void creer_console_hote(QHBoxLayout* haut);
  void creer_console_serveur(QHBoxLayout* haut);
  void creer_bouton_reseau(QHBoxLayout* haut);
  void creer_bas();
  void creer_panel_emission();
  void creer_panel_reception();
  void remplir_au_depart();

  void afficher_adresses();
  // Writes `texte` into the current cell of `adresses` (the model's cell,
  // then the grid).
  void copier(const QString& texte);

  void copier_depuis_cache();
  void ouvrir_proprietes_tcpip();
  void proprietes_tcpip_fermees(int resultat);
  void emettre();
  void recevoir();

  Contexte& contexte_;
  Principale& principale_;
  DialogueTcpip& dialogue_tcpip_;
  const int hote_;
  const DescriptionHote& description_;

  QLabel* titre_cache_ = nullptr;
  GrilleChaines* g_mac_ = nullptr;
  ConsoleHote* memo_ = nullptr;
  ConsoleHote* memo_inetcfg_ = nullptr;  // where `fichier_inetcfg`
  QTabBar* onglets_console_ = nullptr;   // where `fichier_inetcfg`
  QAbstractButton* b_reseau_ = nullptr;  // where `proprietes_tcpip`
  QFrame* panel_emission_ = nullptr;
  QLabel* titre_adresses_ = nullptr;
  GrilleChaines* adresses_ = nullptr;
  QPushButton* emettre_ = nullptr;
  QFrame* panel_reception_ = nullptr;
  QPushButton* b_reception_ = nullptr;
  QMetaObject::Connection retour_dialogue_tcpip_;
};
