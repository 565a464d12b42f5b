// The program keeps its word whatever happens: a fault that escapes a
// handler abandons the exercise with one message and the program goes on;
// message boxes show outside text as written.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "support/application_essai.h"
#include "support/boite_essai.h"
#include "support/essais_fenetres.h"
#include "support/joueur.h"
#include "ui/garde.h"
#include "ui/hosts/fenetre_hote.h"
#include "ui/main/fenetre_principale.h"
#include "ui/routers/fenetre_routeur.h"

namespace {

// The windows visible besides the main window.
QList<QWidget*> stations_visibles(ApplicationEssai& essai) {
  QList<QWidget*> visibles;
  for (QWidget* fenetre : essai.application().fenetres()) {
    if (fenetre != &essai.principale() && fenetre->isVisible()) visibles << fenetre;
  }
  return visibles;
}

ApplicationGardee& garde() {
  auto* application = dynamic_cast<ApplicationGardee*>(QCoreApplication::instance());
  if (application == nullptr) qFatal("the test runs under ApplicationGardee");
  return *application;
}

}  // namespace

class TestRobustesse : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { garde().garder(nullptr, {}); }

  // A fault thrown by a handler of Routeur 1 once it has received the frame:
  // one box, the exercise abandoned, the stations back to waiting and
  // hidden, `Nouveau` enabled; the next exercise then plays to its end.
  void une_faute_abandonne_l_exercice_et_le_programme_continue() {
    ApplicationEssai::Options options;
    options.reglages = QByteArray("[parametres]\r\nquestions=questions\r\n");
    options.exercices = QByteArray("1 4 P\r\n1 4 P\r\nFIN\r\n");
    ApplicationEssai essai(options);
    garde().garder(&essai.dialogues, [&essai] { essai.application().abandonner_exercice(); });
    Joueur joueur(essai);
    joueur.nouvel_exercice();
    joueur.lire_exercice();
    joueur.emettre_source();
    joueur.ouvrir_routeur(1);
    FenetreRouteur* routeur = essai.application().routeur(1);
    QVERIFY(routeur->isVisible());
    // The fault comes from a handler that the event loop runs once the
    // frame is received. (Qt's widget code is built without exception
    // tables: a fault thrown through it skips the destructors of its own
    // frames, which the leak checker of the sanitized run would report.)
    QObject gestionnaire;
    QObject::connect(
        routeur->bouton_recu(), &QPushButton::clicked, &gestionnaire,
        [] { throw std::logic_error("panne d'essai"); }, Qt::QueuedConnection);
    Joueur::cliquer(routeur->bouton_recu());
    QObject::disconnect(routeur->bouton_recu(), nullptr, &gestionnaire, nullptr);

    QCOMPARE(essai.dialogues.textes(), QStringList{ApplicationGardee::message_faute});
    QCOMPARE(essai.dialogues.boites[0].genre, Dialogues::Genre::erreur);
    QVERIFY(essai.menu("Nouveau")->isEnabled());
    QVERIFY(stations_visibles(essai).isEmpty());
    QVERIFY(routeur->zone_trame()->isHidden());
    QVERIFY(!routeur->bouton_recu()->isHidden());
    for (int station = 1; station <= nb_stations; ++station) {
      QVERIFY(!essai.global.trame_attendue[station]);
    }
    QCOMPARE(essai.global.cumul_erreurs, std::uint16_t{0});

    // The program goes on: the second exercise of the list plays through
    // both routers to its end, and the series ends as usual.
    essai.dialogues.oublier();
    joueur.jouer_exercice();
    QVERIFY(essai.dialogues.textes().isEmpty());
    QCOMPARE(essai.global.cumul_erreurs, std::uint16_t{0});
    QCOMPARE(essai.global.exercice_courant, std::uint8_t{2});
    QVERIFY(!essai.menu("Nouveau")->isEnabled());  // the list is used up
  }

  // A fault before the guard knows where to show it is only written.
  void une_faute_sans_ecran_n_arrete_rien() {
    ApplicationEssai essai;
    bool passe = false;
    QTimer::singleShot(0, [] { throw std::runtime_error("panne"); });
    QTimer::singleShot(0, [&passe] { passe = true; });
    QTRY_VERIFY(passe);
    QVERIFY(essai.dialogues.boites.empty());
    QVERIFY(essai.menu("Nouveau")->isEnabled());
  }

  // Settings whose MAC values run to megabytes: each keeps its first 254
  // characters, and a whole exercise plays through both routers' windows
  // without a fault.
  void des_adresses_mac_de_plusieurs_megaoctets() {
    QByteArray reglages = "[parametres]\r\nquestions=questions\r\n[adresses MAC]\r\n";
    const char* cles[] = {"Machine1",        "Machine2",        "Machine3",
                          "Machine4",        "Routeur1_gauche", "Routeur1_droite",
                          "Routeur2_gauche", "Routeur2_droite"};
    for (int k = 0; k < 8; ++k) {
      reglages += QByteArray(cles[k]) + "=" + QByteArray(3 * 1024 * 1024, char('A' + k)) + "\r\n";
    }
    ApplicationEssai::Options options;
    options.reglages = reglages;
    options.exercices = QByteArray("1 4 P\r\nFIN\r\n");
    ApplicationEssai essai(options);
    QVERIFY(essai.application().demarree());
    QCOMPARE(essai.global.table_mac[8], std::string(254, 'H'));
    Joueur joueur(essai);
    joueur.jouer_exercice();
    QCOMPARE(joueur.routeurs(), (QList<int>{1, 2}));
    QVERIFY(essai.dialogues.textes().isEmpty());
    QCOMPARE(essai.global.cumul_erreurs, std::uint16_t{0});
    QVERIFY(!essai.menu("Nouveau")->isEnabled());  // the one exercise is done
  }

  // A folder name from the settings that looks like markup: the start-up
  // message holds it as written, and the program's box shows it so.
  void les_boites_montrent_le_texte_tel_quel() {
    ApplicationEssai::Options options;
    options.reglages = QByteArray("[parametres]\r\nquestions=<b>x</b>\r\n");
    ApplicationEssai essai(options);
    QCOMPARE(
        essai.dialogues.textes(),
        QStringList{QStringLiteral("Le fichier <b>x</b>\\routexos.qv \r\n n'est pas accessible")});
    const QString texte = essai.dialogues.textes().at(0);

    DialoguesQt dialogues;
    for (auto genre : {Dialogues::Genre::erreur, Dialogues::Genre::avertissement}) {
      const BoiteVue vue = lire_boite([&] { dialogues.message(genre, texte); }, QMessageBox::Ok);
      QVERIFY(vue.vue);
      QCOMPARE(vue.texte, texte);
      QCOMPARE(vue.format, Qt::PlainText);
    }
    bool oui = true;
    const BoiteVue vue = lire_boite([&] { oui = dialogues.confirmer(texte); }, QMessageBox::No);
    QVERIFY(vue.vue);
    QCOMPARE(vue.texte, texte);
    QCOMPARE(vue.format, Qt::PlainText);
    QVERIFY(!oui);
  }
};

namespace {

// Under the program's own guarded application, as the program runs.
int lancer(int argc, char** argv) {
  ApplicationGardee application(argc, argv);
  TestRobustesse test;
  return QTest::qExec(&test, argc, argv);
}

const bool essai_inscrit = inscrire_essai(__FILE__, lancer);

}  // namespace

#include "test_robustesse.moc"
