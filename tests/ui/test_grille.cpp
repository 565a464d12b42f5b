/*
 * Drives GrilleChaines through real mouse and keyboard input on a shown widget, each test building
 * its own grid. The tests check where the current cell starts and how clicks, double clicks and
 * keys move it without ever landing on a header. They also check which of the clic and doubleClic
 * signals each gesture emits, that cell text changes only through ecrire and vider, that a
 * disabled grid keeps its contrast, and that set cell sizes let the whole grid fit. Positions are
 * always (column, row), as rectangle, colonne_courante and ligne_courante use them.
 */
#include <QSignalSpy>
#include <QTest>

#include "support/essais_fenetres.h"
#include "ui/grille.h"

class TestGrille : public QObject {
  Q_OBJECT

 private slots:
  // The current cell starts on the first cell that is not a header: (1,1) when there is one header
  // row and one header column, (0,0) when there are none.
  void la_case_courante_commence_apres_les_entetes() {
    GrilleChaines avec_entetes(3, 3, 1, 1);
    QCOMPARE(avec_entetes.colonne_courante(), 1);
    QCOMPARE(avec_entetes.ligne_courante(), 1);
    GrilleChaines sans_entete(1, 4, 0, 0);
    QCOMPARE(sans_entete.colonne_courante(), 0);
    QCOMPARE(sans_entete.ligne_courante(), 0);
  }

  void un_clic_hors_entete_la_deplace() {
    GrilleChaines grille(3, 3, 1, 1);
    // The grid must be shown so that rectangle() gives real viewport coordinates for the simulated
    // clicks.
    grille.show();
    QSignalSpy clics(&grille, &GrilleChaines::clic);
    QTest::mouseClick(grille.viewport(), Qt::LeftButton, {}, grille.rectangle(2, 2).center());
    QCOMPARE(grille.colonne_courante(), 2);
    QCOMPARE(grille.ligne_courante(), 2);
    // A header cell never becomes current.
    QTest::mouseClick(grille.viewport(), Qt::LeftButton, {}, grille.rectangle(0, 1).center());
    QTest::mouseClick(grille.viewport(), Qt::LeftButton, {}, grille.rectangle(1, 0).center());
    QCOMPARE(grille.colonne_courante(), 2);
    QCOMPARE(grille.ligne_courante(), 2);
    // Three clicks give three clic signals, so the two clicks on headers are still reported even
    // though they moved nothing.
    QCOMPARE(clics.count(), 3);
  }

  // Each key moves the current cell as a click would, never onto a header
  // and never out of the grid; a move is reported as a click, a key that
  // cannot move reports nothing.
  void les_touches_la_deplacent_comme_un_clic_data() {
    QTest::addColumn<int>("cle");
    QTest::addColumn<int>("modificateurs");
    QTest::addColumn<QPoint>("depart");
    QTest::addColumn<QPoint>("arrivee");
    const int aucun = Qt::NoModifier;
    // A 4 x 5 grid, one header row and one header column: cells (1..3, 1..4).
    QTest::newRow("droite") << int(Qt::Key_Right) << aucun << QPoint(1, 1) << QPoint(2, 1);
    QTest::newRow("gauche au bord") << int(Qt::Key_Left) << aucun << QPoint(1, 2) << QPoint(1, 2);
    QTest::newRow("haut au bord") << int(Qt::Key_Up) << aucun << QPoint(2, 1) << QPoint(2, 1);
    QTest::newRow("bas") << int(Qt::Key_Down) << aucun << QPoint(2, 1) << QPoint(2, 2);
    QTest::newRow("bas au bord") << int(Qt::Key_Down) << aucun << QPoint(3, 4) << QPoint(3, 4);
    // Home and End change only the column and keep the row; with Control they go to the first cell
    // (1,1) or the last cell (3,4) of the grid.
    QTest::newRow("début") << int(Qt::Key_Home) << aucun << QPoint(3, 3) << QPoint(1, 3);
    QTest::newRow("fin") << int(Qt::Key_End) << aucun << QPoint(1, 3) << QPoint(3, 3);
    QTest::newRow("ctrl début") << int(Qt::Key_Home) << int(Qt::ControlModifier) << QPoint(3, 3)
                                << QPoint(1, 1);
    QTest::newRow("ctrl fin") << int(Qt::Key_End) << int(Qt::ControlModifier) << QPoint(1, 1)
                              << QPoint(3, 4);
    // In this grid one page up from row 4 or one page down from row 1 reaches the last non-header
    // row in that direction.
    QTest::newRow("page haut") << int(Qt::Key_PageUp) << aucun << QPoint(2, 4) << QPoint(2, 1);
    QTest::newRow("page bas") << int(Qt::Key_PageDown) << aucun << QPoint(2, 1) << QPoint(2, 4);
  }
  void les_touches_la_deplacent_comme_un_clic() {
    QFETCH(int, cle);
    QFETCH(int, modificateurs);
    QFETCH(QPoint, depart);
    QFETCH(QPoint, arrivee);
    GrilleChaines grille(4, 5, 1, 1);
    grille.show();
    QTest::mouseClick(grille.viewport(), Qt::LeftButton, {},
                      grille.rectangle(depart.x(), depart.y()).center());
    // The spies are created after the positioning click, so they count only what the key emits.
    QSignalSpy clics(&grille, &GrilleChaines::clic);
    QSignalSpy doubles(&grille, &GrilleChaines::doubleClic);
    QTest::keyClick(&grille, Qt::Key(cle), Qt::KeyboardModifiers(modificateurs));
    QCOMPARE(QPoint(grille.colonne_courante(), grille.ligne_courante()), arrivee);
    // A key that cannot move, as at an edge, must emit nothing; a move emits exactly one clic and
    // never a doubleClic.
    QCOMPARE(clics.count(), arrivee == depart ? 0 : 1);
    QCOMPARE(doubles.count(), 0);
  }

  // Return and Enter do what a double click on the current cell does, Space
  // what a click on it does; a key that types leaves the cells alone.
  void entree_double_clique_et_espace_clique_la_case_courante() {
    // Row 0 of this grid is its header, so the current cell starts at (0,1). Down takes it to
    // (0,2) and Right to (1,2), which is where both Return and Enter are expected to double-click.
    GrilleChaines grille(2, 5, 1, 0);
    grille.show();
    QTest::keyClick(&grille, Qt::Key_Down);
    QTest::keyClick(&grille, Qt::Key_Right);
    QList<QPoint> doubles;
    int clics = 0;
    connect(&grille, &GrilleChaines::doubleClic,
            [&] { doubles << QPoint(grille.colonne_courante(), grille.ligne_courante()); });
    connect(&grille, &GrilleChaines::clic, [&] { ++clics; });
    QTest::keyClick(&grille, Qt::Key_Return);
    QTest::keyClick(&grille, Qt::Key_Enter);
    QCOMPARE(doubles, (QList<QPoint>{{1, 2}, {1, 2}}));
    QCOMPARE(clics, 0);
    QTest::keyClick(&grille, Qt::Key_Space);
    QCOMPARE(clics, 1);
    QCOMPARE(doubles.size(), 2);
  }

  void un_double_clic_choisit_la_case_puis_previent() {
    GrilleChaines grille(2, 5, 1, 0);
    grille.show();
    int ligne_vue = -1;
    // The handler sees ligne_courante as it stands during the signal, which shows that the cell is
    // chosen before doubleClic is emitted.
    connect(&grille, &GrilleChaines::doubleClic, [&] { ligne_vue = grille.ligne_courante(); });
    QTest::mouseDClick(grille.viewport(), Qt::LeftButton, {}, grille.rectangle(1, 3).center());
    QCOMPARE(ligne_vue, 3);
    // On the header row it leaves the current cell where it was.
    QTest::mouseDClick(grille.viewport(), Qt::LeftButton, {}, grille.rectangle(0, 0).center());
    QCOMPARE(ligne_vue, 3);
  }

  void les_cellules_se_lisent_et_ne_se_saisissent_pas() {
    GrilleChaines grille(1, 2, 0, 0);
    grille.show();
    grille.ecrire(0, 1, QStringLiteral("0C8"));
    QCOMPARE(grille.texte(0, 1), QStringLiteral("0C8"));
    // Neither a double click nor typing opens an editor: the text written by ecrire is still there
    // afterwards.
    QTest::mouseDClick(grille.viewport(), Qt::LeftButton, {}, grille.rectangle(0, 1).center());
    QTest::keyClicks(&grille, QStringLiteral("abc"));
    QCOMPARE(grille.texte(0, 1), QStringLiteral("0C8"));
    grille.vider();
    // After vider a cell reads as an empty QString.
    QCOMPARE(grille.texte(0, 1), QString());
  }

  // Disabled, the cells, the headers and the current cell still read at
  // 4.5:1 at least, on the plain and on the red background.
  void desactivee_elle_reste_lisible() {
    for (const bool rouge : {false, true}) {
      GrilleChaines grille(2, 3, 1, 0);
      if (rouge) grille.definir_fond(Qt::red);
      grille.ecrire(0, 0, QStringLiteral("MAC"));
      grille.ecrire(0, 1, QStringLiteral("WWWWWWWW"));
      grille.ecrire(0, 2, QStringLiteral("WWWWWWWW"));
      grille.ecrire(1, 2, QStringLiteral("WWWWWWWW"));
      grille.setEnabled(false);
      grille.show();
      const QImage image = grille.viewport()->grab().toImage();
      for (const QPoint c : {QPoint(0, 0), QPoint(0, 1), QPoint(1, 2)}) {
        // The darkest and the lightest colour in the cell: text and ground.
        const QRect r = grille.rectangle(c.x(), c.y()).adjusted(2, 2, -2, -2);
        // Each starts at the opposite extreme, so the first darker or lighter pixel replaces it.
        QColor sombre = Qt::white;
        QColor clair = Qt::black;
        for (int y = r.top(); y <= r.bottom(); ++y) {
          for (int x = r.left(); x <= r.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (p.lightnessF() < sombre.lightnessF()) sombre = p;
            if (p.lightnessF() > clair.lightnessF()) clair = p;
          }
        }
        // The message names the cell and both colours, so a failure shows which pair fell below
        // 4.5.
        QVERIFY2(contraste(sombre, clair) >= 4.5,
                 qPrintable(QStringLiteral("case %1,%2 %3 sur %4")
                                .arg(c.x())
                                .arg(c.y())
                                .arg(sombre.name(), clair.name())));
      }
    }
  }

  void toute_la_grille_est_visible_sans_defilement() {
    GrilleChaines grille(2, 8, 1, 0);
    // With 2 columns of 100 and 8 rows of 24, the grid needs at least 200 by 192 pixels. The last
    // cell (1,7) must lie inside the viewport, which means no scrolling is needed to reach it.
    grille.definir_cellules(100, 24);
    grille.show();
    QVERIFY(grille.width() >= 200);
    QVERIFY(grille.height() >= 8 * 24);
    QVERIFY(grille.viewport()->rect().contains(grille.rectangle(1, 7)));
  }
};

QV_ESSAI_FENETRES(TestGrille)
#include "test_grille.moc"
