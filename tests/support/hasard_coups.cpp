// The random student's right moves: the next step of the exercise in
// progress, as a student who knows it makes it.
#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "model/passage.h"
#include "model/stations.h"
#include "support/coups_du_corrige.h"
#include "support/gestes.h"
#include "support/hasard.h"
#include "support/hasard_commun.h"
#include "ui/grille.h"
#include "ui/hosts/console.h"
#include "ui/hosts/description_hote.h"
#include "ui/hosts/fenetre_hote.h"
#include "ui/routers/fenetre_routeur.h"
#include "ui/texte.h"

using eleve_hasard::centre;
using eleve_hasard::nom;
using eleve_hasard::regions;

namespace {

// Whether the model marks the computed cell of `v` as computed: the
// time-to-live (IP row 3), the IP check value, the MAC check value.
bool calcule(const EtatRouteur& e, const ValeurCorrigee& v) {
  // Only MAC values share one flag. Any other layer is told apart by its row: row 3 reads the
  // time-to-live flag, and every other row reads the IP check-value flag.
  if (v.couche == Couche::mac) return e.total_mac_calcule;
  return v.ligne == 3 ? e.duree_vie_calculee : e.total_ip_calcule;
}

}  // namespace

// --- The right moves ---------------------------------------------------------------

QString EleveHasard::coup_juste() {
  // Between exercises (none started yet, or the current frame already accepted), the right move is
  // to start a new exercise. An open modal window is closed first. When Nouveau is disabled, as at
  // the end of a series, the empty result makes geste fall back to a random gesture.
  if (!commence_ || recu_) {
    if (!essai_.menu("Nouveau")->isEnabled()) return {};
    if (QWidget* modale = QApplication::activeModalWidget()) {
      modale->close();
      return QStringLiteral("juste : fermer ") + nom(modale);
    }
    essai_.nouvel_exercice();
    return QStringLiteral("juste : Nouveau");
  }
  // Finds the station now waiting for the frame. If several were flagged, the highest number would
  // win; verifier_passage reports that case. 0 means nothing is in flight, so the source still has
  // to send.
  int station = 0;
  for (int s = 1; s <= nb_stations; ++s) {
    if (g_.trame_attendue[s]) station = s;
  }
  const exercice& ex = g_.exercice_en_cours();
  // One gesture per call. Returning as soon as ouvrir_station has acted lets the next call go on
  // with the real step once the source window is on screen.
  if (station == 0) {
    if (QString fait =
            ouvrir_station(essai_.application().hote(ex.source), centre(regions[ex.source - 1]).x(),
                           centre(regions[ex.source - 1]).y());
        !fait.isEmpty()) {
      return fait;
    }
    return juste_source();
  }
  // Stations up to nb_hotes are hosts, and the frame waiting there is taken by pressing Réception.
  // A hidden or disabled button gives "", which geste turns into an impasse while an exercise
  // runs.
  if (station <= nb_hotes) {
    FenetreHote* fenetre = essai_.application().hote(station);
    // regions starts at index 0 for host 1, so station 3 uses regions[2].
    const QPoint p = centre(regions[static_cast<std::size_t>(station - 1)]);
    if (QString fait = ouvrir_station(fenetre, p.x(), p.y()); !fait.isEmpty()) return fait;
    auto* bouton = controle<QPushButton>(fenetre, "b_reception");
    if (!bouton->isVisible() || !bouton->isEnabled()) return {};
    QTest::mouseClick(bouton, Qt::LeftButton);
    return QStringLiteral("juste : Réception Host %1").arg(station);
  }
  // Above nb_hotes the waiting station is a router interface. Its router number picks both the
  // window and the router's region on the diagram.
  const int r = routeur_de_l_interface(station).routeur;
  const QPoint p = centre(station_schema(Station::du_routeur(r)).region);
  if (QString fait = ouvrir_station(essai_.application().routeur(r), p.x(), p.y());
      !fait.isEmpty()) {
    return fait;
  }
  return juste_routeur(r);
}

// Brings `fenetre` within reach: closes the modal window that blocks it, or
// presses its station on the diagram. "" when it already is.
QString EleveHasard::ouvrir_station(QWidget* fenetre, int x, int y) {
  // The modal window must go first, because a press on the diagram would not reach the main window
  // while another modal window holds the input.
  QWidget* modale = QApplication::activeModalWidget();
  if (modale != nullptr && modale != fenetre) {
    modale->close();
    return QStringLiteral("juste : fermer ") + nom(modale);
  }
  // An empty result tells the caller that the window is already there and the real step can be
  // made in the same call.
  if (fenetre->isVisible()) return {};
  essai_.appuyer_schema(x, y);
  return QStringLiteral("juste : schéma (%1, %2) pour %3").arg(x).arg(y).arg(nom(fenetre));
}

// Walks the answer key's emission values in order and acts on the first cell that differs, one
// gesture per call. It first makes that cell current, then fills it by double-clicking the value
// in the address cache, or else in the console. When every cell matches, it presses Emettre.
QString EleveHasard::juste_source() {
  const exercice& ex = g_.exercice_en_cours();
  FenetreHote* fenetre = essai_.application().hote(ex.source);
  auto* adresses = controle<GrilleChaines>(fenetre, "adresses");
  const EtapeCorrigee etape = etape_du_corrige(g_, EtapeCorrigee::Genre::emission, ex.source);
  for (const ValeurCorrigee& c : etape.valeurs) {
    const QString attendu = vers_qt(c.valeur);
    if (adresses->texte(c.colonne, c.ligne) == attendu) continue;
    if (!adresses->isEnabled()) return {};
    // The target cell must be current before a double-click elsewhere copies into it, so selecting
    // it is a move of its own.
    if (adresses->colonne_courante() != c.colonne || adresses->ligne_courante() != c.ligne) {
      gestes::cliquer(adresses, c.colonne, c.ligne);
      return QStringLiteral("juste : case (%1, %2) de %3")
          .arg(c.colonne)
          .arg(c.ligne)
          .arg(nom(fenetre));
    }
    auto* cache = controle<GrilleChaines>(fenetre, description_hote(ex.source).objet_cache);
    // The cache is tried first. double_cliquer_texte returns false when the value is not shown
    // there, and the console is then used.
    if (gestes::double_cliquer_texte(cache, attendu)) {
      return QStringLiteral("juste : copie de %1 du cache").arg(attendu);
    }
    auto* console = controle<ConsoleHote>(fenetre, "Memo");
    // The console is only searched once it is visible, so the tab at index 0 is clicked first.
    // That takes one gesture.
    if (!console->isVisible()) {
      auto* onglets = controle<QTabBar>(fenetre, "TabControl1");
      QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(0).center());
      return QStringLiteral("juste : onglet Console");
    }
    // The offset in the whole text is passed as a character index on block 0. The click aims at
    // the middle of the value: found at 10 with 8 characters, it aims at character 14.
    const qsizetype position = console->toPlainText().indexOf(attendu);
    // The value is in neither the cache nor the console, so no right move exists.
    if (position < 0) return {};
    QTest::mouseDClick(
        console->viewport(), Qt::LeftButton, {},
        console->centre_caractere(0, static_cast<int>(position + attendu.size() / 2)));
    return QStringLiteral("juste : copie de %1 de la console").arg(attendu);
  }
  // Every emission cell now holds the answer key's value.
  auto* emettre = controle<QPushButton>(fenetre, "emettre");
  if (!emettre->isEnabled()) return {};
  QTest::mouseClick(emettre, Qt::LeftButton);
  return QStringLiteral("juste : Emettre de ") + nom(fenetre);
}

// Switching the visible layer counts as the whole move; the copy waits for the next call.
QString EleveHasard::coup_couche(int r, Couche couche) {
  gestes::choisir_couche(*essai_.application().routeur(r), couche);
  return QStringLiteral("juste : couche %1 de Routeur %2").arg(static_cast<int>(couche)).arg(r);
}

QString EleveHasard::juste_routeur(int r) {
  FenetreRouteur* fenetre = essai_.application().routeur(r);
  // The Trame reçue button is shown while the router has not yet taken the frame, so taking it
  // comes before any copying.
  if (!fenetre->bouton_recu()->isHidden()) {
    QTest::mouseClick(fenetre->bouton_recu(), Qt::LeftButton);
    return QStringLiteral("juste : Trame reçue de Routeur %1").arg(r);
  }
  // With Emettre disabled there is nothing left to prepare here, and "" is returned.
  if (!fenetre->bouton_emettre()->isEnabled()) return {};
  const EtatRouteur& e = g_.routeurs[r];
  const Trame& a = e.a_emettre;
  const Trame& recue = e.recue;
  // Each helper below first switches to the needed layer when another one is shown, so a single
  // call never makes two gestures.
  const auto dans = [&](Couche c) { return fenetre->couche_visible() == c; };
  const auto tout = [&](Couche c) {
    if (!dans(c)) return coup_couche(r, c);
    QTest::mouseClick(fenetre->bouton_tout_copier(c), Qt::LeftButton);
    return QStringLiteral("juste : Tout copier couche %1 de Routeur %2")
        .arg(static_cast<int>(c))
        .arg(r);
  };
  // One cell of the frame to forward: its row chosen, then the value
  // double-clicked where it is found.
  const auto copier = [&](Couche c, int ligne, GrilleChaines* source, const QString& valeur) {
    if (!dans(c)) return coup_couche(r, c);
    GrilleChaines* cible = fenetre->grille_a_emettre(c);
    if (cible->ligne_courante() != ligne) {
      gestes::cliquer(cible, 0, ligne);
      return QStringLiteral("juste : ligne %1 à émettre de Routeur %2").arg(ligne).arg(r);
    }
    // The value was not found in the source grid. Returning a null string makes this route yield
    // no move.
    if (!gestes::double_cliquer_texte(source, valeur)) return QString();
    return QStringLiteral("juste : copie de %1 dans Routeur %2").arg(valeur).arg(r);
  };
  const auto calculer = [&](Couche c, int ligne) {
    if (!dans(c)) return coup_couche(r, c);
    gestes::double_cliquer(fenetre->grille_a_emettre(c), 0, ligne);
    return QStringLiteral("juste : calcul ligne %1 couche %2 de Routeur %3")
        .arg(ligne)
        .arg(static_cast<int>(c))
        .arg(r);
  };

  // The answer key's values in its order: a copy or a cache value where the
  // cell differs, a computation where the model has not marked it done.
  for (const ValeurCorrigee& v : etape_du_corrige(g_, EtapeCorrigee::Genre::routeur, r).valeurs) {
    // Compares the frame to forward with the answer key's value for this cell. This decides
    // whether copied and cached cells still need work.
    const bool juste = a.cellule(v.couche, v.ligne) == v.valeur;
    switch (v.provenance) {
      case Provenance::trame_recue:
        if (juste) break;
        // A layer with a Tout copier button is copied in one click rather than cell by cell.
        if (fenetre->bouton_tout_copier(v.couche) != nullptr) return tout(v.couche);
        // The value copied is the received frame's cell. The answer key's value is only used to
        // decide whether a copy is needed.
        return copier(v.couche, v.ligne, fenetre->grille_recue(v.couche),
                      vers_qt(recue.cellule(v.couche, v.ligne)));
      case Provenance::cache_arp:
        if (juste) break;
        return copier(v.couche, v.ligne, fenetre->grille_cache(), vers_qt(v.valeur));
      case Provenance::calcul:
        // Computed cells are judged by the model's flag, not by the text. Double-clicking the row
        // asks the program to compute it.
        if (!calcule(e, v)) return calculer(v.couche, v.ligne);
        break;
      // No gesture can supply an answered question, so the right move stops here.
      case Provenance::question:
        return {};
    }
  }
  // Every value of the answer key is in place, so the frame is sent.
  QTest::mouseClick(fenetre->bouton_emettre(), Qt::LeftButton);
  return QStringLiteral("juste : Emettre de Routeur %1").arg(r);
}
