// The four host windows through real input: creation, activation, the
// copies into the address grid, emission and reception.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "model/generation.h"
#include "model/passage.h"
#include "model/stations.h"
#include "support/coups_du_corrige.h"
#include "support/essais_fenetres.h"
#include "support/gestes.h"
#include "support/hotes_essai.h"
#include "ui/grille.h"
#include "ui/main/fenetre_principale.h"
#include "ui/texte.h"

namespace {

// These two refusal texts are compared with essai.dialogues.textes(), the texts of the message
// boxes shown so far.
const QString refus_adresse = QStringLiteral("Au moins une adresse est incorrecte");
const QString refus_reception = QStringLiteral("Il n'est pas destinataire d'une trame !");

// Whether `lignes` (the n entries as shown) is the cache in its stored
// order, rotated and possibly reversed.
bool rotation_du_cache(const QStringList& lignes, const QStringList& cache) {
  // Every starting index is tried in both directions. The double modulo keeps the index in 0..n-1
  // when sens is -1: with n = 3, debut = 0 and i = 1, it gives ((-1 % 3) + 3) % 3 = 2.
  const qsizetype n = cache.size();
  // A list of another length never matches. When both lists are empty the loop does not run, so
  // the function returns false.
  if (lignes.size() != n) return false;
  for (qsizetype debut = 0; debut < n; ++debut) {
    for (const int sens : {1, -1}) {
      bool pareil = true;
      for (qsizetype i = 0; i < n && pareil; ++i) {
        pareil = lignes[i] == cache[((debut + sens * i) % n + n) % n];
      }
      if (pareil) return true;
    }
  }
  return false;
}

}  // namespace

class TestHotes : public QObject {
  Q_OBJECT

 private slots:
  // There is one row per host window: its title, its Label2 and success texts, whether its console
  // is enabled at creation, and whether it has tabs. Only host 1's success text ends with ".    ",
  // and only the server's Label2 says "à copier".
  void chaque_fenetre_suit_sa_ligne_de_la_table_data() {
    QTest::addColumn<int>("h");
    QTest::addColumn<QString>("legende");
    QTest::addColumn<QString>("texte_label2");
    QTest::addColumn<QString>("reussite");
    QTest::addColumn<bool>("console_active");  // at creation
    QTest::addColumn<bool>("onglets");         // Console and Inetcfg tabs in place of "Réseau"
    const QString selection = QStringLiteral(
        "Compléter  ( click sur la case réceptrice puis Double Click sur l'adresse sélectionnée "
        ") ");
    const QString termine =
        QStringLiteral("Vous avez réussi cet exercice.  Tranfert         TERMINE");
    QTest::newRow("hote 1") << 1 << QStringLiteral("Host N° 1") << selection
                            << termine + QStringLiteral(".    ") << false << false;
    QTest::newRow("hote 2") << 2 << QStringLiteral("Host N° 2") << selection << termine << false
                            << false;
    QTest::newRow("serveur") << 3 << QStringLiteral("Serveur ")
                             << QStringLiteral(
                                    "Compléter  ( click sur la case réceptrice puis Double Click "
                                    "sur l'adresse à copier ) ")
                             << termine << true << true;
    QTest::newRow("hote 4") << 4 << QStringLiteral("Host N° 4") << selection << termine << false
                            << false;
  }

  void chaque_fenetre_suit_sa_ligne_de_la_table() {
    QFETCH(int, h);
    QFETCH(QString, legende);
    QFETCH(QString, texte_label2);
    QFETCH(QString, reussite);
    QFETCH(bool, console_active);
    QFETCH(bool, onglets);
    EssaiHotes essai;
    FenetreHote& fenetre = essai.hote(h);
    QCOMPARE(fenetre.objectName(), QStringLiteral("f_host%1").arg(h));
    QCOMPARE(fenetre.windowTitle(), legende);
    // The windows are built hidden; showing one is left to activation or to an exercise.
    QVERIFY(fenetre.isHidden());
    QVERIFY(!(fenetre.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(essai.cache(h)->objectName(), QStringLiteral("g_mac%1").arg(h));
    QCOMPARE(qobject_cast<QLabel*>(essai.controle(h, "Label1"))->text(),
             QStringLiteral("Adresses résolues   en cache"));
    QCOMPARE(qobject_cast<QLabel*>(essai.controle(h, "Label2"))->text(), texte_label2);
    QCOMPARE(qobject_cast<QLabel*>(essai.controle(h, "Label_reussite"))->text(), reussite);

    // Headers, and the states at creation.
    QCOMPARE(essai.cache(h)->texte(0, 0), QStringLiteral("MAC"));
    QCOMPARE(essai.cache(h)->texte(1, 0), QStringLiteral("IP"));
    GrilleChaines* adresses = essai.adresses(h);
    const QStringList entetes{adresses->texte(0, 0), adresses->texte(1, 0), adresses->texte(2, 0),
                              adresses->texte(0, 1), adresses->texte(0, 2)};
    QCOMPARE(entetes,
             (QStringList{"ADRESSES", "Destination", "Source", "Couche réseau", "Couche MAC"}));
    // The address grid has header row 0 and header column 0, so its current cell starts at (1,1).
    QCOMPARE(adresses->colonne_courante(), 1);
    QCOMPARE(adresses->ligne_courante(), 1);
    // The cache is disabled until an exercise starts; commencer enables it on the source host.
    QVERIFY(!essai.cache(h)->isEnabled());
    QCOMPARE(essai.console(h)->isEnabled(), console_active);
    QVERIFY(essai.console(h)->toPlainText().isEmpty());
    QVERIFY(adresses->isEnabled());
    QVERIFY(essai.controle(h, "Panel_emission")->isHidden());
    QVERIFY(essai.controle(h, "Panel_reception")->isHidden());
    QVERIFY(!essai.bouton(h, "b_reception")->isHidden());
    QVERIFY(!essai.bouton(h, "b_reception")->isEnabled());
    QCOMPARE(essai.bouton(h, "b_reception")->text(), QStringLiteral("Réception"));
    QCOMPARE(essai.bouton(h, "emettre")->text(), QStringLiteral("Emettre"));
    QVERIFY(essai.bouton(h, "emettre")->isEnabled());

    // The network button, or the server's tabs.
    const auto* reseau = fenetre.findChild<QToolButton*>(QStringLiteral("b_reseau"));
    const auto* barre = fenetre.findChild<QTabBar*>(QStringLiteral("TabControl1"));
    // Exactly one of the two exists: the tab bar on the server and the b_reseau button on the
    // other hosts.
    QCOMPARE(barre != nullptr, onglets);
    QCOMPARE(reseau == nullptr, onglets);
    if (barre != nullptr) {
      QCOMPARE(barre->count(), 2);
      QCOMPARE(barre->tabText(0), QStringLiteral("Console"));
      QCOMPARE(barre->tabText(1), QStringLiteral("Inetcfg"));
      QCOMPARE(barre->currentIndex(), 0);
      // Tab 0 is current, so the Inetcfg page is hidden, though it stays enabled.
      QVERIFY(essai.inetcfg()->isHidden());
      QVERIFY(essai.inetcfg()->isEnabled());
    }
    if (reseau != nullptr) {
      QCOMPARE(reseau->text(), QStringLiteral("Réseau"));
      QVERIFY(!reseau->icon().isNull());
      QVERIFY(reseau->isEnabled());
    }

    // Every control a student reads or uses says what it is.
    for (const char* nom :
         {"Memo", "adresses", "emettre", "Panel_emission", "Panel_reception", "b_reception"}) {
      // The control's name is the failure message, so a failure names the control that lacks an
      // accessible name.
      QVERIFY2(!essai.controle(h, nom)->accessibleName().isEmpty(), nom);
    }
    QVERIFY(!essai.cache(h)->accessibleName().isEmpty());
  }

  void le_cache_change_d_ordre_a_chaque_activation_data() {
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("entrees");
    QTest::addColumn<int>("ordres_possibles");
    // Each rotation can be read either way, which gives 2 × entries orders: 4 entries give 8 and 3
    // give 6. With 2 entries, reading backwards gives the same two orders, so there are only 2.
    QTest::newRow("hote 1") << 1 << 2 << 2;  // its two entries, either way round
    QTest::newRow("hote 2") << 2 << 4 << 8;
    QTest::newRow("serveur") << 3 << 4 << 8;
    QTest::newRow("hote 4") << 4 << 3 << 6;
  }

  void le_cache_change_d_ordre_a_chaque_activation() {
    QFETCH(int, h);
    QFETCH(int, entrees);
    QFETCH(int, ordres_possibles);
    EssaiHotes essai;
    QStringList cache;
    // The expected entries are the non-empty rows 1 to 7 of the ARP cache, each written as
    // "mac|ip", the same form lignes_cache gives; a blank row reads "|".
    for (int ligne = 1; ligne <= 7; ++ligne) {
      const EntreeArp& entree = essai.g.caches_arp[h][ligne];
      if (!entree.mac.empty()) cache << vers_qt(entree.mac) + u'|' + vers_qt(entree.ip);
    }
    QCOMPARE(cache.size(), entrees);

    FenetreHote& fenetre = essai.hote(h);
    QSet<QString> vus;
    // Activation alternates between a real show and a synthetic WindowActivate event, so both
    // paths must reorder. Each one must make a new draw from the test's random source, which the
    // rise in tirages shows.
    for (int fois = 0; fois < 150; ++fois) {
      const int avant = essai.aleatoire.tirages;
      if (fois % 2 == 0) {
        fenetre.show();
      } else {
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(&fenetre, &activation);
      }
      QVERIFY(essai.aleatoire.tirages > avant);
      const QStringList lignes = essai.lignes_cache(h);
      // The first n lines must be the cache rotated or reversed, and every remaining line up to
      // the fourth must be blank.
      QVERIFY2(rotation_du_cache(lignes.mid(0, cache.size()), cache), qPrintable(lignes.join(' ')));
      for (qsizetype ligne = cache.size(); ligne < 4; ++ligne)
        QCOMPARE(lignes[ligne], QStringLiteral("|"));
      vus.insert(lignes.join(u' '));
      if (fois % 2 == 0) fenetre.hide();
    }
    // Every distinct order seen has passed the rotation check, so this count means that every
    // possible order showed up over the 150 activations.
    QCOMPARE(vus.size(), ordres_possibles);
    // Before any exercise no question shows and the cache stays disabled.
    QVERIFY(essai.console(h)->toPlainText().isEmpty());
    QVERIFY(!essai.cache(h)->isEnabled());
  }

  void la_question_va_a_la_premiere_fenetre_activee() {
    EssaiHotes essai;
    // Host 1 is the source and host 4 the destination, so the question goes to host 1's window.
    essai.commencer(1, 4, 3);
    FenetreHote& source = essai.hote(1);
    QVERIFY(source.isVisible());
    QCOMPARE(source.windowModality(), Qt::ApplicationModal);
    QCOMPARE(source.windowTitle(), vers_qt(legende_hote(essai.g, 1)));
    QCOMPARE(essai.console(1)->toPlainText(), QStringLiteral("  Ping   010.105.074.144"));
    QVERIFY(essai.cache(1)->isEnabled());
    QVERIFY(essai.console(1)->isEnabled());
    QVERIFY(essai.adresses(1)->isEnabled());
    QVERIFY(essai.controle(1, "Panel_emission")->isVisible());
    QVERIFY(essai.bouton(1, "b_reception")->isHidden());
    // The flag is cleared once the question has been shown, which is why host 4, opened next, gets
    // no question.
    QVERIFY(!essai.g.question_a_afficher);
    // Another host opened afterwards shows no question.
    source.hide();
    essai.hote(4).show();
    QVERIFY(essai.console(4)->toPlainText().isEmpty());
    QVERIFY(!essai.cache(4)->isEnabled());
    QVERIFY(!essai.bouton(4, "b_reception")->isHidden());
    // On a host that is not the source, the reception button is visible and enabled and the
    // emission panel stays hidden.
    QVERIFY(essai.bouton(4, "b_reception")->isEnabled());
    QVERIFY(essai.controle(4, "Panel_emission")->isHidden());
    QCOMPARE(essai.hote(4).windowTitle(), vers_qt(legende_hote(essai.g, 4)));

    // The next exercise empties the consoles and the grids and hides the
    // windows, the server's excepted.
    essai.hote(3).show();
    // The server was shown before this new exercise started, and it is the one window that stays
    // visible afterwards.
    essai.commencer(2, 3, 1);
    QVERIFY(essai.hote(1).isHidden());
    QVERIFY(essai.hote(4).isHidden());
    QVERIFY(essai.hote(3).isVisible());
    QVERIFY(essai.console(1)->toPlainText().isEmpty());
    QVERIFY(essai.controle(1, "Panel_emission")->isHidden());
    QVERIFY(!essai.bouton(1, "b_reception")->isHidden());
    // Host 2 is the new source, so its console holds the new question text.
    QCOMPARE(essai.console(2)->toPlainText(), vers_qt(essai.g.texte_question));
  }

  // Each host window opens where the main window's diagram stays in view,
  // whole on the screen; shown again, it stays where it was.
  void chaque_fenetre_laisse_le_schema_en_vue() {
    EssaiHotes essai;
    FenetrePrincipale& principale = essai.programme.principale();
    principale.show();
    // The window must be exposed before schema_a_l_ecran gives real screen coordinates; the width
    // check keeps the overlap test meaningful.
    QVERIFY(QTest::qWaitForWindowExposed(&principale));
    const QRect schema = principale.schema_a_l_ecran();
    QVERIFY(schema.width() > 400);
    for (int h = 1; h <= nb_hotes; ++h) {
      FenetreHote& fenetre = essai.hote(h);
      fenetre.show();
      QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
      const QRect place = fenetre.frameGeometry();
      // The host's frame must not overlap the diagram and must lie wholly inside the screen's
      // available area.
      QVERIFY2(!place.intersects(schema), qPrintable(QStringLiteral("Host %1").arg(h)));
      QVERIFY(fenetre.screen()->availableGeometry().contains(place));
      // The window is moved by (3,2), then hidden and shown again. Finding it at the moved
      // position shows that placement happens only the first time.
      fenetre.move(place.topLeft() + QPoint(3, 2));
      fenetre.hide();
      fenetre.show();
      QCOMPARE(fenetre.frameGeometry().topLeft(), place.topLeft() + QPoint(3, 2));
      fenetre.hide();
    }
  }

  void les_copies_vont_dans_la_case_courante() {
    EssaiHotes essai;
    essai.commencer(1, 4, 3);
    GrilleChaines* adresses = essai.adresses(1);
    GrilleChaines* cache = essai.cache(1);
    ConsoleHote* console = essai.console(1);

    // A double click on the address in "  Ping   010.105.074.144" copies it
    // bare, into (1,1) as nothing was clicked yet; wherever it falls.
    for (const int colonne : {9, 14, 23}) {
      // The model cell is emptied before each double click, so each pass checks a fresh copy.
      essai.g.adresses[1].vider();
      gestes::double_cliquer(console, 0, colonne);
      QCOMPARE(adresses->texte(1, 1), QStringLiteral("010.105.074.144"));
      QCOMPARE(essai.g.adresses[1].cellule(1, 1), std::string("010.105.074.144"));
    }
    QCOMPARE(console->textCursor().selectedText(), QStringLiteral("010.105.074.144"));
    // On the command word, the word alone; on a blank, nothing.
    gestes::double_cliquer(console, 0, 3);
    QCOMPARE(adresses->texte(1, 1), QStringLiteral("Ping"));
    gestes::double_cliquer(console, 0, 7);
    QCOMPARE(adresses->texte(1, 1), QStringLiteral("Ping"));

    // A click chooses the target; a double click in the cache copies the
    // cell it lands on, replacing what the target held.
    gestes::cliquer(adresses, 2, 2);
    gestes::double_cliquer(cache, 1, 2);
    QCOMPARE(adresses->texte(2, 2), cache->texte(1, 2));
    gestes::double_cliquer(cache, 0, 1);
    QCOMPARE(adresses->texte(2, 2), cache->texte(0, 1));
    QCOMPARE(vers_qt(essai.g.adresses[1].cellule(2, 2)), cache->texte(0, 1));
    // On the header row the cache's current cell stays: the same copy.
    gestes::cliquer(adresses, 1, 2);
    // Row 0 of the cache is its header, so its current cell stays at (0,1) and that same value is
    // copied into the new target (1,2).
    gestes::double_cliquer(cache, 1, 0);
    QCOMPARE(adresses->texte(1, 2), cache->texte(0, 1));
    // A click on a header of the target leaves its current cell.
    gestes::cliquer(adresses, 0, 1);
    gestes::double_cliquer(console, 0, 12);
    QCOMPARE(adresses->texte(1, 2), QStringLiteral("010.105.074.144"));
    QCOMPARE(adresses->texte(1, 1), QStringLiteral("Ping"));
  }

  void le_serveur_montre_sa_configuration() {
    EssaiHotes essai;
    FenetreHote& serveur = essai.hote(3);
    // With the server as the source, the Inetcfg page lists its configuration, built from the
    // server's IP and the mask of network 2.
    essai.commencer(3, 1, 5);
    QVERIFY(serveur.isVisible());
    ConsoleHote* inetcfg = essai.inetcfg();
    const QStringList lignes = inetcfg->toPlainText().split(u'\n');
    const QString ip = vers_qt(essai.g.table_ip[3]);
    QCOMPARE(
        lignes,
        (QStringList{"Load TcpIp forward=no", "Load 3c905.lan slot=1 frame=ethernet_ii name=LanIP",
                     "Bind Ip to LanIP addr= " + ip + " mask= " + vers_qt(essai.g.masque_reseau[2]),
                     "Load 3c905.lan slot=1 frame=ethernet_802.2 name=LanIPX",
                     "Bind Ip to LanIPX net= FACE1"}));

    auto* onglets = serveur.findChild<QTabBar*>(QStringLiteral("TabControl1"));
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
    QVERIFY(inetcfg->isVisible());
    QVERIFY(essai.console(3)->isHidden());
    gestes::cliquer(essai.adresses(3), 2, 1);
    gestes::double_cliquer(inetcfg, 2, static_cast<int>(lignes[2].indexOf(ip)) + 4);
    QCOMPARE(essai.adresses(3)->texte(2, 1), ip);
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(0).center());
    QVERIFY(inetcfg->isHidden());
    QVERIFY(essai.console(3)->isVisible());
  }

  void emission_data() {
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("destination");
    // Station whose addresses the student puts in each cell; 0 leaves the
    // cell empty.
    QTest::addColumn<int>("ip_destination");
    QTest::addColumn<int>("mac_premier");
    QTest::addColumn<int>("ip_source");
    QTest::addColumn<int>("mac_source");
    // premier_saut is the station that should expect the frame, and reseau is the one segment
    // expected on the diagram. A premier_saut of 0 means Emettre must refuse the addresses.
    QTest::addColumn<int>("premier_saut");  // 0: refused
    QTest::addColumn<int>("reseau");
    QTest::newRow("cases vides") << 1 << 4 << 0 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("source et destination echangees") << 1 << 4 << 1 << 5 << 4 << 1 << 0 << 0;
    QTest::newRow("hote 1 par Routeur 1 gauche") << 1 << 4 << 4 << 5 << 1 << 1 << 5 << 1;
    QTest::newRow("hote 2 vers 4 par sa passerelle") << 2 << 4 << 4 << 6 << 2 << 2 << 0 << 0;
    QTest::newRow("hote 2 vers 4 par Routeur 2 gauche") << 2 << 4 << 4 << 7 << 2 << 2 << 7 << 2;
    QTest::newRow("hote 2 vers le serveur en direct") << 2 << 3 << 3 << 3 << 2 << 2 << 3 << 2;
    QTest::newRow("serveur vers hote 2 en direct") << 3 << 2 << 2 << 2 << 3 << 3 << 2 << 2;
    QTest::newRow("hote 4 par Routeur 2 droite") << 4 << 1 << 1 << 8 << 4 << 4 << 8 << 3;
  }

  void emission() {
    QFETCH(int, source);
    QFETCH(int, destination);
    QFETCH(int, ip_destination);
    QFETCH(int, mac_premier);
    QFETCH(int, ip_source);
    QFETCH(int, mac_source);
    QFETCH(int, premier_saut);
    QFETCH(int, reseau);
    EssaiHotes essai;
    essai.commencer(source, destination, 3);
    const Global& g = essai.g;
    const struct {
      int colonne, ligne, station;
      bool mac;
    } cases[] = {{1, 1, ip_destination, false},
                 {1, 2, mac_premier, true},
                 {2, 1, ip_source, false},
                 {2, 2, mac_source, true}};
    for (const auto& c : cases) {
      // A station of 0 leaves that cell empty; each filled cell must reach the host's model as
      // well as its grid.
      if (c.station == 0) continue;
      const std::string& valeur = c.mac ? g.table_mac[c.station] : g.table_ip[c.station];
      essai.remplir(source, c.colonne, c.ligne, vers_qt(valeur));
      QCOMPARE(vers_qt(g.adresses[source].cellule(c.colonne, c.ligne)), vers_qt(valeur));
    }

    FenetreHote& fenetre = essai.hote(source);
    gestes::cliquer(essai.bouton(source, "emettre"));
    // On a refusal there is exactly one message box and one error counted. The window stays open
    // with Emettre still usable, nothing is drawn, and no station waits for a frame.
    if (premier_saut == 0) {
      QCOMPARE(essai.dialogues.textes(), QStringList{refus_adresse});
      QCOMPARE(g.cumul_erreurs, 1);
      QVERIFY(fenetre.isVisible());
      QVERIFY(essai.bouton(source, "emettre")->isEnabled());
      QVERIFY(essai.ecran.segments.empty());
      for (int station = 1; station <= nb_stations; ++station) QVERIFY(!g.trame_attendue[station]);
      return;
    }
    // On acceptance there is no message box, only the first hop waits for the frame, exactly one
    // segment is drawn, and the source's window closes with every input control disabled.
    QVERIFY(essai.dialogues.boites.empty());
    QVERIFY(g.trame_attendue[premier_saut]);
    QCOMPARE(essai.ecran.segments, std::vector<int>{reseau});
    QVERIFY(fenetre.isHidden());
    QVERIFY(!essai.bouton(source, "emettre")->isEnabled());
    QVERIFY(!essai.adresses(source)->isEnabled());
    QVERIFY(!essai.cache(source)->isEnabled());
    QVERIFY(!essai.console(source)->isEnabled());
    // The panel keeps the accepted addresses.
    QVERIFY(!essai.controle(source, "Panel_emission")->isHidden());
    // The emission panel keeps cell (1,2), the first hop's MAC address.
    QCOMPARE(essai.adresses(source)->texte(1, 2), vers_qt(g.table_mac[premier_saut]));
    if (source == 3) {
      // The configuration file stays readable, but the sent grid takes no
      // more copies.
      essai.dialogues.montrer_modal(&fenetre);
      auto* onglets = fenetre.findChild<QTabBar*>(QStringLiteral("TabControl1"));
      QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
      QVERIFY(essai.inetcfg()->isEnabled());
      gestes::double_cliquer(essai.inetcfg(), 0, 2);
      QCOMPARE(vers_qt(g.adresses[source].cellule(1, 1)), vers_qt(g.table_ip[destination]));
    }
  }

  void reception() {
    EssaiHotes essai;
    essai.commencer(2, 3, 7);
    // What the server showed each time the main window's `Nouveau` changed:
    // enabled by the reception, then disabled by the end-of-series test (the
    // exercise is the last of the series).
    QStringList vu;
    QAction* nouveau = essai.programme.menu("Nouveau");
    // Each change of the Nouveau action records its state together with the server's panel and
    // button, in the order the changes happen.
    QObject::connect(nouveau, &QAction::changed, nouveau, [&] {
      vu << QStringLiteral("Nouveau=%1 panneau=%2 bouton=%3")
                .arg(nouveau->isEnabled())
                .arg(!essai.controle(3, "Panel_reception")->isHidden())
                .arg(!essai.bouton(3, "b_reception")->isHidden());
    });
    QCOMPARE(essai.bouton(3, "b_reception")->isEnabled(), true);
    FenetreHote& serveur = essai.hote(3);
    // Host 2 is hidden so that the server is the only modal window for the first reception
    // attempt.
    essai.hote(2).hide();
    essai.dialogues.montrer_modal(&serveur);

    // Before the frame: refused, counted, nothing else.
    gestes::cliquer(essai.bouton(3, "b_reception"));
    QCOMPARE(essai.dialogues.textes(), QStringList{refus_reception});
    // The refused reception counts one error, shows no panel and leaves Nouveau untouched.
    QCOMPARE(essai.g.cumul_erreurs, 1);
    QVERIFY(essai.controle(3, "Panel_reception")->isHidden());
    QVERIFY(vu.isEmpty());

    // Host 2 sends straight to the server.
    serveur.hide();
    const Global& g = essai.g;
    essai.dialogues.montrer_modal(&essai.hote(2));
    // The four cells are filled with the server's and host 2's own addresses, a direct send with
    // no router between them.
    essai.remplir(2, 1, 1, vers_qt(g.table_ip[3]));
    essai.remplir(2, 1, 2, vers_qt(g.table_mac[3]));
    essai.remplir(2, 2, 1, vers_qt(g.table_ip[2]));
    essai.remplir(2, 2, 2, vers_qt(g.table_mac[2]));
    gestes::cliquer(essai.bouton(2, "emettre"));
    QVERIFY(essai.hote(2).isHidden());
    // Host 4 is not the destination.
    essai.dialogues.montrer_modal(&essai.hote(4));
    gestes::cliquer(essai.bouton(4, "b_reception"));
    // Host 4 is not the destination, so it gets the same refusal, and the error count reaches 2.
    QCOMPARE(essai.dialogues.textes(), (QStringList{refus_reception, refus_reception}));
    essai.hote(4).hide();

    essai.dialogues.montrer_modal(&serveur);
    const QSize taille_avant = serveur.size();
    gestes::cliquer(essai.bouton(3, "b_reception"));
    // The accepted reception adds no message box and no error, which is why cumul_erreurs is still
    // 2 afterwards.
    QCOMPARE(essai.dialogues.textes().size(), 2);
    // The window keeps its size, and the success sentence shows whole on
    // one line.
    QCOMPARE(serveur.size(), taille_avant);
    const auto* reussite = serveur.findChild<QLabel*>(QStringLiteral("Label_reussite"));
    QVERIFY(reussite->isVisible());
    // The success label must be at least as wide as its text and shorter than two lines of its
    // font.
    QVERIFY(reussite->width() >= reussite->fontMetrics().horizontalAdvance(reussite->text()));
    QVERIFY(reussite->height() < 2 * reussite->fontMetrics().height());
    QCOMPARE(g.cumul_erreurs, 2);
    QVERIFY(essai.controle(3, "Panel_reception")->isVisible());
    QVERIFY(essai.bouton(3, "b_reception")->isHidden());
    // `Nouveau` comes back before the end-of-series test runs.
    QCOMPARE(vu, (QStringList{"Nouveau=1 panneau=1 bouton=1", "Nouveau=0 panneau=1 bouton=0"}));
    QVERIFY(essai.programme.principale()
                .findChild<QLabel*>(QStringLiteral("Resoudre"))
                ->text()
                .startsWith(QStringLiteral("TOUS LES EXERCICES ONT ETE TRAITES en ")));
    // The server is still marked as expecting a frame after the reception.
    QVERIFY(g.trame_attendue[3]);

    // The next exercise hides the panel and brings the button back.
    essai.commencer(1, 2, 3);
    QVERIFY(essai.controle(3, "Panel_reception")->isHidden());
    QVERIFY(!essai.bouton(3, "b_reception")->isHidden());
  }

  void un_texte_copie_hors_grille_est_garde_tel_quel() {
    // A MAC address of any form, as the settings give it, goes through the
    // copy and the check unchanged (accents and all).
    EssaiHotes essai(
        QByteArray("[adresses MAC]\r\nMachine1=Pr\xE9"
                   "fixe-01\r\n"));
    essai.commencer(1, 2, 3);
    const QString mac = QStringLiteral("Préfixe-01");
    essai.remplir(1, 2, 2, mac);
    QCOMPARE(essai.adresses(1)->texte(2, 2), mac);
    QCOMPARE(essai.g.adresses[1].cellule(2, 2), essai.g.table_mac[1]);
  }

  // Pictures of the four host windows (idle, emitting with the cells
  // filled, after the reception), of the server's configuration tab and of
  // each page of the TCP/IP dialog, taken only when QV_CAPTURES names the
  // folder to write them to (scripts/captures_hotes.sh, which runs this at
  // 100 % and at 200 %: the names end in the scale).
  void captures_des_fenetres() {
    const QString dossier = qEnvironmentVariable("QV_CAPTURES");
    // Without the variable the test is skipped, so normal runs write no files.
    if (dossier.isEmpty()) QSKIP("QV_CAPTURES ne nomme aucun dossier");
    const auto capturer = [&dossier](QWidget& fenetre, const QString& nom) {
      // Five short waits let the window paint before it is grabbed.
      for (int i = 0; i < 5; ++i) QTest::qWait(20);
      // The scale is written as a percentage, so a device pixel ratio of 2.0 puts 200 at the end
      // of the file name.
      const int echelle = qRound(fenetre.devicePixelRatioF() * 100);
      QVERIFY(fenetre.grab().save(QStringLiteral("%1/%2_%3.png").arg(dossier, nom).arg(echelle)));
    };
    // Both tables are indexed by host number, with index 0 unused. Host h sends to destinations[h]
    // (host 1 to host 4), and sources_vers[h] is a host that sends to h (host 4 receives from host
    // 1).
    const int destinations[] = {0, 4, 1, 4, 2};
    const int sources_vers[] = {0, 2, 1, 1, 1};  // an exercise toward each host
    for (int h = 1; h <= 4; ++h) {
      EssaiHotes essai;
      FenetreHote& fenetre = essai.hote(h);
      fenetre.move(20, 20);
      fenetre.show();
      capturer(fenetre, QStringLiteral("hote%1_repos").arg(h));
      fenetre.hide();

      essai.commencer(h, destinations[h], 3);
      const Global& g = essai.g;
      // The cells are filled with the corrected values for this host's emission, so Emettre
      // accepts them, as the empty dialog list afterwards confirms.
      for (const ValeurCorrigee& v :
           etape_du_corrige(g, EtapeCorrigee::Genre::emission, h).valeurs) {
        essai.remplir(h, v.colonne, v.ligne, vers_qt(v.valeur));
      }
      capturer(fenetre, QStringLiteral("hote%1_emission").arg(h));
      // Only a host whose profile has an Inetcfg file gets the extra picture of that tab; tab 0 is
      // then selected again before Emettre.
      if (profil_hote(h).fichier_inetcfg) {
        auto* onglets = fenetre.findChild<QTabBar*>(QStringLiteral("TabControl1"));
        QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
        capturer(fenetre, QStringLiteral("hote3_inetcfg"));
        QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(0).center());
      }
      gestes::cliquer(essai.bouton(h, "emettre"));
      QCOMPARE(essai.dialogues.textes(), QStringList());

      // Then an exercise toward this host, its frame arrived.
      const int source = sources_vers[h];
      essai.commencer(source, h, 5);
      essai.hote(source).hide();
      // The waiting frame is set directly, so the reception succeeds without an emission in this
      // exercise.
      essai.g.trame_attendue[h] = true;
      essai.dialogues.montrer_modal(&fenetre);
      gestes::cliquer(essai.bouton(h, "b_reception"));
      capturer(fenetre, QStringLiteral("hote%1_reception").arg(h));
      QCOMPARE(essai.dialogues.textes(), QStringList());
      fenetre.hide();

      // The dialog's pages, from the host that shows every field.
      if (profil_hote(h).seconde_passerelle) {
        fenetre.show();
        gestes::cliquer(fenetre.findChild<QToolButton*>(QStringLiteral("b_reseau")));
        essai.dialogue_tcpip->move(20, 20);
        auto* onglet = essai.dialogue_tcpip->findChild<QTabBar*>(QStringLiteral("onglet"));
        for (int page = 0; page < onglet->count(); ++page) {
          QTest::mouseClick(onglet, Qt::LeftButton, {}, onglet->tabRect(page).center());
          capturer(*essai.dialogue_tcpip, QStringLiteral("ip95_page%1").arg(page));
        }
        essai.dialogue_tcpip->reject();
      }
    }
  }
};

QV_ESSAI_FENETRES(TestHotes)
#include "test_hotes.moc"
