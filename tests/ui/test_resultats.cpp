// Each student's results through the real windows: the lines written at an
// exercise's end and at « Quitter », the name asked at start-up, a results
// folder that fails and comes back, and the teacher's « Résultats de la
// classe » window reading them.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <csignal>
#include <filesystem>

#include "model/reserve_resultats.h"
#include "model/resultats.h"
#include "model/resultats_colonnes.h"
#include "model/suivi_classe.h"
#include "platform/ajout.h"
#include "platform/compte.h"
#include "platform/fichiers.h"
#include "support/application_essai.h"
#include "support/dossier_temporaire.h"
#include "support/essais_fenetres.h"
#include "support/gestes.h"
#include "support/joueur.h"
#include "ui/annonce.h"
#include "ui/hosts/fenetre_hote.h"
#include "ui/main/fenetre_principale.h"
#include "ui/results/enregistrement.h"
#include "ui/results/fenetre_resultats.h"

namespace {

using gestes::cliquer;

std::size_t rang(EtapeExercice e) {
  return static_cast<std::size_t>(e);
}

// Host 1 to host 2 through Routeur 1, then host 2 to the server.
ApplicationEssai::Options options(const QByteArray& resultats) {
  ApplicationEssai::Options o;
  o.reglages =
      "[parametres]\r\nquestions=questions\r\nresultats=" + resultats + "\r\nnom=demander\r\n";
  o.exercices = QByteArray("1 2 P\r\n2 3 W\r\n");
  o.textes_saisis = {QStringLiteral("  Zoé Essai ")};
  return o;
}

// The first exercise: "Emettre" on the empty grid, then a wrong address
// (two errors at the source), and the time-to-live forgotten at Routeur 1.
// It takes 95 seconds on the test's clock.
void jouer_avec_fautes(ApplicationEssai& essai) {
  Joueur joueur(essai);
  joueur.nouvel_exercice();
  cliquer(essai.application().hote(1)->findChild<QPushButton*>(QStringLiteral("emettre")));
  essai.horloge.jours += 95.0 / 86400.0;
  Joueur::Fautes fautes;
  fautes.adresse_hote = true;
  fautes.duree_de_vie_oubliee = true;
  joueur.jouer(fautes);
}

// The exercises of a reading, its lines of progress aside.
std::vector<LigneResultat> exercices(const LectureResultats& lecture) {
  std::vector<LigneResultat> lignes;
  for (const LigneResultat& l : lecture.lignes) {
    if (l.issue != Issue::en_cours) lignes.push_back(l);
  }
  return lignes;
}

// The column of `table` under `entete`.
int colonne(const QTableWidget* table, const QString& entete) {
  for (int c = 0; c < table->columnCount(); ++c) {
    if (table->horizontalHeaderItem(c)->text() == entete) return c;
  }
  return -1;
}

QStringList memo(ApplicationEssai& essai) {
  return essai.principale()
      .findChild<QTextEdit*>(QStringLiteral("Memo"))
      ->toPlainText()
      .split('\n');
}

class TestResultats : public QObject {
  Q_OBJECT

 private slots:
  void un_exercice_fini_puis_quitter_pendant_le_suivant() {
    ApplicationEssai essai(options("classe"));
    const auto dossier = std::filesystem::path(essai.dossier().chemin_std()) / "classe";
    std::filesystem::create_directory(dossier);
    QCOMPARE(essai.dialogues.questions_texte,
             QStringList{QStringLiteral("QV routage IP : Votre nom")});

    jouer_avec_fautes(essai);
    const std::string nom =
        nom_fichier_resultats("Zoé Essai", EnregistrementResultats::nom_du_poste().toStdString());
    auto lecture = lire_resultats(lire_octets(dossier / chemin_utf8(nom)).value_or(""), nom);
    QCOMPARE(exercices(lecture).size(), size_t{1});  // written at the reception, synced
    Joueur(essai).nouvel_exercice();
    essai.cliquer_menu("Quitter1");
    // The exercise left unfinished is named before the question.
    QCOMPARE(essai.dialogues.confirmations,
             QStringList{QStringLiteral("L'exercice en cours sera enregistré comme abandonné dans "
                                        "les résultats.\n\nEtes-vous sûr(e) ? ")});

    lecture = lire_resultats(lire_octets(dossier / chemin_utf8(nom)).value_or(""), nom);
    QVERIFY(lecture.illisibles.empty());
    const std::vector<LigneResultat> lignes = exercices(lecture);
    QCOMPARE(lignes.size(), size_t{2});
    const LigneResultat& fini = lignes[0];
    QCOMPARE(fini.eleve, std::string("Zoé Essai"));
    QCOMPARE(fini.issue, Issue::reussi);
    QCOMPARE(fini.exercice, 1u);
    QCOMPARE(fini.taille_serie, 0u);  // random exercises follow the list
    QCOMPARE(fini.source, 1);
    QCOMPARE(fini.destination, 2);
    QCOMPARE(fini.erreurs[rang(EtapeExercice::adresses_source)], 2u);
    std::uint64_t routeur1 = 0;
    for (auto e = rang(EtapeExercice::r1_application); e <= rang(EtapeExercice::r1_total_mac); ++e)
      routeur1 += fini.erreurs[e];
    QVERIFY(routeur1 >= 1);
    QCOMPARE(fini.total, std::uint64_t{2} + routeur1);
    QCOMPARE(fini.total, std::uint64_t{essai.global.cumul_erreurs});
    QCOMPARE(fini.duree_secondes, std::uint64_t{95});
    QCOMPARE(fini.corrige_affiche, false);
    QCOMPARE(fini.entrainement, false);  // evaluation: no explications=1
    // Local time with its offset, as 2026-03-02T14:05:09+01:00.
    const QDateTime quand =
        QDateTime::fromString(QString::fromStdString(fini.horodatage), Qt::ISODate);
    QVERIFY2(quand.isValid() && fini.horodatage.size() == 25 && fini.horodatage[22] == ':',
             fini.horodatage.c_str());
    QVERIFY(qAbs(quand.secsTo(QDateTime::currentDateTime())) < 600);
    const LigneResultat& abandon = lignes[1];
    QCOMPARE(abandon.issue, Issue::abandonne);
    QCOMPARE(abandon.exercice, 2u);
    QCOMPARE(abandon.total, std::uint64_t{0});

    // The teacher's window shows them.
    DialoguesEnregistres dialogues;
    FenetreResultats fenetre(dialogues, dossier);
    // A window to screen readers, named by its caption.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&fenetre);
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Résultats de la classe"));
    auto* eleves = fenetre.findChild<QTableWidget*>(QStringLiteral("eleves"));
    QCOMPARE(eleves->rowCount(), 1);
    const int finis = colonne(eleves, QStringLiteral("Finis"));
    const int nb_erreurs = colonne(eleves, QStringLiteral("Erreurs"));
    const int derniere = colonne(eleves, QStringLiteral("Dernière activité"));
    QCOMPARE(eleves->item(0, 0)->text(), QStringLiteral("Zoé Essai"));
    QCOMPARE(eleves->item(0, 1)->text(), EnregistrementResultats::nom_du_poste());
    QCOMPARE(eleves->item(0, finis)->text(), QStringLiteral("1"));
    QCOMPARE(eleves->item(0, colonne(eleves, QStringLiteral("Abandonnés")))->text(),
             QStringLiteral("1"));
    QCOMPARE(eleves->item(0, nb_erreurs)->text(), QString::number(fini.total));
    QCOMPARE(eleves->item(0, colonne(eleves, QStringLiteral("En entraînement")))->text(),
             QStringLiteral("non"));
    // Shown short, as « 17/12 18:12 ».
    const QString courte = eleves->item(0, derniere)->text();
    QVERIFY2(courte.size() == 11 && courte.startsWith(quand.toString(QStringLiteral("dd/MM "))) &&
                 courte[8] == u':',
             qPrintable(courte));
    // Heard cell by cell with the column's name, the date readable.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(eleves);
    QAccessibleTableInterface* cases = table->tableInterface();
    QVERIFY(cases != nullptr);
    const QString erreurs = cases->cellAt(0, nb_erreurs)->text(QAccessible::Name);
    QCOMPARE(erreurs, QStringLiteral("Erreurs : ") + QString::number(fini.total));
    const QString date = cases->cellAt(0, derniere)->text(QAccessible::Name);
    QVERIFY2(!date.contains(u'T') || !date.contains(QStringLiteral("+0")), qPrintable(date));
    QVERIFY2(date.contains(QString::number(quand.date().year())), qPrintable(date));
    auto* etapes = fenetre.findChild<QTableWidget*>(QStringLiteral("etapes"));
    QCOMPARE(etapes->item(0, 0)->text(),
             QStringLiteral("Hôte source : adresses (la plus fautive)"));
    QCOMPARE(etapes->item(0, 1)->text(), QStringLiteral("2"));
    QVERIFY(etapes->item(0, 1)->font().bold());
    // Narrowed as on a small or scaled screen, the chart gives way and every
    // step's count stays in view.
    fenetre.show();
    fenetre.findChild<QTabWidget*>(QStringLiteral("pages"))->setCurrentIndex(1);
    fenetre.resize(fenetre.minimumSizeHint().width(), fenetre.height());
    QTRY_VERIFY(etapes->viewport()->width() >= etapes->horizontalHeader()->length());
    // Escape closes it, as « Fermer » does.
    QTest::keyClick(eleves, Qt::Key_Escape);
    QVERIFY(!fenetre.isVisible());
    fenetre.show();

    // « Enregistrer », as HTML then as CSV.
    const QString html = essai.dossier().chemin() + QStringLiteral("/bilan.html");
    const QString csv = essai.dossier().chemin() + QStringLiteral("/bilan.csv");
    dialogues.textes_saisis = {html, csv};
    cliquer(fenetre.findChild<QPushButton*>(QStringLiteral("enregistrer")));
    cliquer(fenetre.findChild<QPushButton*>(QStringLiteral("enregistrer")));
    const std::string page = lire_octets(html.toStdString()).value_or("");
    QVERIFY(page.find("<svg") != std::string::npos);
    QVERIFY(page.find("Zoé Essai") != std::string::npos);
    QVERIFY(lire_octets(csv.toStdString())
                .value_or("")
                .find("\r\nZoé Essai;" + EnregistrementResultats::nom_du_poste().toStdString() +
                      ";1;1;") != std::string::npos);
    QVERIFY(dialogues.boites.empty());
    QVERIFY2(fenetre.findChild<QLabel*>(QStringLiteral("etat"))
                 ->text()
                 .endsWith(QStringLiteral("Enregistré : ") + QDir::toNativeSeparators(csv)),
             qPrintable(fenetre.findChild<QLabel*>(QStringLiteral("etat"))->text()));
  }

  void la_classe_au_travail_vue_en_direct() {
    ApplicationEssai essai(options("classe"));
    const auto dossier = std::filesystem::path(essai.dossier().chemin_std()) / "classe";
    std::filesystem::create_directory(dossier);
    DialoguesEnregistres dialogues;
    FenetreResultats fenetre(dialogues, dossier);
    auto* eleves = fenetre.findChild<QTableWidget*>(QStringLiteral("eleves"));
    const auto cellule = [&](const char* entete) {
      return eleves->item(0, colonne(eleves, QString::fromUtf8(entete)))->text();
    };
    // The exercise starts: the teacher sees it, at the source host.
    Joueur joueur(essai);
    joueur.nouvel_exercice();
    fenetre.actualiser();
    QCOMPARE(eleves->rowCount(), 1);
    QCOMPARE(cellule("État"), QStringLiteral("au travail"));
    QVERIFY2(cellule("Exercice en cours").startsWith(QStringLiteral("1 : ")),
             qPrintable(cellule("Exercice en cours")));
    const QString source = cellule("Station");
    QVERIFY(!source.isEmpty());
    QCOMPARE(cellule("Erreurs en cours"), QStringLiteral("0"));
    QCOMPARE(cellule("Finis"), QStringLiteral("0"));
    // An error counted: seen before the student has answered its message.
    cliquer(essai.application().hote(1)->findChild<QPushButton*>(QStringLiteral("emettre")));
    fenetre.actualiser();
    QCOMPARE(cellule("Erreurs en cours"), QStringLiteral("1"));
    QCOMPARE(cellule("Station"), source);
    // The rest played: the exercise is done, nothing in progress.
    joueur.jouer();
    fenetre.actualiser();
    QCOMPARE(cellule("État"), QString());
    QCOMPARE(cellule("Finis"), QStringLiteral("1"));
    // The stations on the way were each said, in order: the source, the
    // router, then the destination, where the frame waits to be taken.
    std::vector<std::string> stations;
    for (const LigneResultat& l : lire_dossier_resultats(dossier).lignes) {
      if (l.issue == Issue::en_cours && (stations.empty() || stations.back() != l.station))
        stations.push_back(l.station);
    }
    QCOMPARE(stations.size(), size_t{3});
    QCOMPARE(QString::fromStdString(stations[0]), source);
    QCOMPARE(stations[1], std::string("Routeur 1"));
    QVERIFY(QString::fromStdString(stations[2]) != source);
  }

  void selection_seance_postes_et_dossier_injoignable() {
    const DossierTemporaire racine;
    const auto dossier = racine.chemin() / "classe";
    std::filesystem::create_directory(dossier);
    // Noon today on the window's clock: « ten minutes ago » and « yesterday »
    // are the days they say whatever the hour the test runs at.
    const QDateTime maintenant(QDate::currentDate(), QTime(12, 0));
    const auto quand = [&](qint64 secondes) {
      const QDateTime t = maintenant.addSecs(secondes);
      const int decalage = t.offsetFromUtc() / 60;
      return (t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
              QString::asprintf("%c%02d:%02d", decalage < 0 ? '-' : '+', std::abs(decalage) / 60,
                                std::abs(decalage) % 60))
          .toStdString();
    };
    const auto ecrire = [&](const std::string& eleve, const std::string& poste,
                            std::vector<LigneResultat> lignes) {
      std::string contenu;
      for (LigneResultat& l : lignes) {
        l.eleve = eleve;
        l.poste = poste;
        contenu += ligne_csv(l);
      }
      QCOMPARE(ajouter_et_synchroniser(dossier / chemin_utf8(nom_fichier_resultats(eleve, poste)),
                                       debut_fichier_resultats(), contenu),
               std::string());
    };
    const auto fini = [&](qint64 il_y_a, std::uint64_t erreurs) {
      LigneResultat l;
      l.horodatage = quand(-il_y_a);
      l.exercice = 1;
      l.question = "Ping";
      l.erreurs[0] = static_cast<std::uint32_t>(erreurs);
      l.total = erreurs;
      l.version = "1.4.0";
      return l;
    };
    const auto progres = [&](qint64 il_y_a, std::uint32_t erreurs_source) {
      LigneResultat l = fini(il_y_a, erreurs_source);
      l.issue = Issue::en_cours;
      l.station = "Routeur 2";
      return l;
    };
    // Two Léa on two computers; Yanis stuck for ten minutes; 🙂 made six
    // errors at the source; Zoé worked yesterday only.
    ecrire("Léa", "PC-1", {fini(600, 0), fini(300, 2)});
    ecrire("Léa", "PC-2", {fini(200, 1)});
    ecrire("Yanis", "PC-3", {progres(600, 0)});
    ecrire("Émoji 🙂", "PC-4", {progres(10, erreurs_etape_bloque + 1)});
    ecrire("Zoé", "PC-5", {fini(86400 + 3600, 0)});
    DialoguesEnregistres dialogues;
    FenetreResultats fenetre(dialogues, dossier);
    fenetre.regler_horloge([maintenant] { return maintenant; });
    auto* eleves = fenetre.findChild<QTableWidget*>(QStringLiteral("eleves"));
    const int etat = colonne(eleves, QStringLiteral("État"));
    const auto rangee = [&](const QString& eleve, const QString& poste) {
      for (int r = 0; r < eleves->rowCount(); ++r) {
        if (eleves->item(r, 0)->text() == eleve && eleves->item(r, 1)->text() == poste) return r;
      }
      return -1;
    };
    // Today by default: Zoé is not there; one row per student and computer.
    QCOMPARE(eleves->rowCount(), 4);
    QCOMPARE(eleves->item(rangee(QStringLiteral("Yanis"), QStringLiteral("PC-3")), etat)->text(),
             QString::fromUtf8(texte_bloque.data(), texte_bloque.size()));
    QCOMPARE(
        eleves->item(rangee(QStringLiteral("Émoji 🙂"), QStringLiteral("PC-4")), etat)->text(),
        QString::fromUtf8(texte_bloque.data(), texte_bloque.size()));
    QCOMPARE(eleves
                 ->item(rangee(QStringLiteral("Léa"), QStringLiteral("PC-1")),
                        colonne(eleves, QStringLiteral("Exercices sans faute")))
                 ->text(),
             QStringLiteral("1"));

    // Léa on PC-1 chosen with the keyboard: her steps and exercises.
    eleves->setFocus();
    eleves->setCurrentCell(rangee(QStringLiteral("Léa"), QStringLiteral("PC-1")), 0);
    auto* exercices = fenetre.findChild<QTableWidget*>(QStringLiteral("exercices"));
    auto* etapes_eleve = fenetre.findChild<QTableWidget*>(QStringLiteral("etapes_eleve"));
    QCOMPARE(exercices->rowCount(), 2);
    QCOMPARE(exercices->item(0, colonne(exercices, QStringLiteral("Erreurs")))->text(),
             QStringLiteral("2"));  // the latest first
    QCOMPARE(exercices->item(0, colonne(exercices, QStringLiteral("Issue")))->text(),
             QStringLiteral("réussi"));
    QCOMPARE(etapes_eleve->item(0, 1)->text(), QStringLiteral("2"));
    QVERIFY(etapes_eleve->item(0, 0)->text().endsWith(QStringLiteral("(la plus fautive)")));
    QVERIFY(fenetre.findChild<QLabel*>(QStringLiteral("titre_detail"))
                ->text()
                .startsWith(QStringLiteral("Léa (PC-1)")));
    // A new student whose name sorts first: the selection stays on Léa.
    ecrire("Aaron", "PC-6", {fini(5, 0)});
    fenetre.actualiser();
    QCOMPARE(eleves->rowCount(), 5);
    QCOMPARE(eleves->item(0, 0)->text(), QStringLiteral("Aaron"));
    QCOMPARE(eleves->currentRow(), rangee(QStringLiteral("Léa"), QStringLiteral("PC-1")));
    QCOMPARE(exercices->rowCount(), 2);
    // A student who now makes too many errors on one step is said at once.
    ecrire("Yanis", "PC-7", {progres(5, erreurs_etape_bloque)});
    fenetre.actualiser();
    QCOMPARE(derniere_annonce(&fenetre), QStringLiteral("Yanis (PC-7) : bloqué ?"));
    QCOMPARE(eleves->rowCount(), 6);
    QCOMPARE(eleves->currentRow(), rangee(QStringLiteral("Léa"), QStringLiteral("PC-1")));
    // Sorted by a column, by its numbers.
    const int erreurs = colonne(eleves, QStringLiteral("Erreurs"));
    eleves->sortByColumn(erreurs, Qt::DescendingOrder);
    QCOMPARE(eleves->item(0, 0)->text(), QStringLiteral("Léa"));
    QCOMPARE(eleves->item(0, erreurs)->text(), QStringLiteral("2"));
    QCOMPARE(eleves->currentRow(), 0);

    // Merged by name: one Léa, both computers.
    auto* par_nom = fenetre.findChild<QCheckBox*>(QStringLiteral("par_nom"));
    par_nom->setFocus();
    QTest::keyClick(par_nom, Qt::Key_Space);
    QCOMPARE(eleves->rowCount(), 4);  // Aaron, Léa, Yanis, 🙂
    QVERIFY(rangee(QStringLiteral("Léa"), QStringLiteral("PC-1, PC-2")) >= 0);
    QVERIFY(rangee(QStringLiteral("Yanis"), QStringLiteral("PC-3, PC-7")) >= 0);
    QCOMPARE(exercices->rowCount(), 3);  // still Léa, all of hers
    // Her exercises sorted by a column, by its numbers, and kept so when
    // the list is filled again.
    const int erreurs_exercice = colonne(exercices, QStringLiteral("Erreurs"));
    const auto erreurs_montrees = [&] {
      QStringList montrees;
      for (int r = 0; r < exercices->rowCount(); ++r)
        montrees << exercices->item(r, erreurs_exercice)->text();
      return montrees;
    };
    QCOMPARE(erreurs_montrees(), (QStringList{"1", "2", "0"}));  // the latest first
    exercices->sortByColumn(erreurs_exercice, Qt::AscendingOrder);
    QCOMPARE(erreurs_montrees(), (QStringList{"0", "1", "2"}));
    QTest::keyClick(par_nom, Qt::Key_Space);
    // Apart again: still a Léa, her exercises still by errors.
    QCOMPARE(eleves->item(eleves->currentRow(), 0)->text(), QStringLiteral("Léa"));
    QStringList encore = erreurs_montrees();
    std::sort(encore.begin(), encore.end());
    QCOMPARE(erreurs_montrees(), encore);
    QVERIFY(!encore.isEmpty());
    exercices->sortByColumn(colonne(exercices, QStringLiteral("Heure")), Qt::DescendingOrder);
    // Every session: Zoé is there too.
    auto* seance = fenetre.findChild<QComboBox*>(QStringLiteral("seance"));
    seance->setCurrentIndex(2);
    QCOMPARE(eleves->rowCount(), 7);
    QVERIFY(rangee(QStringLiteral("Zoé"), QStringLiteral("PC-5")) >= 0);
    // A period: yesterday only.
    seance->setCurrentIndex(1);
    fenetre.findChild<QDateEdit*>(QStringLiteral("du"))->setDate(maintenant.date().addDays(-1));
    fenetre.findChild<QDateEdit*>(QStringLiteral("au"))->setDate(maintenant.date().addDays(-1));
    QCOMPARE(eleves->rowCount(), 1);
    QCOMPARE(fenetre.bilan().nb_lignes, size_t{1});
    seance->setCurrentIndex(0);

    // The folder away for a moment: the figures stay, said to be old.
    std::filesystem::rename(dossier, racine.chemin() / "ailleurs");
    fenetre.actualiser();
    QCOMPARE(eleves->rowCount(), 6);
    auto* etat_dossier = fenetre.findChild<QLabel*>(QStringLiteral("etat"));
    QVERIFY2(etat_dossier->text().contains(QStringLiteral("chiffres anciens")),
             qPrintable(etat_dossier->text()));
    QVERIFY(eleves->accessibleDescription().startsWith(QStringLiteral("Chiffres anciens")));
    std::filesystem::rename(racine.chemin() / "ailleurs", dossier);
    fenetre.actualiser();
    QVERIFY(!etat_dossier->text().contains(QStringLiteral("chiffres anciens")));

    // At scale 2 on a 1280 × 1024 screen (640 × 512 for the window), it
    // fits: its tables scroll rather than grow.
    const QSize minimum = fenetre.minimumSizeHint();
    QVERIFY2(minimum.width() <= 620 && minimum.height() <= 470,
             qPrintable(QStringLiteral("%1 x %2").arg(minimum.width()).arg(minimum.height())));
  }

  // The class's chart, however narrow (a scaled screen), keeps room for its
  // bars: below its smallest width with the labels beside them, each label
  // goes above its bar, and the chart grows taller instead.
  void le_graphique_garde_la_place_de_ses_barres() {
    GraphiqueEtapes graphique(nullptr);
    const int plus_petite = graphique.minimumSizeHint().width();
    const int cote_a_cote = graphique.heightForWidth(graphique.sizeHint().width());
    QVERIFY(!graphique.empile(graphique.sizeHint().width()));
    QVERIFY(graphique.empile(plus_petite));
    QVERIFY(graphique.heightForWidth(plus_petite) > cote_a_cote);
    for (int largeur = plus_petite; largeur <= graphique.sizeHint().width(); ++largeur) {
      QVERIFY2(graphique.longueur_barres(largeur) >= 100, qPrintable(QString::number(largeur)));
    }
  }

  void la_fenetre_suit_le_dossier_pendant_la_classe() {
    ApplicationEssai essai(options("classe"));
    const auto dossier = std::filesystem::path(essai.dossier().chemin_std()) / "classe";
    std::filesystem::create_directory(dossier);
    DialoguesEnregistres dialogues;
    FenetreResultats fenetre(dialogues, dossier);
    auto* eleves = fenetre.findChild<QTableWidget*>(QStringLiteral("eleves"));
    QCOMPARE(eleves->rowCount(), 0);
    jouer_avec_fautes(essai);
    // Seen without anyone asking: the folder is watched, and read again
    // every few seconds anyway.
    QTRY_COMPARE_WITH_TIMEOUT(eleves->rowCount(), 1,
                              (FenetreResultats::periode_secondes + 2) * 1000);
  }

  void dossier_en_panne_puis_de_retour_rien_de_perdu() {
    // The results folder's parent is a regular file: no writing there, even
    // for root.
    ApplicationEssai essai(options("obstacle/classe"));
    const auto racine = std::filesystem::path(essai.dossier().chemin_std());
    essai.dossier().dossier().ecrire("obstacle", "un fichier");
    const auto annonces = [&essai] {
      return memo(essai).filter(QStringLiteral("Résultats non enregistrés")).size();
    };
    QCOMPARE(annonces(), 1);  // told at start-up, before any exercise ends
    // Wider than the memo, the line shows from its first word.
    auto* bloc = essai.principale().findChild<QTextEdit*>(QStringLiteral("Memo"));
    QTRY_VERIFY(bloc->horizontalScrollBar()->maximum() > 0);
    QCOMPARE(bloc->horizontalScrollBar()->value(), bloc->horizontalScrollBar()->minimum());

    jouer_avec_fautes(essai);
    QCOMPARE(annonces(), 1);
    QVERIFY(memo(essai).join('\n').contains(QStringLiteral("obstacle/classe")));
    Joueur joueur(essai);
    joueur.jouer_exercice();
    QCOMPARE(annonces(), 1);  // said once, not at every exercise end

    // « Quitter » during a third exercise names the lines that would be lost.
    joueur.nouvel_exercice();
    essai.dialogues.reponses = {false};
    essai.cliquer_menu("Quitter1");
    QCOMPARE(essai.dialogues.confirmations.size(), 1);
    QVERIFY(essai.dialogues.confirmations[0].startsWith(
        QStringLiteral("3 ligne(s) de résultats n'ont pas pu être écrites dans ")));
    QVERIFY(essai.dialogues.confirmations[0].endsWith(QStringLiteral("Etes-vous sûr(e) ? ")));
    QVERIFY(essai.principale().isVisible());

    const auto reserve = EnregistrementResultats::dossier_reserve();
    std::filesystem::remove_all(reserve);
#ifdef Q_OS_UNIX
    // The session ends (SIGTERM) in the middle of that exercise: its
    // « abandonné » line is made, through the real signal and event loop,
    // and goes with the others when the folder is back. What cannot be
    // written is kept in the reserve of the student's account, for the
    // next start.
    int fin = 0;
    essai.principale().resultats()->fin_de_session().remplacer_fin([&fin](int s) { fin = s; });
    ::raise(SIGTERM);
    QTRY_COMPARE(fin, SIGTERM);
    QVERIFY(!essai.principale().resultats()->exercice_en_cours());
    QCOMPARE(essai.principale().resultats()->file().en_attente(), size_t{3});
    QVERIFY(!std::filesystem::is_empty(reserve));
#else
    essai.principale().resultats()->fin_exercice(Issue::abandonne);
#endif

    // The folder is there again: everything goes, in order, once.
    std::filesystem::remove(racine / "obstacle");
    std::filesystem::create_directories(racine / "obstacle" / "classe");
    essai.cliquer_menu("Quitter1");
    // The session's end recorded that exercise already: nothing is in
    // progress, so nothing is named before the question.
    QCOMPARE(essai.dialogues.confirmations.last(), QStringLiteral("Etes-vous sûr(e) ? "));
    const LectureResultats lecture = lire_dossier_resultats(racine / "obstacle" / "classe");
    QVERIFY(lecture.illisibles.empty());
    QCOMPARE(lecture.lignes.size(), size_t{3});
    for (std::uint32_t i = 0; i < 3; ++i) QCOMPARE(lecture.lignes[i].exercice, i + 1);
    QCOMPARE(lecture.lignes[2].issue, Issue::abandonne);
    QVERIFY(memo(essai).join('\n').contains(QStringLiteral("Résultats de nouveau enregistrés")));
    // The reserve, emptied at a next start, does not write them twice.
    QVERIFY(!vider_la_reserve(reserve, ajouter_et_synchroniser));
    QCOMPARE(lire_dossier_resultats(racine / "obstacle" / "classe").lignes.size(), size_t{3});
    QVERIFY(!std::filesystem::exists(reserve) || std::filesystem::is_empty(reserve));
  }

  void quitter_dossier_injoignable_sans_ligne_en_attente() {
    // The folder went away during the first exercise: no line waits yet,
    // but that exercise's « abandonné » line cannot be written, and the
    // confirmation says so.
    ApplicationEssai essai(options("classe"));
    const auto dossier = std::filesystem::path(essai.dossier().chemin_std()) / "classe";
    std::filesystem::create_directory(dossier);
    Joueur joueur(essai);
    joueur.nouvel_exercice();
    std::filesystem::remove_all(dossier);
    essai.dialogues.reponses = {false};
    essai.cliquer_menu("Quitter1");
    QCOMPARE(essai.dialogues.confirmations.size(), 1);
    QVERIFY2(essai.dialogues.confirmations[0].startsWith(
                 QStringLiteral("1 ligne(s) de résultats n'ont pas pu être écrites dans ")),
             qPrintable(essai.dialogues.confirmations[0]));
    QVERIFY(essai.dialogues.confirmations[0].contains(
        QStringLiteral("gardées sur ce poste et écrites au prochain démarrage")));
    // Quitting all the same: the line is kept on this computer, and the
    // next start that reaches the folder writes it.
    const auto reserve = EnregistrementResultats::dossier_reserve();
    std::filesystem::remove_all(reserve);
    essai.dialogues.reponses = {true};
    essai.cliquer_menu("Quitter1");
    QVERIFY(!std::filesystem::is_empty(reserve));
    std::filesystem::create_directory(dossier);
    QVERIFY(vider_la_reserve(reserve, ajouter_et_synchroniser));
    const LectureResultats lecture = lire_dossier_resultats(dossier);
    QCOMPARE(lecture.lignes.size(), size_t{1});
    QCOMPARE(lecture.lignes[0].issue, Issue::abandonne);
  }

#ifdef Q_OS_UNIX
  void signaux_rendus_quand_plus_rien_ne_les_lit() {
    // While the program writes results, the end of the session is its to
    // handle; then, the signals end the process as usual again.
    const auto action = [](int signal) {
      struct sigaction actuelle {};
      ::sigaction(signal, nullptr, &actuelle);
      return actuelle.sa_handler;
    };
    {
      ApplicationEssai essai(options("classe"));
      QVERIFY(action(SIGTERM) != SIG_DFL);
      QVERIFY(action(SIGHUP) != SIG_DFL);
    }
    QVERIFY(action(SIGTERM) == SIG_DFL);
    QVERIFY(action(SIGHUP) == SIG_DFL);
  }
#endif

  void sans_cle_resultats_rien_ne_change() {
    ApplicationEssai::Options o;
    o.exercices = QByteArray("1 2 P\r\n");
    ApplicationEssai essai(o);
    QVERIFY(essai.principale().resultats() == nullptr);
    QVERIFY(essai.dialogues.questions_texte.isEmpty());
  }

  void nom_refuse_ou_annule_le_nom_de_connexion() {
    qputenv("USER", "eleve_connexion");
    for (const std::optional<QString>& saisi :
         {std::optional<QString>(), std::optional<QString>(QStringLiteral("   ")),
          std::optional<QString>(QStringLiteral("a\tb"))}) {
      auto o = options("classe");
      o.textes_saisis = {saisi};
      ApplicationEssai essai(o);
      QVERIFY(essai.principale().resultats() != nullptr);
      QCOMPARE(essai.principale().resultats()->eleve(), QStringLiteral("eleve_connexion"));
      // A refused name is asked again, with the reason (then cancelled
      // here); an empty or cancelled one is not.
      const bool refuse = saisi && saisi->contains('\t');
      QCOMPARE(essai.dialogues.questions_texte.size(), refuse ? 2 : 1);
      if (refuse) {
        QVERIFY2(essai.dialogues.questions_texte[1].contains(
                     QStringLiteral("Ce nom ne peut pas servir")) &&
                     essai.dialogues.questions_texte[1].contains(QStringLiteral("eleve_connexion")),
                 qPrintable(essai.dialogues.questions_texte[1]));
      }
      QVERIFY(essai.dialogues.boites.empty());
    }
    // Typed again, well: that name, shown in the main window and heard.
    auto o = options("classe");
    o.textes_saisis = {QStringLiteral("=1+1\x01"), QStringLiteral("Élise 🙂")};
    ApplicationEssai essai(o);
    QCOMPARE(essai.principale().resultats()->eleve(), QStringLiteral("Élise 🙂"));
    auto* nom = essai.principale().findChild<QLabel*>(QStringLiteral("nom_resultats"));
    QVERIFY(nom != nullptr);
    QVERIFY2(
        nom->text().startsWith(QStringLiteral("Résultats notés au nom de Élise 🙂 (poste ")),
        qPrintable(nom->text()));
    QCOMPARE(nom->accessibleName(), nom->text());
  }

  void sans_variable_d_environnement_le_nom_du_compte() {
    const QByteArray user = qgetenv("USER"), username = qgetenv("USERNAME"),
                     logname = qgetenv("LOGNAME");
    qunsetenv("USER");
    qunsetenv("USERNAME");
    qunsetenv("LOGNAME");
    const QString nom = EnregistrementResultats::nom_de_connexion();
    const std::string compte = nom_du_compte();
    qputenv("USER", user);
    qputenv("USERNAME", username);
    qputenv("LOGNAME", logname);
    // An account the system cannot name (a container's bare uid): « inconnu ».
    QCOMPARE(nom, compte.empty() ? QStringLiteral("inconnu") : QString::fromStdString(compte));
  }
};

}  // namespace

QV_ESSAI_FENETRES(TestResultats)
#include "test_resultats.moc"
