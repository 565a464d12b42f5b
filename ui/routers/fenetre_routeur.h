// The window of a router station (Routeur 1, Routeur 2): the student's
// workbench at that router. The upper half shows what the router knows (ARP
// cache, routing table, console); the lower half, the frame area `Panel`,
// shows once a frame is received the received frame beside the frame to
// forward, one layer at a time. One class for both routers: what differs is
// in differences_routeur.h. The rules (reception, copies, computations, the
// forwarding check) live in model/routeur.h; this window only shows the
// model's frames and passes on the student's clicks.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <array>
#include <optional>

#include "model/global.h"
#include "ui/contexte.h"
#include "ui/fenetre_station.h"
#include "ui/grille.h"
#include "ui/routers/differences_routeur.h"

class FenetreRouteur : public FenetreStation {
  Q_OBJECT

 public:
  FenetreRouteur(Contexte& contexte, int routeur, QWidget* parent = nullptr);

  int routeur() const { return routeur_; }
  const DifferencesRouteur& differences() const { return differences_; }

  // Back to the waiting state of a new exercise: window closed, "Trame
  // reçue" shown and enabled, the frame area and its hint hidden, and the
  // caption `legende`.
  void preparer_exercice(const QString& legende) override;

  // The controls, for the main window's tests and the exercise player.
  GrilleChaines* grille_cache() const { return g_mac_; }
  GrilleChaines* grille_table() const { return table_r_; }
  GrilleChaines* grille_couches() const { return couches_; }
  GrilleChaines* grille_recue(Couche c) const { return couche(c).recue; }
  GrilleChaines* grille_a_emettre(Couche c) const { return couche(c).a_emettre; }
  // "Tout copier" of a layer; none for the MAC layer.
  QToolButton* bouton_tout_copier(Couche c) const { return couche(c).tout; }
  QWidget* panneau_couche(Couche c) const { return couche(c).panneau; }
  QPushButton* bouton_recu() const { return bouton_recu_; }
  QPushButton* bouton_emettre() const { return emettre_; }
  QPushButton* bouton_show() const { return bouton_show_; }
  QMenu* menu_show() const { return menu_show_; }
  QPlainTextEdit* console() const { return console_; }
  QWidget* zone_trame() const { return zone_trame_; }
  QLabel* indication() const { return completer_; }
  // The layer panel shown, none before the first choice in the selector.
  std::optional<Couche> couche_visible() const { return couche_visible_; }

 private:
  // The controls of one layer of the frame area.
  struct ControlesCouche {
    QWidget* panneau = nullptr;
    GrilleChaines* recue = nullptr;
    GrilleChaines* a_emettre = nullptr;
    QToolButton* tout = nullptr;  // none for the MAC layer
    QLabel* invite = nullptr;     // the prompt over the grids
    // "Reçu" and "A émettre", placed under their grids.
    QLabel* legende_recue = nullptr;
    QLabel* legende_a_emettre = nullptr;
  };

  // Construction, in small steps.
  void creer_haut();
  void creer_zone_trame();
  void creer_couche(Couche couche);
  void elargir_grilles();
  void disposer();
  void relier();

  // Window events.
  void showEvent(QShowEvent* evenement) override;
  void fenetre_activee() override;
  void choisir_couche();
  void ouvrir_menu_show();
  void montrer_interfaces();
  void accueillir_trame();
  void copier_depuis_recue(Couche couche);
  void copier_depuis_table(GrilleChaines* grille, bool table_routage);
  void copier_toute_la_couche(Couche couche);
  void calculer_couche_transport();
  void calculer_couche_ip();
  void calculer_couche_mac();
  void emettre();
  // Says what an action changed in the frame to forward.
  void annoncer_changements(const Trame& avant, const QString& action);
  // The computations done so far (time to live, check values), and what a
  // computation in cell `ligne` of `couche` did.
  int nb_calculs() const;
  void annoncer_calcul(const Trame& avant, int calcules, Couche couche, int ligne);

  // Shows a frame of the model in the received or the outgoing grids.
  void afficher_recue();
  void afficher_a_emettre();
  // Enables or disables what a frame's work needs: "Emettre", the cache
  // and routing-table grids, the eight layer grids, the "Tout copier"
  // buttons.
  void activer_travail(bool actif);

  const ControlesCouche& couche(Couche c) const {
    return couches_controles_[static_cast<std::size_t>(c)];
  }
  EtatRouteur& etat() const;

  Contexte& contexte_;
  int routeur_;
  const DifferencesRouteur& differences_;

  QLabel* titre_cache_ = nullptr;
  QLabel* titre_table_ = nullptr;
  QLabel* image_routeur_ = nullptr;
  GrilleChaines* g_mac_ = nullptr;
  GrilleChaines* table_r_ = nullptr;
  QPushButton* bouton_show_ = nullptr;
  QMenu* menu_show_ = nullptr;
  QAction* action_show_interfaces_ = nullptr;
  QPlainTextEdit* console_ = nullptr;
  QPushButton* bouton_recu_ = nullptr;
  QWidget* zone_trame_ = nullptr;
  QLabel* completer_ = nullptr;
  GrilleChaines* couches_ = nullptr;
  QPushButton* emettre_ = nullptr;
  std::array<ControlesCouche, 4> couches_controles_;
  std::optional<Couche> couche_visible_;
};
