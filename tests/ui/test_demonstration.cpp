// The demonstration: offered with corrige=1, it plays each of the twelve
// paths on the real windows to the destination's reception, one step a
// press, with no error and nothing recorded; « Précédent » then « Suivant »
// comes back to the same state; its keys work from any window; its panel
// keeps clear of the field being filled.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "model/resultats.h"
#include "support/application_essai.h"
#include "support/essais_fenetres.h"
#include "support/joueur.h"
#include "ui/annonce.h"
#include "ui/grille.h"
#include "ui/hosts/fenetre_hote.h"
#include "ui/main/fenetre_principale.h"
#include "ui/main/panneau_demonstration.h"
#include "ui/routers/fenetre_routeur.h"
#include "ui/texte.h"

namespace {

const QByteArray avec_corrige =
    "[parametres]\r\nquestions=questions\r\ncorrige=1\r\nresultats=classe\r\n";

const QByteArray& douze_chemins = ApplicationEssai::douze_chemins;
constexpr auto options = &ApplicationEssai::Options::avec;

PanneauDemonstration* demarrer(ApplicationEssai& essai) {
  essai.cliquer_menu("Demonstration1");
  QApplication::processEvents();
  PanneauDemonstration* panneau = essai.principale().demonstration();
  if (panneau == nullptr || !panneau->isVisible()) throw JeuImpossible("pas de démonstration");
  return panneau;
}

QPushButton* bouton(PanneauDemonstration* panneau, const char* nom) {
  auto* b = panneau->findChild<QPushButton*>(QString::fromLatin1(nom));
  if (b == nullptr) throw JeuImpossible(std::string("pas de bouton ") + nom);
  return b;
}

// What a step leaves behind: the model's frame and count, the diagram, and
// every grid of the station windows.
struct Etat {
  std::array<bool, 9> trame_attendue{};
  int nb_sauts = 0;
  int cumul = 0;
  QImage schema;
  QStringList grilles;
  QStringList ouvertes;

  friend bool operator==(const Etat&, const Etat&) = default;
};

Etat etat(ApplicationEssai& essai) {
  Etat e;
  for (int s = 1; s <= 8; ++s) e.trame_attendue[s] = essai.global.trame_attendue[s];
  e.nb_sauts = essai.global.nb_sauts;
  e.cumul = essai.global.cumul_erreurs;
  e.schema = essai.principale().schema();
  for (QWidget* fenetre : essai.application().fenetres()) {
    if (fenetre->isVisible()) e.ouvertes << fenetre->objectName();
    for (GrilleChaines* grille : fenetre->findChildren<GrilleChaines*>()) {
      if (grille->objectName().startsWith(QStringLiteral("g_mac"))) continue;  // drawn anew
      QString texte = fenetre->objectName() + u'/' + grille->objectName() + u':';
      for (int l = 0; l < grille->rowCount(); ++l)
        for (int c = 0; c < grille->columnCount(); ++c) texte += grille->texte(c, l) + u'|';
      e.grilles << texte;
    }
  }
  return e;
}

// The station window the last step played in, for its keys.
QWidget* fenetre_en_cours(PanneauDemonstration* panneau) {
  QWidget* fenetre = panneau->demonstration().fenetre_en_cours();
  if (fenetre == nullptr) throw JeuImpossible("aucune fenêtre de station ouverte");
  return fenetre;
}

}  // namespace

class TestDemonstration : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  void offerte_avec_corrige_egal_1() {
    ApplicationEssai sans(options(QByteArray(), "1 4 P\r\n"));
    QVERIFY(sans.principale().findChild<QAction*>(QStringLiteral("Demonstration1")) == nullptr);
    ApplicationEssai avec(options(avec_corrige, "1 4 P\r\n"));
    QCOMPARE(avec.menu("Demonstration1")->text(), QStringLiteral("Démonstration"));
  }

  void douze_chemins_joues_jusqu_a_la_reception() {
    ApplicationEssai essai(options(avec_corrige, douze_chemins));
    const auto classe = std::filesystem::path(essai.dossier().chemin_std()) / "classe";
    std::filesystem::create_directory(classe);
    QVERIFY(essai.principale().resultats() != nullptr);

    for (int exercice = 1; exercice <= 12; ++exercice) {
      PanneauDemonstration* panneau = demarrer(essai);
      const Demonstration& d = panneau->demonstration();
      QCOMPARE(d.joues(), std::size_t{0});
      const int destination = essai.global.exercice_en_cours().destination;
      int traces = 0;
      QImage avant = essai.principale().schema();
      while (!d.fini()) {
        const std::size_t joues = d.joues();
        const Demonstration::Pas& pas = d.pas()[joues];
        bouton(panneau, "suivant")->click();
        QVERIFY2(d.joues() == joues + 1, qPrintable(pas.titre));
        // Its reason on the panel, for the eyes and a screen reader.
        QVERIFY(!pas.raison.isEmpty());
        QVERIFY(panneau->raison().startsWith(pas.raison));
        // Spoken as sentences: every line of it, no line break left.
        const QString dit = panneau->findChild<QLabel*>(QStringLiteral("raison"))->accessibleName();
        QVERIFY(!dit.contains(QLatin1Char('\n')));
        for (const QString& ligne : pas.raison.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
          QVERIFY2(dit.contains(ligne.trimmed()), qPrintable(dit));
        // The field just filled shows its value, as the current cell.
        if (pas.geste == Demonstration::Pas::Geste::valeur) {
          QWidget* fenetre = fenetre_en_cours(panneau);
          GrilleChaines* grille =
              pas.station.genre == GenreStation::hote
                  ? fenetre->findChild<GrilleChaines*>(QStringLiteral("adresses"))
                  : static_cast<FenetreRouteur*>(fenetre)->grille_a_emettre(pas.valeur->couche);
          const int colonne = pas.station.genre == GenreStation::hote ? pas.valeur->colonne : 0;
          QCOMPARE(grille->texte(colonne, pas.valeur->ligne).trimmed(),
                   vers_qt(pas.valeur->valeur).trimmed());
          QCOMPARE(grille->ligne_courante(), pas.valeur->ligne);
        }
        // The panel never covers it.
        const std::optional<QRect> champ = d.champ_en_cours();
        if (champ) {
          QVERIFY2(!panneau->frameGeometry().intersects(*champ),
                   qPrintable(QStringLiteral("%1 : panneau %2,%3 %4x%5, champ %6,%7 %8x%9")
                                  .arg(pas.titre)
                                  .arg(panneau->frameGeometry().x())
                                  .arg(panneau->frameGeometry().y())
                                  .arg(panneau->frameGeometry().width())
                                  .arg(panneau->frameGeometry().height())
                                  .arg(champ->x())
                                  .arg(champ->y())
                                  .arg(champ->width())
                                  .arg(champ->height())));
        }
        // Each "Emettre" draws one more hop of the trace.
        if (pas.geste == Demonstration::Pas::Geste::emettre) {
          QVERIFY(essai.principale().schema() != avant);
          avant = essai.principale().schema();
          ++traces;
        }
        QCOMPARE(essai.global.cumul_erreurs, 0);
      }
      QVERIFY(traces >= 1);
      FenetreHote* arrivee = essai.application().hote(destination);
      QVERIFY(arrivee->findChild<QWidget*>(QStringLiteral("Panel_reception"))->isVisible());
      QVERIFY(essai.principale().nouveau_actif() || exercice == 12);
      QVERIFY(!bouton(panneau, "suivant")->isEnabled());
      bouton(panneau, "arreter")->click();
      QVERIFY(!panneau->isVisible());
      Joueur(essai).fermer_stations();
    }
    QCOMPARE(essai.dialogues.textes(), QStringList());
    QCOMPARE(essai.global.cumul_erreurs, 0);
    QCOMPARE(essai.global.compteur_exercices, 12u);
    // Nothing recorded: no line in the class's folder.
    QVERIFY(std::filesystem::is_empty(classe));
  }

  void precedent_puis_suivant_redonne_le_meme_etat() {
    ApplicationEssai essai(options(avec_corrige, "1 4 T\r\n"));
    PanneauDemonstration* panneau = demarrer(essai);
    const Demonstration& d = panneau->demonstration();
    for (std::size_t k = 1; k < d.nombre(); ++k) {
      bouton(panneau, "suivant")->click();
      QCOMPARE(d.joues(), k);
      const Etat apres = etat(essai);
      const QString raison = panneau->raison();
      bouton(panneau, "precedent")->click();
      QCOMPARE(d.joues(), k - 1);
      bouton(panneau, "suivant")->click();
      QCOMPARE(d.joues(), k);
      QVERIFY2(etat(essai) == apres, qPrintable(QString::number(k)));
      QCOMPARE(panneau->raison(), raison);
    }
    bouton(panneau, "recommencer")->click();
    QCOMPARE(d.joues(), std::size_t{0});
    QCOMPARE(essai.global.nb_sauts, 0);
    QCOMPARE(essai.global.cumul_erreurs, 0);
  }

  void nouvel_exercice_rend_la_main_a_l_eleve() {
    ApplicationEssai essai(options(avec_corrige, "1 2 P\r\n2 3 W\r\nFIN\r\n"));
    const auto classe = std::filesystem::path(essai.dossier().chemin_std()) / "classe";
    std::filesystem::create_directory(classe);
    PanneauDemonstration* panneau = demarrer(essai);
    while (!panneau->demonstration().fini()) bouton(panneau, "suivant")->click();
    QVERIFY(std::filesystem::is_empty(classe));
    // « Nouvel exercice » ends the demonstration: the student's exercise
    // is recorded again.
    Joueur joueur(essai);
    joueur.jouer_exercice();
    QVERIFY(!panneau->en_cours());
    QVERIFY(!panneau->isVisible());
    QVERIFY(!std::filesystem::is_empty(classe));
  }

  // The student's exercise that a demonstration takes over is no result,
  // and the teacher no longer sees it in progress.
  void l_exercice_repris_ne_reste_pas_en_cours() {
    ApplicationEssai essai(options(avec_corrige, "1 2 P\r\n"));
    const auto classe = std::filesystem::path(essai.dossier().chemin_std()) / "classe";
    std::filesystem::create_directory(classe);
    const auto bilan = [&classe] {
      return faire_bilan(lire_dossier_resultats(classe, nullptr).lignes);
    };
    Joueur joueur(essai);
    joueur.nouvel_exercice();
    joueur.lire_exercice();
    QCOMPARE(bilan().eleves.size(), std::size_t{1});
    QVERIFY(bilan().eleves[0].en_cours.has_value());

    demarrer(essai);
    const BilanClasse apres = bilan();
    QCOMPARE(apres.eleves.size(), std::size_t{1});
    QVERIFY(!apres.eleves[0].en_cours.has_value());
    QCOMPARE(apres.eleves[0].finis + apres.eleves[0].abandonnes, 0u);
    QCOMPARE(apres.nb_lignes, std::size_t{0});
  }

  void touches_depuis_toute_fenetre() {
    ApplicationEssai essai(options(avec_corrige, "1 2 P\r\n"));
    // An exercise already begun is played from its start.
    Joueur joueur(essai);
    joueur.nouvel_exercice();
    joueur.lire_exercice();
    joueur.remplir_adresses();
    PanneauDemonstration* panneau = demarrer(essai);
    const Demonstration& d = panneau->demonstration();
    QCOMPARE(d.joues(), std::size_t{0});
    FenetreHote* source = essai.application().hote(1);
    QCOMPARE(source->findChild<GrilleChaines*>(QStringLiteral("adresses"))->texte(1, 1), QString());

    // Right arrow, Space and Enter from the host's grid, then the main window.
    auto* adresses = source->findChild<GrilleChaines*>(QStringLiteral("adresses"));
    QTest::keyClick(adresses, Qt::Key_Right);
    QCOMPARE(d.joues(), std::size_t{1});
    QTest::keyClick(adresses, Qt::Key_Space);
    QTest::keyClick(adresses, Qt::Key_Return);
    QCOMPARE(d.joues(), std::size_t{3});
    QTest::keyClick(&essai.principale(), Qt::Key_Enter);
    QCOMPARE(d.joues(), std::size_t{4});
    QTest::keyClick(adresses, Qt::Key_Left);
    QCOMPARE(d.joues(), std::size_t{3});
    // On to the router, its keys from its own window.
    while (d.pas()[d.joues() - 1].station.genre == GenreStation::hote) {
      QWidget* fenetre = panneau->demonstration().fenetre_en_cours();
      QTest::keyClick(fenetre != nullptr ? fenetre : &essai.principale(), Qt::Key_Right);
    }
    FenetreRouteur* routeur = essai.application().routeur(1);
    QVERIFY(routeur->isVisible());
    const std::size_t au_routeur = d.joues();
    QTest::keyClick(routeur->grille_a_emettre(Couche::ip), Qt::Key_Right);
    QCOMPARE(d.joues(), au_routeur + 1);
    // The step's reason is said in the window being played, where the
    // keyboard is, not only shown on the panel, which never takes the focus
    // (whether or not the system has made that window the active one yet).
    const QString raison_dite =
        panneau->findChild<QLabel*>(QStringLiteral("raison"))->accessibleName();
    QVERIFY(raison_dite.contains(d.pas()[d.joues() - 1].raison.section(QLatin1Char('\n'), 0, 0)));
    QTRY_COMPARE(derniere_annonce(routeur), raison_dite);
    QTest::keyClick(routeur->grille_cache(), Qt::Key_Left);
    QCOMPARE(d.joues(), au_routeur);
    // Larger type, then Escape stops and gives the keys back.
    const qreal avant = panneau->findChild<QLabel*>(QStringLiteral("raison"))->font().pointSizeF();
    QTest::keyClick(routeur, Qt::Key_Plus);
    QVERIFY(panneau->findChild<QLabel*>(QStringLiteral("raison"))->font().pointSizeF() > avant);
    QTest::keyClick(routeur, Qt::Key_Escape);
    QVERIFY(!panneau->en_cours());
    QVERIFY(!panneau->isVisible());
    QTest::keyClick(routeur->grille_a_emettre(Couche::ip), Qt::Key_Right);
    QCOMPARE(d.joues(), au_routeur);
    QCOMPARE(essai.global.cumul_erreurs, 0);
  }
};

QV_ESSAI_FENETRES(TestDemonstration)
#include "test_demonstration.moc"
