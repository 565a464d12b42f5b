// The random student's invariants: after each gesture, what the program
// shows and counts is checked against what the student saw before it.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

#include "model/generation.h"
#include "model/passage.h"
#include "model/presentation.h"
#include "model/stations.h"
#include "support/hasard.h"
#include "support/hasard_commun.h"
#include "ui/grille.h"
#include "ui/hosts/console.h"
#include "ui/hosts/fenetre_hote.h"
#include "ui/main/fenetre_principale.h"
#include "ui/routers/fenetre_routeur.h"
#include "ui/texte.h"

using eleve_hasard::nom;

namespace {

// The station that receives hop 0 of the current exercise, whatever the
// hop count is now.
int premier_saut_de(const Global& g) {
  // With no routers, hop 0 goes straight to the destination.
  const exercice& ex = g.exercice_en_cours();
  if (g.nb_routeurs == 0) return ex.destination;
  return recepteur_saut(ex.source, ex.destination, 0);
}

// Only this prefix of the Resoudre label is compared at the end of a series, since the text goes
// on after it.
const QString debut_fin_de_serie = QStringLiteral("TOUS LES EXERCICES ONT ETE TRAITES en ");

// How many errors a message box stands for: the counted messages of the
// stations, and the router's per-layer reports (whose number is the
// count of that layer); its other messages only explain a layer's count.
std::optional<int> erreurs_annoncees(const QString& texte) {
  // The pattern is anchored, so the whole message must be a layer report.
  static const QRegularExpression couche(
      QStringLiteral("^(\\d+) erreur\\(s\\) au niveau (transport|réseau|MAC)$"));
  // Each of these three messages stands for exactly one error.
  if (texte == QStringLiteral("Il n'est pas destinataire d'une trame !") ||
      texte == QStringLiteral("Au moins une adresse est incorrecte") ||
      texte == QStringLiteral(" Niveau application incorrect")) {
    return 1;
  }
  // "3 erreur(s) au niveau MAC" stands for 3 errors.
  if (const auto m = couche.match(texte); m.hasMatch()) return m.captured(1).toInt();
  // These explanations are expected but add nothing to the count.
  if (texte == QStringLiteral("Mettre à jour la durée de vie au niveau réseau") ||
      texte == QStringLiteral("Recalculer le Total de Contrôle au niveau réseau") ||
      texte == QStringLiteral("Recalculer le Total de Contrôle au niveau MAC")) {
    return 0;
  }
  // Any other text is unknown, and verifier_comptes reports it as an unexpected message.
  return std::nullopt;
}

}  // namespace

// --- The invariants -------------------------------------------------------------

bool EleveHasard::routeur_recu(int r) const {
  // True once any of hops 0 up to the current hop count, and never past hop 2, lands on one of
  // router r's two interfaces. Before any exercise it is false.
  if (!commence_) return false;
  const exercice& ex = g_.exercice_en_cours();
  for (int saut = 0; saut < g_.nb_sauts && saut <= 2; ++saut) {
    const int station = recepteur_saut(ex.source, ex.destination, saut);
    const ProfilRouteur& profil = profil_routeur(r);
    if (station == profil.interface_gauche() || station == profil.interface_droite()) return true;
  }
  return false;
}

bool EleveHasard::routeur_emis(int r) const {
  // Emitted means the router took the frame and the model no longer waits for one there.
  return routeur_recu(r) && !trame_pour_routeur(g_, r);
}

bool EleveHasard::trame_emise() const {
  if (!commence_) return false;
  for (int s = 1; s <= nb_stations; ++s) {
    if (g_.trame_attendue[s]) return true;
  }
  return false;
}

// Snapshot of the counts and flags that verifier compares with after the next gesture.
EleveHasard::Avant EleveHasard::etat() const {
  Avant a;
  a.cumul = g_.cumul_erreurs;
  a.boites = essai_.dialogues.boites.size();
  a.confirmations = static_cast<std::size_t>(essai_.dialogues.confirmations.size());
  a.compteur = g_.compteur_exercices;
  a.nouveau_actif = essai_.menu("Nouveau")->isEnabled();
  a.frame_emise = trame_emise();
  for (int r = 1; r <= 2; ++r) {
    a.routeur_recu[static_cast<std::size_t>(r - 1)] = routeur_recu(r);
    a.routeur_emis[static_cast<std::size_t>(r - 1)] = routeur_emis(r);
  }
  return a;
}

QStringList EleveHasard::verifier() {
  QStringList fautes;
  // A new exercise: the counter moves by one, and only from an enabled
  // `Nouveau`.
  if (g_.compteur_exercices != avant_.compteur) {
    // A jump such as 4 to 6 is reported.
    if (g_.compteur_exercices != avant_.compteur + 1) {
      fautes << QStringLiteral("compteur_exercices de %1 à %2")
                    .arg(avant_.compteur)
                    .arg(g_.compteur_exercices);
    }
    if (!avant_.nouveau_actif) fautes << QStringLiteral("exercice commencé sans Nouveau actif");
    commence_ = true;
    recu_ = false;
    // Cleared so that the next exercise's first router frames become the reference.
    recue_gardee_ = {};
    envoyee_gardee_ = {};
  }
  // Reported once, then cleared, so one stuck state is not reported again and again.
  if (impasse_) fautes << QStringLiteral("l'exercice ne peut plus avancer");
  impasse_ = false;
  // Order matters: verifier_comptes may set recu_, which verifier_passage and verifier_hotes then
  // read.
  verifier_comptes(fautes);
  verifier_passage(fautes);
  verifier_hotes(fautes);
  verifier_routeurs(fautes);
  verifier_fenetres(fautes);

  // Events are counted on false-to-true changes only, so a state that stays true counts once.
  const Avant apres = etat();
  if (apres.frame_emise && !avant_.frame_emise) ++emissions_hote_;
  for (std::size_t k = 0; k < 2; ++k) {
    if (apres.routeur_recu[k] && !avant_.routeur_recu[k]) ++receptions_routeur_;
    if (apres.routeur_emis[k] && !avant_.routeur_emis[k]) ++emissions_routeur_;
  }
  avant_ = apres;
  return fautes;
}

void EleveHasard::verifier_comptes(QStringList& fautes) {
  const auto& boites = essai_.dialogues.boites;
  int annoncees = 0;
  int comptees = 0;  // boxes that stand for at least one error
  // Only the boxes shown since the last check are looked at.
  for (std::size_t k = avant_.boites; k < boites.size(); ++k) {
    const auto n = erreurs_annoncees(boites[k].texte);
    if (!n) {
      fautes << QStringLiteral("message inattendu : ") + boites[k].texte;
      continue;
    }
    annoncees += *n;
    if (*n > 0) ++comptees;
  }
  // Computed in signed ints so that a decrease shows as a negative delta.
  const int delta = static_cast<int>(g_.cumul_erreurs) - static_cast<int>(avant_.cumul);
  // Room left below 65535. With a count of 65534 and two counting boxes, place is 1, so a rise of
  // 1 is accepted.
  const int place = 65535 - static_cast<int>(avant_.cumul);
  if (delta < 0) {
    fautes << QStringLiteral("cumul_erreurs a diminué : %1 puis %2")
                  .arg(avant_.cumul)
                  .arg(g_.cumul_erreurs);
  } else if (delta > annoncees || delta < std::min(comptees, place)) {
    fautes << QStringLiteral(
                  "cumul_erreurs de %1 à %2 pour %3 erreur(s) annoncée(s) en %4 boîte(s)")
                  .arg(avant_.cumul)
                  .arg(g_.cumul_erreurs)
                  .arg(annoncees)
                  .arg(boites.size() - avant_.boites);
  }
  // Once an error has been counted in this run the label shows the count.
  if (boites.size() > 0 && g_.cumul_erreurs > 0) {
    const QString attendu = QStringLiteral("Cumul erreurs = %1").arg(g_.cumul_erreurs);
    const QString lu = controle<QLabel>(&essai_.principale(), "label_erreurs")->text();
    // Compared only when this gesture counted an error.
    if (comptees > 0 && lu != attendu) fautes << QStringLiteral("étiquette « %1 »").arg(lu);
  }

  // A press of "Réception" that showed no box accepted the frame: only at
  // the destination, once.
  if (reception_hote_ != 0 && boites.size() == avant_.boites) {
    // Acceptance is only allowed at the destination of a running exercise that has not yet been
    // received.
    if (!commence_ || recu_ || reception_hote_ != g_.exercice_en_cours().destination) {
      fautes << QStringLiteral("Réception acceptée à Host %1").arg(reception_hote_);
    } else {
      // From here recu_ drives the expected Nouveau state, the host panels and the check that the
      // destination keeps its frame.
      recu_ = true;
      ++exercices_termines_;
    }
  }
  reception_hote_ = 0;
}

void EleveHasard::verifier_passage(QStringList& fautes) {
  // A path has at most three receivers, hops 0 to 2.
  if (g_.nb_sauts > 2) fautes << QStringLiteral("nb_sauts = %1").arg(g_.nb_sauts);
  int attendues = 0;
  for (int s = 1; s <= nb_stations; ++s) {
    if (!g_.trame_attendue[s]) continue;
    ++attendues;
    bool sur_le_chemin = false;
    if (commence_) {
      const exercice& ex = g_.exercice_en_cours();
      // The frame may only wait at one of the path's receivers, hops 0 to 2.
      for (int saut = 0; saut <= 2; ++saut) {
        if (recepteur_saut(ex.source, ex.destination, saut) == s) sur_le_chemin = true;
      }
    }
    if (!sur_le_chemin)
      fautes << QStringLiteral("trame attendue hors du chemin : station %1").arg(s);
  }
  // At most one station may wait for the frame at a time.
  if (attendues > 1) fautes << QStringLiteral("%1 trames attendues à la fois").arg(attendues);
  if (commence_ && g_.nb_sauts > g_.nb_routeurs) {
    fautes << QStringLiteral("nb_sauts %1 pour %2 routeur(s)").arg(g_.nb_sauts).arg(g_.nb_routeurs);
  }
  if (recu_ && !g_.trame_attendue[g_.exercice_en_cours().destination]) {
    fautes << QStringLiteral("la destination a perdu sa trame");
  }
  // The address tables must stay equal to those held at the start of the run.
  if (g_.table_ip != ip_depart_ || g_.table_mac != mac_depart_) {
    fautes << QStringLiteral("la topologie a changé");
  }

  // `Nouveau` is the between-exercises indicator; at the end of a series
  // it stays disabled for good.
  const bool fin = recu_ && serie_terminee(g_);
  // Before the first exercise, Nouveau is enabled. While an exercise runs, it is disabled. After a
  // reception it is enabled again, unless that reception ended the series.
  const bool attendu = (!commence_ || recu_) && !fin;
  if (essai_.menu("Nouveau")->isEnabled() != attendu) {
    fautes << QStringLiteral("Nouveau %1")
                  .arg(attendu ? QStringLiteral("désactivé") : QStringLiteral("activé"));
  }
  if (!commence_) return;
  FenetrePrincipale& p = essai_.principale();
  const QString resoudre = controle<QLabel>(&p, "Resoudre")->text();
  // The end of a series shows the closing text; otherwise the label must equal the model's
  // question line.
  if (fin ? !resoudre.startsWith(debut_fin_de_serie) : resoudre != vers_qt(ligne_question(g_))) {
    fautes << QStringLiteral("question affichée « %1 »").arg(resoudre);
  }
  QString numero = QStringLiteral("Exercice N°   %1").arg(g_.compteur_exercices);
  // A closed series counts its list; with no exercise file at all, one exercise.
  if (!g_.suite_aleatoire) numero += QStringLiteral(" /%1").arg(std::max<int>(g_.nb_exercices, 1));
  if (const QString lu = controle<QLabel>(&p, "Num_exo")->text(); lu != numero) {
    fautes << QStringLiteral("numéro affiché « %1 », attendu « %2 »").arg(lu, numero);
  }
}

void EleveHasard::verifier_hotes(QStringList& fautes) {
  // Before any exercise, source and destination are 0, so no host matches.
  const int source = commence_ ? g_.exercice_en_cours().source : 0;
  const int destination = commence_ ? g_.exercice_en_cours().destination : 0;
  for (int h = 1; h <= 4; ++h) {
    FenetreHote* fenetre = essai_.application().hote(h);
    const QString qui = QStringLiteral("Host %1 : ").arg(h);
    const bool emission = !controle<QWidget>(fenetre, "Panel_emission")->isHidden();
    const bool reception = !controle<QWidget>(fenetre, "Panel_reception")->isHidden();
    auto* bouton = controle<QPushButton>(fenetre, "b_reception");
    // Only the source shows its emission panel.
    if (emission != (h == source))
      fautes << qui + QStringLiteral("Panel_emission %1").arg(emission);
    // Only the destination shows its reception panel, and only after accepting the frame.
    if (reception != (recu_ && h == destination)) {
      fautes << qui + QStringLiteral("Panel_reception %1").arg(reception);
    }
    // Réception is hidden at the source, and at the destination once it has accepted.
    if (bouton->isHidden() != (h == source || (recu_ && h == destination))) {
      fautes << qui + QStringLiteral("b_reception caché %1").arg(bouton->isHidden());
    }
    // The Réception buttons are enabled as soon as any exercise has started.
    if (bouton->isEnabled() != commence_) {
      fautes << qui + QStringLiteral("b_reception actif %1").arg(bouton->isEnabled());
    }
    // The consoles: the question in the source's only, the server's
    // configuration file as built.
    const QString console = controle<ConsoleHote>(fenetre, "Memo")->toPlainText();
    const QString question = h == source ? vers_qt(g_.texte_question) : QString();
    if (console != question) fautes << qui + QStringLiteral("console « %1 »").arg(console);
    // Checked only for hosts whose profile has an Inetcfg file, against the text kept for that
    // host in inetcfg_.
    if (profil_hote(h).fichier_inetcfg &&
        controle<ConsoleHote>(fenetre, "Memo_inetcfg")->toPlainText() !=
            inetcfg_.at(static_cast<std::size_t>(h))) {
      fautes << qui + QStringLiteral("fichier Inetcfg changé");
    }
    // The grid shows the model's cells; once the frame left the source,
    // they are the four right addresses, for good in this exercise.
    auto* adresses = controle<GrilleChaines>(fenetre, "adresses");
    const AdressesHote& cellules = g_.adresses[h];
    // The address grid's cells are columns 1–2 by rows 1–2.
    for (int colonne = 1; colonne <= 2; ++colonne) {
      for (int ligne = 1; ligne <= 2; ++ligne) {
        if (adresses->texte(colonne, ligne) != vers_qt(cellules.cellule(colonne, ligne))) {
          fautes << qui + QStringLiteral("case (%1, %2) de adresses différente du modèle")
                              .arg(colonne)
                              .arg(ligne);
        }
      }
    }
    // trame_emise is true while any station waits, which follows the source's emission.
    if (h == source && trame_emise()) {
      const exercice& ex = g_.exercice_en_cours();
      // Destination IP, the MAC of hop 0's receiver, then the source's own IP and MAC. Via a
      // router, the MAC is that of the router's receiving interface.
      const bool justes = cellules.cellule(1, 1) == g_.table_ip[ex.destination] &&
                          cellules.cellule(1, 2) == g_.table_mac[premier_saut_de(g_)] &&
                          cellules.cellule(2, 1) == g_.table_ip[ex.source] &&
                          cellules.cellule(2, 2) == g_.table_mac[ex.source];
      if (!justes) fautes << qui + QStringLiteral("adresses acceptées perdues");
      // After sending, both the address grid and Emettre must be disabled.
      if (adresses->isEnabled() || controle<QWidget>(fenetre, "emettre")->isEnabled()) {
        fautes << qui + QStringLiteral("émission encore possible après l'envoi");
      }
    }
  }
}

void EleveHasard::verifier_routeurs(QStringList& fautes) {
  for (int r = 1; r <= 2; ++r) {
    FenetreRouteur* fenetre = essai_.application().routeur(r);
    const QString qui = QStringLiteral("Routeur %1 : ").arg(r);
    const bool recu = routeur_recu(r);
    const bool emis = routeur_emis(r);
    // The frame area and the indication are visible exactly when the router has received.
    if (fenetre->zone_trame()->isHidden() == recu) {
      fautes << qui + QStringLiteral("Panel visible %1").arg(!recu);
    }
    if (fenetre->indication()->isHidden() == recu) {
      fautes << qui + QStringLiteral("completer visible %1").arg(!recu);
    }
    if (fenetre->bouton_recu()->isHidden() != recu) {
      fautes << qui + QStringLiteral("Trame reçue caché %1").arg(!recu);
    }
    // Enabled from the first exercise, or from creation for router profiles whose tables are
    // active then.
    if (fenetre->bouton_recu()->isEnabled() !=
        (commence_ || profil_routeur(r).tables_actives_a_la_creation)) {
      fautes << qui +
                    QStringLiteral("Trame reçue actif %1").arg(fenetre->bouton_recu()->isEnabled());
    }
    int panneaux = 0;
    for (Couche c : {Couche::application, Couche::transport, Couche::ip, Couche::mac}) {
      if (!fenetre->panneau_couche(c)->isHidden()) ++panneaux;
    }
    // Exactly one layer panel is shown when a layer is chosen, none otherwise, and it must be the
    // chosen one.
    if (panneaux != (fenetre->couche_visible() ? 1 : 0) ||
        (fenetre->couche_visible() &&
         fenetre->panneau_couche(*fenetre->couche_visible())->isHidden())) {
      fautes << qui + QStringLiteral("%1 panneaux de couche visibles").arg(panneaux);
    }
    // The remaining checks only apply to a router that holds the frame.
    if (!recu) continue;

    // The working controls stay enabled until the router emits and are disabled afterwards.
    std::vector<QWidget*> travail{fenetre->bouton_emettre(), fenetre->grille_cache(),
                                  fenetre->grille_table()};
    for (Couche c : {Couche::application, Couche::transport, Couche::ip, Couche::mac}) {
      travail.push_back(fenetre->grille_recue(c));
      travail.push_back(fenetre->grille_a_emettre(c));
      if (fenetre->bouton_tout_copier(c) != nullptr)
        travail.push_back(fenetre->bouton_tout_copier(c));
    }
    for (QWidget* w : travail) {
      if (w->isEnabled() == emis) fautes << qui + nom(w) + QStringLiteral(" actif %1").arg(!emis);
    }
    // The grids show the model's frames; the received frame stays as it
    // came, the forwarded one as it left.
    const EtatRouteur& e = g_.routeurs[r];
    for (Couche c : {Couche::application, Couche::transport, Couche::ip, Couche::mac}) {
      GrilleChaines* recue = fenetre->grille_recue(c);
      GrilleChaines* a_emettre = fenetre->grille_a_emettre(c);
      for (int ligne = 0; ligne < Trame::lignes(c); ++ligne) {
        // The received grid's value sits just after its fixed columns; the grid to forward starts
        // at column 0.
        if (recue->texte(recue->colonnes_fixes(), ligne) != vers_qt(e.recue.cellule(c, ligne))) {
          fautes
              << qui +
                     QStringLiteral("%1 ligne %2 différente du modèle").arg(nom(recue)).arg(ligne);
        }
        if (a_emettre->texte(0, ligne) != vers_qt(e.a_emettre.cellule(c, ligne))) {
          fautes << qui + QStringLiteral("%1 ligne %2 différente du modèle")
                              .arg(nom(a_emettre))
                              .arg(ligne);
        }
      }
    }
    auto& recue_gardee = recue_gardee_[static_cast<std::size_t>(r - 1)];
    // The first check after reception keeps a copy, and any later change is reported.
    if (!recue_gardee) recue_gardee = e.recue;
    if (*recue_gardee != e.recue) fautes << qui + QStringLiteral("trame reçue changée");
    auto& envoyee_gardee = envoyee_gardee_[static_cast<std::size_t>(r - 1)];
    // The forwarded frame is kept from the first check after emission.
    if (emis && !envoyee_gardee) envoyee_gardee = e.a_emettre;
    if (envoyee_gardee && *envoyee_gardee != e.a_emettre) {
      fautes << qui + QStringLiteral("trame envoyée changée");
    }
  }
}

void EleveHasard::verifier_fenetres(QStringList& fautes) {
  if (!essai_.principale().isVisible())
    fautes << QStringLiteral("la fenêtre principale s'est fermée");
  // Queued answers are consumed by confirmations; one left over is reported and dropped so it does
  // not carry into the next gesture.
  if (!essai_.dialogues.reponses.empty()) {
    fautes << QStringLiteral("une confirmation attendue n'a pas été demandée");
    essai_.dialogues.reponses.clear();
  }
  // Every window on screen is one of the program's: no box outside the
  // seam, no menu left open.
  const auto fenetres = essai_.application().fenetres();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || std::find(fenetres.begin(), fenetres.end(), w) != fenetres.end()) {
      continue;
    }
    // Tooltip windows are skipped by their class name.
    if (QByteArray(w->metaObject()->className()) == "QTipLabel") continue;
    fautes << QStringLiteral("fenêtre inattendue à l'écran : ") + nom(w);
  }
}
