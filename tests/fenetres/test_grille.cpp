/*
 * Checks the string grid's current cell. It starts on the first cell past the header columns and
 * rows, moves on a click or double-click outside the headers, and stays put under the arrow keys
 * in these tests. Cells take text only through ecrire and vider, and the whole grid fits its
 * viewport. rectangle and the constructor take columns before rows, as the size test shows: 2
 * columns of 100 and 8 rows of 24.
 */
#include <QSignalSpy>
#include <QTest>

#include "ui/grille.h"

class TestGrille : public QObject {
  Q_OBJECT

 private slots:
  void la_case_courante_commence_apres_les_entetes() {
    // With one header column and one header row the start is (1, 1); with no headers it is (0, 0).
    GrilleChaines avec_entetes(3, 3, 1, 1);
    QCOMPARE(avec_entetes.colonne_courante(), 1);
    QCOMPARE(avec_entetes.ligne_courante(), 1);
    GrilleChaines sans_entete(1, 4, 0, 0);
    QCOMPARE(sans_entete.colonne_courante(), 0);
    QCOMPARE(sans_entete.ligne_courante(), 0);
  }

  void seul_un_clic_hors_entete_la_deplace() {
    GrilleChaines grille(3, 3, 1, 1);
    grille.show();
    QSignalSpy clics(&grille, &GrilleChaines::clic);
    // rectangle(2, 2) is a body cell, so this click moves the current cell there.
    QTest::mouseClick(grille.viewport(), Qt::LeftButton, {}, grille.rectangle(2, 2).center());
    QCOMPARE(grille.colonne_courante(), 2);
    QCOMPARE(grille.ligne_courante(), 2);
    // A header cell never becomes current.
    QTest::mouseClick(grille.viewport(), Qt::LeftButton, {}, grille.rectangle(0, 1).center());
    QTest::mouseClick(grille.viewport(), Qt::LeftButton, {}, grille.rectangle(1, 0).center());
    QCOMPARE(grille.colonne_courante(), 2);
    QCOMPARE(grille.ligne_courante(), 2);
    // The clic signal fires for all three clicks, header cells included, though only the first
    // moved the current cell.
    QCOMPARE(clics.count(), 3);
    // Nor do the keys move it.
    QTest::keyClick(&grille, Qt::Key_Up);
    QTest::keyClick(&grille, Qt::Key_Left);
    QCOMPARE(grille.colonne_courante(), 2);
    QCOMPARE(grille.ligne_courante(), 2);
  }

  void un_double_clic_choisit_la_case_puis_previent() {
    GrilleChaines grille(2, 5, 1, 0);
    grille.show();
    int ligne_vue = -1;
    // The slot reads the current row while the signal is delivered, so it proves the cell is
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
    // A double-click followed by typing is the usual way into an editor; the text must stay as
    // ecrire left it.
    QTest::mouseDClick(grille.viewport(), Qt::LeftButton, {}, grille.rectangle(0, 1).center());
    QTest::keyClicks(&grille, QStringLiteral("abc"));
    QCOMPARE(grille.texte(0, 1), QStringLiteral("0C8"));
    grille.vider();
    QCOMPARE(grille.texte(0, 1), QString());
  }

  void toute_la_grille_est_visible_sans_defilement() {
    GrilleChaines grille(2, 8, 1, 0);
    grille.definir_cellules(100, 24);
    grille.show();
    QVERIFY(grille.width() >= 200);
    QVERIFY(grille.height() >= 8 * 24);
    // Column 1, row 7 is the last cell; lying inside the viewport shows that no scrolling is
    // needed to reach it.
    QVERIFY(grille.viewport()->rect().contains(grille.rectangle(1, 7)));
  }
};

QTEST_MAIN(TestGrille)
#include "test_grille.moc"
