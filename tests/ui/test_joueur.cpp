// Whole exercises played through the real windows of the program by the
// player (support/joueur.h): the twelve paths without a mistake and with a
// mistake at each station, series read from an exercise file, and other
// address classes, as the student sees them.
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <array>

#include "support/application_essai.h"
#include "support/essais_fenetres.h"
#include "support/gestes.h"
#include "support/joueur.h"
#include "ui/dialogs/dialogue_tcpip.h"
#include "ui/grille.h"
#include "ui/hosts/fenetre_hote.h"
#include "ui/main/fenetre_principale.h"
#include "ui/main/schema_widget.h"
#include "ui/routers/fenetre_routeur.h"
#include "ui/texte.h"

namespace {

// The error label's text while the count is zero: a number is appended only once a mistake is
// counted, as the mistaken run compares sans_erreur followed by the count. Each of these strings
// must match the windows and boxes character for character, accents and spacing included.
const QString sans_erreur = QStringLiteral("Cumul erreurs = ");
const QString trop_tot = QStringLiteral("Il n'est pas destinataire d'une trame !");
const QString adresse_fausse = QStringLiteral("Au moins une adresse est incorrecte");
const QString duree_de_vie = QStringLiteral("Mettre à jour la durée de vie au niveau réseau");
const QString une_erreur_reseau = QStringLiteral("1 erreur(s) au niveau réseau");
// Prefix of the "Resoudre" label once the last exercise of a series is done, followed by the
// elapsed time as hh:mm:ss; e.g. three five-minute exercises give this prefix then 00:15:00.
const QString fin_de_serie = QStringLiteral("TOUS LES EXERCICES ONT ETE TRAITES en ");

// Options for an ApplicationEssai: the exercise file's bytes and the settings file's bytes, the
// settings defaulting to an empty array; only the address-class test passes settings of its own.
ApplicationEssai::Options options(const QByteArray& exercices,
                                  const QByteArray& reglages = QByteArray()) {
  ApplicationEssai::Options o;
  o.reglages = reglages;
  o.exercices = exercices;
  return o;
}

QString texte(ApplicationEssai& essai, const char* nom) {
  // Looks the label up by object name among the main window's children; qFatal ends the whole run
  // when no label has that name, so a renamed label is never read as an empty text.
  auto* label = essai.principale().findChild<QLabel*>(QString::fromLatin1(nom));
  if (label == nullptr) qFatal("no label %s", nom);
  return label->text();
}

// The colour of each network line on the diagram as the main window shows
// it, read along y = 82 of the picture: "rouge", "noir", or "mêlé" when the
// line is partly drawn.
QStringList couleurs_reseaux(ApplicationEssai& essai) {
  // The picture comes from what the widget paints, so each sample point is offset by
  // zone->origine() to land on the drawn diagram wherever the widget places it.
  auto* zone = essai.principale().findChild<ZoneSchema*>(QStringLiteral("Image"));
  const QImage affichee = zone->grab().toImage();
  const QPoint origine = zone->origine();
  // Three sample x positions per network, in the order networks 1, 2, 3; each triple reaches from
  // near one end of that network's line to near the other.
  const int points[3][3] = {{6, 45, 86}, {122, 200, 296}, {326, 380, 434}};
  QStringList couleurs;
  for (const auto& ligne : points) {
    int rouges = 0;
    int noirs = 0;
    for (const int x : ligne) {
      const QColor c = affichee.pixelColor(origine + QPoint(x, 82));
      if (c == QColor(255, 0, 0)) ++rouges;
      if (c == QColor(0, 0, 0)) ++noirs;
    }
    // A network is "rouge" or "noir" only when all three samples agree exactly; e.g. two red
    // samples and one black, or any sample of another colour, gives "mêlé".
    couleurs << (rouges == 3  ? QStringLiteral("rouge")
                 : noirs == 3 ? QStringLiteral("noir")
                              : QStringLiteral("mêlé"));
  }
  return couleurs;
}

// The three networks, red from the source's network to the destination's.
QStringList rouges_entre(int source, int destination) {
  // The network of each host, as the diagram draws it.
  const auto reseau = [](int hote) { return std::array{0, 1, 2, 2, 3}.at(hote); };
  // Each network from the lower host network to the higher, ends included, is red. E.g. host 1 to
  // host 4 spans networks 1 to 3, so all three are red; hosts 2 and 3 both sit on network 2,
  // giving noir, rouge, noir. A host number outside 0..4 makes at() throw std::out_of_range.
  const int bas = std::min(reseau(source), reseau(destination));
  const int haut = std::max(reseau(source), reseau(destination));
  QStringList couleurs;
  for (int n = 1; n <= 3; ++n) {
    couleurs << (n >= bas && n <= haut ? QStringLiteral("rouge") : QStringLiteral("noir"));
  }
  return couleurs;
}

// The destination's window shows the success panel in place of its button.
bool succes_montre(ApplicationEssai& essai, int hote) {
  // All three must hold at once: the destination's window is shown, its reception panel is
  // visible, and its reception button is hidden. Both children are looked up by name and must
  // exist in every host window.
  FenetreHote* fenetre = essai.application().hote(hote);
  return fenetre->isVisible() &&
         fenetre->findChild<QWidget*>(QStringLiteral("Panel_reception"))->isVisible() &&
         !fenetre->findChild<QWidget*>(QStringLiteral("b_reception"))->isVisible();
}

// Rows shared by the two path tests: all twelve ordered pairs of distinct hosts 1..4, the question
// written after them in the exercise line, and the routers the frame crosses in crossing order.
// E.g. 4 to 1 crosses router 2 then router 1, while 2 to 3 and 3 to 2 stay on network 2 and cross
// none.
void lignes_des_chemins() {
  QTest::addColumn<int>("source");
  QTest::addColumn<int>("destination");
  QTest::addColumn<QByteArray>("question");
  QTest::addColumn<QList<int>>("routeurs");
  struct Chemin {
    int s, d;
    const char* question;
    QList<int> routeurs;
  };
  const Chemin chemins[] = {
      {1, 2, "D", {1}}, {1, 3, "p", {1}},    {1, 4, "T", {1, 2}}, {2, 1, "w", {1}},
      {2, 3, "W", {}},  {2, 4, "d", {2}},    {3, 1, "P", {1}},    {3, 2, "t", {}},
      {3, 4, "W", {2}}, {4, 1, "D", {2, 1}}, {4, 2, "p", {2}},    {4, 3, "T", {2}},
  };
  for (const Chemin& c : chemins) {
    // Each row is named like "1 vers 4", so a failing row names its path.
    QTest::addRow("%d vers %d", c.s, c.d) << c.s << c.d << QByteArray(c.question) << c.routeurs;
  }
}

// One line of an exercise file, with fields separated by spaces and ended by CRLF; e.g. (1, 4,
// "T") gives "1 4 T\r\n". No FIN line is added, so random exercises follow the listed one.
QByteArray ligne_exercice(int source, int destination, const QByteArray& question) {
  return QByteArray::number(source) + ' ' + QByteArray::number(destination) + ' ' + question +
         "\r\n";
}

// A cell of a grid, by (column, row).
QString cellule(GrilleChaines* grille, int colonne, int ligne) {
  // GrilleChaines::texte takes the column first, then the row.
  return grille->texte(colonne, ligne);
}

// The rows of a grid below its header, each "cell|cell|...".
QStringList lignes(GrilleChaines* grille) {
  QStringList resultat;
  // Starts after the fixed header rows. Each row becomes a single string such as "mac|ip", so a
  // whole row can be compared at once or found with contains().
  for (int ligne = grille->lignes_fixes(); ligne < grille->rowCount(); ++ligne) {
    QStringList cellules;
    for (int colonne = 0; colonne < grille->columnCount(); ++colonne) {
      cellules << cellule(grille, colonne, ligne);
    }
    resultat << cellules.join(u'|');
  }
  return resultat;
}

}  // namespace

// Each test builds its own ApplicationEssai and Joueur; no two tests share an application.
class TestJoueur : public QObject {
  Q_OBJECT

 private slots:
  // The C locale is made the default before any test, so the texts the program formats, such as
  // the elapsed time, do not depend on the machine's locale; a US locale would give "1:02:03 AM"
  // instead of "01:02:03".
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  void chaque_chemin_sans_faute_data() { lignes_des_chemins(); }

  // Plays the single listed exercise of each row without a mistake, then checks what the student
  // sees: the path the player read, no box of any kind, an error label with no count, the networks
  // red between source and destination, and the destination's success panel.
  void chaque_chemin_sans_faute() {
    QFETCH(int, source);
    QFETCH(int, destination);
    QFETCH(QByteArray, question);
    QFETCH(QList<int>, routeurs);
    ApplicationEssai essai(options(ligne_exercice(source, destination, question)));
    Joueur joueur(essai);

    // An exception leaving the player fails just this row, with its message, instead of ending the
    // run.
    QVERIFY_THROWS_NO_EXCEPTION(joueur.jouer_exercice());
    QCOMPARE(joueur.source(), source);
    QCOMPARE(joueur.destination(), destination);
    QCOMPARE(joueur.routeurs(), routeurs);
    QCOMPARE(essai.dialogues.textes(), QStringList());
    QCOMPARE(texte(essai, "label_erreurs"), sans_erreur);
    QCOMPARE(couleurs_reseaux(essai), rouges_entre(source, destination));
    QVERIFY(succes_montre(essai, destination));
    QVERIFY(essai.menu("Nouveau")->isEnabled());  // random exercises follow

    // The next exercise starts from a black diagram.
    joueur.nouvel_exercice();
    QCOMPARE(couleurs_reseaux(essai), QStringList(3, QStringLiteral("noir")));
  }

  void chaque_chemin_avec_une_faute_par_station_data() { lignes_des_chemins(); }

  // The same twelve paths with three mistakes asked of the player: a wrong host address, the
  // time-to-live left unchanged at each router, and a reception tried before the frame arrives.
  // Every box is recorded with its kind.
  void chaque_chemin_avec_une_faute_par_station() {
    QFETCH(int, source);
    QFETCH(int, destination);
    QFETCH(QByteArray, question);
    QFETCH(QList<int>, routeurs);
    ApplicationEssai essai(options(ligne_exercice(source, destination, question)));
    auto* label = essai.principale().findChild<QLabel*>(QStringLiteral("label_erreurs"));
    // The observer runs as each box is recorded, so a box's vu holds the label's text at the
    // moment the box appeared.
    essai.dialogues.observateur = [label] { return label->text(); };
    Joueur joueur(essai);

    // Each flag asks the player for one kind of mistake, made wherever that kind can occur on the
    // path.
    QVERIFY_THROWS_NO_EXCEPTION(joueur.jouer_exercice(
        {.adresse_hote = true, .duree_de_vie_oubliee = true, .reception_trop_tot = true}));

    // In the order of the play: the early reception comes before the
    // source's emission on a direct path, before the last router otherwise.
    QStringList attendus;
    if (routeurs.isEmpty()) attendus << trop_tot;
    attendus << adresse_fausse;
    // E.g. 1 to 4 (routers 1, 2) expects the address mistake, then router 1's two reports, then
    // the early reception, then router 2's two reports. 2 to 3 (no router) expects the early
    // reception, then the address mistake.
    for (qsizetype i = 0; i < routeurs.size(); ++i) {
      if (i == routeurs.size() - 1) attendus << trop_tot;
      attendus << duree_de_vie << une_erreur_reseau;
    }
    QCOMPARE(essai.dialogues.textes(), attendus);
    // The address mistake and the early reception count once each, and each router crossed adds
    // one. E.g. 1 to 4 counts 4, so the label reads "Cumul erreurs = 4" and the global count
    // agrees, although each router shows two boxes.
    const int erreurs = 2 + static_cast<int>(routeurs.size());
    QCOMPARE(label->text(), sans_erreur + QString::number(erreurs));
    QCOMPARE(static_cast<int>(essai.global.cumul_erreurs), erreurs);

    // The counted mistakes are warnings; a router's report is an error box.
    for (const auto& boite : essai.dialogues.boites) {
      // A box's kind is told from its text: a router's two reports must be error boxes and every
      // other box a warning. Below, with no router the address mistake is the second box, seen
      // with the count already at 2; otherwise it is the first box, seen at 1.
      const bool routeur = boite.texte == duree_de_vie || boite.texte == une_erreur_reseau;
      QCOMPARE(boite.genre, routeur ? Dialogues::Genre::erreur : Dialogues::Genre::avertissement);
    }
    // A host's mistake is on the label before its box shows.
    QCOMPARE(essai.dialogues.boites[routeurs.isEmpty() ? 1 : 0].vu,
             sans_erreur + QString::number(routeurs.isEmpty() ? 2 : 1));

    QCOMPARE(couleurs_reseaux(essai), rouges_entre(source, destination));
    QVERIFY(succes_montre(essai, destination));
  }

  // Three listed exercises, then FIN. The counter shows "k /3", the clock moves five minutes per
  // exercise, and only the third exercise ends the series.
  void serie_de_trois_exercices_puis_fin() {
    ApplicationEssai essai(options("1 4 P\r\n2 3 W\r\n4 1 D\r\nFIN\r\n"));
    Joueur joueur(essai);
    const QList<QPair<int, int>> attendus{{1, 4}, {2, 3}, {4, 1}};
    for (int k = 1; k <= 3; ++k) {
      joueur.nouvel_exercice();
      QCOMPARE(texte(essai, "Num_exo"), QStringLiteral("Exercice N°   %1 /3").arg(k));
      // horloge.jours counts in days, so 5 / 1440 of a day is five minutes; three exercises make
      // the 00:15:00 expected at the end.
      essai.horloge.jours += 5.0 / (24 * 60);  // five minutes per exercise
      QVERIFY_THROWS_NO_EXCEPTION(joueur.jouer());
      QCOMPARE(qMakePair(joueur.source(), joueur.destination()), attendus[k - 1]);
      QVERIFY(succes_montre(essai, joueur.destination()));
      // Nouveau is enabled again after each of the first two exercises and stays disabled after
      // the last.
      QCOMPARE(essai.menu("Nouveau")->isEnabled(), k < 3);
      // The end text may appear only once the third exercise is done.
      QVERIFY(!texte(essai, "Resoudre").startsWith(fin_de_serie) || k == 3);
    }
    QCOMPARE(texte(essai, "Resoudre"), fin_de_serie + QStringLiteral("00:15:00"));
    QCOMPARE(essai.dialogues.textes(), QStringList());

    // Nouveau stays disabled for good.
    joueur.nouvel_exercice();
    QVERIFY(!essai.menu("Nouveau")->isEnabled());
    // The extra nouvel_exercice is ignored: the counter stays at 3, the number label is unchanged,
    // and no host window opens.
    QCOMPARE(essai.global.compteur_exercices, 3u);
    QCOMPARE(texte(essai, "Num_exo"), QStringLiteral("Exercice N°   3 /3"));
    for (int h = 1; h <= 4; ++h) QVERIFY(!essai.application().hote(h)->isVisible());
  }

  // Two listed exercises with no FIN. The counter shows no total, the two listed paths are played
  // first, and after them the program draws random paths and never ends the series.
  void serie_sans_fin_continue_au_hasard() {
    ApplicationEssai essai(options("3 1 T\r\n4 2 W\r\n"));
    Joueur joueur(essai);
    QSet<QPair<int, int>> joues;
    for (int k = 1; k <= 10; ++k) {
      joueur.nouvel_exercice();
      QCOMPARE(texte(essai, "Num_exo"), QStringLiteral("Exercice N°   %1").arg(k));
      QVERIFY_THROWS_NO_EXCEPTION(joueur.jouer());
      // A random exercise never has the same host as both source and destination.
      QVERIFY(joueur.source() != joueur.destination());
      if (k == 1) QCOMPARE(qMakePair(joueur.source(), joueur.destination()), qMakePair(3, 1));
      if (k == 2) QCOMPARE(qMakePair(joueur.source(), joueur.destination()), qMakePair(4, 2));
      joues.insert(qMakePair(joueur.source(), joueur.destination()));
      QCOMPARE(couleurs_reseaux(essai), rouges_entre(joueur.source(), joueur.destination()));
      QVERIFY(succes_montre(essai, joueur.destination()));
      QVERIFY(essai.menu("Nouveau")->isEnabled());
    }
    // Ten exercises, two fixed and eight random, must give more than two distinct paths, so a draw
    // that repeated one path every time would fail here.
    QVERIFY(joues.size() > 2);  // the random ones are not all the same
    QCOMPARE(essai.dialogues.textes(), QStringList());
    QCOMPARE(texte(essai, "label_erreurs"), sans_erreur);
    QVERIFY(!texte(essai, "Resoudre").startsWith(fin_de_serie));
  }

  // Without an exercise file there is a single random exercise, numbered "1 /1"; its reception
  // ends the series and disables Nouveau.
  void sans_fichier_d_exercices_un_seul_exercice() {
    ApplicationEssai essai;  // the settings name no exercise folder
    Joueur joueur(essai);
    joueur.nouvel_exercice();
    QCOMPARE(texte(essai, "Num_exo"), QStringLiteral("Exercice N°   1 /1"));
    QVERIFY_THROWS_NO_EXCEPTION(joueur.jouer());
    QVERIFY(joueur.source() != joueur.destination());
    QVERIFY(succes_montre(essai, joueur.destination()));
    QVERIFY(texte(essai, "Resoudre").startsWith(fin_de_serie));
    QVERIFY(!essai.menu("Nouveau")->isEnabled());
    QCOMPARE(essai.dialogues.textes(), QStringList());
  }

  // Each row gives the class of each of the three networks and, for those classes, the addresses
  // of stations 1..8 and of the DNS station, each network's mask, and each network's address.
  // Stations 5 and 6 are Routeur 1's left and right interfaces, and 7 and 8 are Routeur 2's, as
  // the gateway and router checks below use them.
  void autres_classes_d_adresses_data() {
    QTest::addColumn<QByteArray>("classes");
    // Stations 1..8, then the DNS station of network 3.
    QTest::addColumn<QStringList>("ip");
    QTest::addColumn<QStringList>("masques");
    QTest::addColumn<QStringList>("reseaux");
    QTest::newRow("toutes B") << QByteArray("B B B")
                              << QStringList{"172.018.204.111", "172.020.150.122",
                                             "172.020.127.033", "172.031.074.144",
                                             "172.018.251.205", "172.020.121.206",
                                             "172.020.111.207", "172.031.147.208",
                                             "172.031.147.026"}
                              << QStringList(3, "255.255.000.000")
                              << QStringList{"172.018.000.000", "172.020.000.000",
                                             "172.031.000.000"};
    QTest::newRow("A, A, C") << QByteArray("A A C")
                             << QStringList{"192.168.101.111", "192.168.200.122", "192.168.200.033",
                                            "192.168.133.144", "192.168.101.205", "192.168.200.206",
                                            "192.168.200.207", "192.168.133.208", "192.168.133.026"}
                             << QStringList(3, "255.255.255.000")
                             << QStringList{"192.168.101.000", "192.168.200.000",
                                            "192.168.133.000"};
  }

  void autres_classes_d_adresses() {
    QFETCH(QByteArray, classes);
    QFETCH(QStringList, ip);
    QFETCH(QStringList, masques);
    QFETCH(QStringList, reseaux);
    // The three letters become classe_reseau1..3 in a [parametres] section of the settings text;
    // e.g. "A A C" gives classe_reseau1=A, classe_reseau2=A and classe_reseau3=C.
    const QList<QByteArray> c = classes.split(' ');
    const QByteArray reglages = "[parametres]\r\nclasse_reseau1=" + c[0] +
                                "\r\nclasse_reseau2=" + c[1] + "\r\nclasse_reseau3=" + c[2] +
                                "\r\nquestions=questions\r\n";
    // Three listed paths, then FIN: 1 to 4 and 4 to 1 cross both routers, while 2 to 3 stays on
    // network 2.
    ApplicationEssai essai(options("1 4 P\r\n4 1 W\r\n2 3 D\r\nFIN\r\n", reglages));
    Joueur joueur(essai);
    const Global& g = essai.global;
    // A station's MAC as the program's table holds it, indexed by station number, converted to Qt
    // text.
    const auto mac = [&g](int station) { return vers_qt(g.table_mac[station]); };

    // Before any exercise, as the student looks around. Host 1's cache:
    // itself and Routeur 1 gauche, in either order.
    joueur.ouvrir_hote(1);
    auto* cache1 = essai.application().hote(1)->findChild<GrilleChaines*>("g_mac1");
    // Only the first two rows are compared, and both sides are sorted, since the cache's order is
    // not fixed.
    QStringList vues = lignes(cache1).mid(0, 2);
    vues.sort();
    QStringList attendues{mac(1) + '|' + ip[0], mac(5) + '|' + ip[4]};
    attendues.sort();
    QCOMPARE(vues, attendues);
    // Its TCP/IP properties.
    Joueur::cliquer(essai.application().hote(1)->findChild<QToolButton*>("b_reseau"));
    DialogueTcpip* dialogue = essai.application().dialogue_tcpip();
    QVERIFY(dialogue->isVisible());
    const auto champ = [dialogue](const char* nom) {
      return dialogue->findChild<QLineEdit*>(QString::fromLatin1(nom))->text();
    };
    QCOMPARE(champ("saisie_IP"), ip[0]);
    QCOMPARE(champ("saisie_masque"), masques[0]);
    QCOMPARE(champ("saisie_passerelle"), ip[4]);
    QCOMPARE(champ("saisie_dns"), ip[2]);
    // Cancel hides the dialog; the stations are closed before the next window is opened.
    Joueur::cliquer(dialogue->findChild<QPushButton*>("b_annuler"));
    QVERIFY(!dialogue->isVisible());
    joueur.fermer_stations();

    // Host 4's cache holds the DNS station of network 3.
    joueur.ouvrir_hote(4);
    auto* cache4 = essai.application().hote(4)->findChild<GrilleChaines*>("g_mac4");
    // The DNS line carries a fixed MAC written here, not one taken from table_mac, together with
    // the DNS station's address for these classes.
    QVERIFY(lignes(cache4).contains(QStringLiteral("00-35-8A-06-33-EE|") + ip[8]));
    QVERIFY(lignes(cache4).contains(mac(4) + '|' + ip[3]));
    joueur.fermer_stations();

    // The routing tables and the interfaces of both routers.
    const QStringList tables[2] = {
        {reseaux[0] + "|Direct (gauche)|0", reseaux[1] + "|Direct (droite)|0",
         "000.000.000.000|" + ip[6] + "|1"},
        {reseaux[1] + "|Direct (gauche)|0", reseaux[0] + '|' + ip[5] + "|1",
         reseaux[2] + "|Direct (droite)|0"}};
    // Router 1 reaches networks 1 and 2 directly and sends everything else by a default route to
    // Routeur 2's left interface, one hop away. Router 2 reaches network 1 through Routeur 1's
    // right interface and networks 2 and 3 directly. Rows are compared in order.
    for (int r = 1; r <= 2; ++r) {
      joueur.ouvrir_routeur(r);
      FenetreRouteur* routeur = essai.application().routeur(r);
      QCOMPARE(lignes(routeur->grille_table()), tables[r - 1]);
      // Each router's cache holds its own left interface: station 5 with its address for router 1,
      // and station 7 for router 2.
      QVERIFY(lignes(routeur->grille_cache()).contains(mac(3 + 2 * r) + '|' + ip[2 + 2 * r]));
      QTest::mouseClick(routeur->bouton_show(), Qt::LeftButton);
      // The menu pops up only after the click is handled, so its visibility is polled before its
      // first action is clicked at that action's centre; the console echoes that action as Show
      // Interfaces.
      QTRY_VERIFY(routeur->menu_show()->isVisible());
      QMenu* menu = routeur->menu_show();
      QTest::mouseClick(menu, Qt::LeftButton, {},
                        menu->actionGeometry(menu->actions().value(0)).center());
      const QString nom = QStringLiteral("Routeur%1").arg(r);
      // The console holds the echoed command, then each Ethernet interface with its address and
      // the mask of the network it faces. Router r faces networks r and r + 1, and two spaces
      // separate address and mask.
      QCOMPARE(routeur->console()->toPlainText().split('\n'),
               (QStringList{nom + "> Show Interfaces", "interface Ethernet 0",
                            " ip address " + ip[2 + 2 * r] + "  " + masques[r - 1],
                            "interface Ethernet 1",
                            " ip address " + ip[3 + 2 * r] + "  " + masques[r]}));
      joueur.fermer_stations();
    }

    // The player crosses both routers each way, and goes straight across
    // network 2, with these addresses.
    for (int k = 1; k <= 3; ++k) {
      // The three listed exercises are played in turn with no box, and the last one ends the
      // series.
      QVERIFY_THROWS_NO_EXCEPTION(joueur.jouer_exercice());
      QVERIFY(succes_montre(essai, joueur.destination()));
    }
    QCOMPARE(essai.dialogues.textes(), QStringList());
    QVERIFY(texte(essai, "Resoudre").startsWith(fin_de_serie));
  }

  // The pictures of the teacher's guide, taken only when QV_CAPTURES names
  // the folder to write them to (scripts/captures.sh): the main window in
  // the middle of an exercise from Host 1 to Host 4, Host 1 emitting with
  // its four cells filled, Routeur 2 with its frame rebuilt, IP layer shown.
  void captures_du_guide() {
    // Without the variable the test is skipped, so ordinary runs write no files.
    const QString dossier = qEnvironmentVariable("QV_CAPTURES");
    if (dossier.isEmpty()) QSKIP("QV_CAPTURES ne nomme aucun dossier");
    const auto capturer = [&dossier](QWidget* fenetre, const char* nom) {
      // Five short waits let pending paint events run before the window is grabbed; the picture is
      // saved as the given name plus ".png" in that folder.
      for (int i = 0; i < 5; ++i) QTest::qWait(20);
      QVERIFY(fenetre->grab().save(dossier + u'/' + QString::fromLatin1(nom) + ".png"));
    };
    ApplicationEssai essai(options("1 4 P\r\n"));
    Joueur joueur(essai);
    joueur.nouvel_exercice();
    // The exercise is read and host 1's addresses are filled in; cell (2, 2) of the address grid
    // is then clicked, so the picture shows that cell clicked.
    joueur.lire_exercice();
    QVERIFY_THROWS_NO_EXCEPTION(joueur.remplir_adresses());
    FenetreHote* hote = essai.application().hote(1);
    gestes::cliquer(hote->findChild<GrilleChaines*>("adresses"), 2, 2);
    capturer(hote, "hote");
    Joueur::cliquer(hote->findChild<QPushButton*>("emettre"));
    // Emitting and then passing router 1 leaves the frame between the two routers, so the main
    // window's picture is taken mid-path.
    QVERIFY_THROWS_NO_EXCEPTION(joueur.passer_routeur(1));
    capturer(&essai.principale(), "principale");
    // Router 2 gets its frame rebuilt and is switched to the IP layer before its picture is taken;
    // no box may have appeared along the way.
    QVERIFY_THROWS_NO_EXCEPTION(joueur.preparer_trame(2));
    FenetreRouteur* routeur = essai.application().routeur(2);
    gestes::choisir_couche(*routeur, Couche::ip);
    capturer(routeur, "routeur");
    QCOMPARE(essai.dialogues.textes(), QStringList());
  }
};

QV_ESSAI_FENETRES(TestJoueur)
#include "test_joueur.moc"
