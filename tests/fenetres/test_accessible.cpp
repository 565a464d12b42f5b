// What a screen reader finds, read in-process through Qt's accessibility
// interfaces: the labels named by the texts they show, the station
// windows by their captions, the diagram's six stations with their press
// action, and the grids' headers as headers.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLocale>
#include <QTest>

#include "support/application_essai.h"
#include "ui/grille.h"
#include "ui/hosts/f_host.h"
#include "ui/main/anim_r.h"
#include "ui/main/schema_widget.h"
#include "ui/routers/f_routeur.h"

namespace {

QAccessibleInterface* interface_de(QObject* objet) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(objet);
  if (i == nullptr) qFatal("no accessible interface");
  return i;
}

QString nom(QObject* objet) {
  return interface_de(objet)->text(QAccessible::Name);
}

QStringList noms(const QList<QAccessibleInterface*>& cellules) {
  QStringList textes;
  for (QAccessibleInterface* c : cellules) textes << c->text(QAccessible::Name);
  return textes;
}

QLabel* label(ApplicationEssai& essai, const char* objet) {
  return essai.principale().findChild<QLabel*>(QString::fromLatin1(objet));
}

}  // namespace

class TestAccessible : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  // The labels are heard as shown, before and after a change; what each is
  // for is in its description.
  void les_labels_se_nomment_par_leur_texte() {
    ApplicationEssai::Options o;
    o.exercices = QByteArray("1 4 P\r\n2 3 W\r\nFIN\r\n");
    ApplicationEssai essai(o);
    const QString avant = label(essai, "Num_exo")->text();
    QCOMPARE(nom(label(essai, "Num_exo")), avant);
    essai.nouvel_exercice();
    QApplication::processEvents();
    for (const char* objet : {"label_erreurs", "Resoudre", "Num_exo"}) {
      QLabel* l = label(essai, objet);
      QVERIFY2(!l->text().isEmpty(), objet);
      QCOMPARE(nom(l), l->text());
      QVERIFY2(!interface_de(l)->text(QAccessible::Description).isEmpty(), objet);
    }
    QVERIFY(nom(label(essai, "Num_exo")) != avant);
    essai.principale().afficher_cumul(QStringLiteral("Cumul erreurs = 3"));
    QCOMPARE(nom(label(essai, "label_erreurs")), QStringLiteral("Cumul erreurs = 3"));
  }

  // A station window is named by its caption as shown, the exercise's
  // question included.
  void les_fenetres_se_nomment_par_leur_legende() {
    ApplicationEssai essai;
    Tf_routeur* routeur = essai.application().routeur(1);
    QCOMPARE(nom(routeur), QStringLiteral("Routeur 1"));
    essai.nouvel_exercice();
    QApplication::processEvents();
    QVERIFY(routeur->windowTitle().contains(QStringLiteral("Question=")));
    QCOMPARE(nom(routeur), routeur->windowTitle());
    for (int h = 1; h <= 4; ++h) {
      Tf_host* hote = essai.application().hote(h);
      QCOMPARE(nom(hote), hote->windowTitle());
    }
  }

  // Six stations from left to right, each a button placed on its region,
  // whose press opens its window as a click does.
  void le_schema_montre_ses_six_stations() {
    ApplicationEssai essai;
    auto* zone = essai.principale().findChild<ZoneSchema*>(QStringLiteral("Image"));
    QAccessibleInterface* schema = interface_de(zone);
    QCOMPARE(schema->childCount(), 6);
    const QStringList attendus{"Host N° 1", "Routeur 1", "Host N° 2",
                               "Serveur",   "Routeur 2", "Host N° 4"};
    const QRect zone_ecran(zone->mapToGlobal(QPoint(0, 0)), zone->size());
    int gauche = -1;
    for (int k = 0; k < 6; ++k) {
      QAccessibleInterface* station = schema->child(k);
      QCOMPARE(station->text(QAccessible::Name), attendus[k]);
      QCOMPARE(station->role(), QAccessible::Button);
      QCOMPARE(station->parent(), schema);
      QCOMPARE(schema->indexOfChild(station), k);
      QVERIFY(station->state().focusable);
      QVERIFY(zone_ecran.contains(station->rect()));
      QVERIFY(station->rect().left() > gauche);
      gauche = station->rect().left();
      QCOMPARE(schema->childAt(station->rect().center().x(), station->rect().center().y()),
               station);
      QVERIFY(station->actionInterface() != nullptr);
      QVERIFY(station->actionInterface()->actionNames().contains(
          QAccessibleActionInterface::pressAction()));
    }

    // With the focus, the marked station is the focused child.
    essai.principale().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&essai.principale()));
    zone->setFocus(Qt::TabFocusReason);
    QVERIFY(zone->hasFocus());
    QTest::keyClick(zone, Qt::Key_End);
    QCOMPARE(schema->focusChild(), schema->child(5));
    QVERIFY(schema->child(5)->state().focused);
    QVERIFY(!schema->child(0)->state().focused);

    // The press: Routeur 2 opens, between exercises without blocking.
    schema->child(4)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    QVERIFY(essai.application().routeur(2)->isVisible());
    QCOMPARE(essai.application().routeur(2)->windowModality(), Qt::NonModal);
  }

  // The header rows and columns are headers, tied to each cell; the
  // current cell is selected (and focused with the grid).
  void les_grilles_exposent_leurs_entetes() {
    ApplicationEssai essai;
    Tf_host* hote = essai.application().hote(2);
    auto* adresses = hote->findChild<GrilleChaines*>(QStringLiteral("adresses"));
    QAccessibleInterface* grille = interface_de(adresses);
    QCOMPARE(grille->role(), QAccessible::Table);
    QAccessibleTableInterface* table = grille->tableInterface();
    QVERIFY(table != nullptr);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnCount(), 2);

    QAccessibleInterface* cellule = table->cellAt(1, 0);  // MAC destination
    QCOMPARE(cellule->role(), QAccessible::Cell);
    QCOMPARE(noms(cellule->tableCellInterface()->columnHeaderCells()),
             QStringList{QStringLiteral("Destination")});
    QCOMPARE(noms(cellule->tableCellInterface()->rowHeaderCells()),
             QStringList{QStringLiteral("Couche MAC")});
    QCOMPARE(cellule->tableCellInterface()->columnHeaderCells().value(0)->role(),
             QAccessible::ColumnHeader);
    QCOMPARE(cellule->tableCellInterface()->rowHeaderCells().value(0)->role(),
             QAccessible::RowHeader);
    QCOMPARE(table->columnDescription(1), QStringLiteral("Source"));

    // The current cell, (1, 1) at creation, is the selected one; the key
    // moves it, and with it the selection.
    QCOMPARE(table->selectedCells().value(0), table->cellAt(0, 0));
    QVERIFY(table->cellAt(0, 0)->state().selected);
    QVERIFY(!cellule->state().selected);
    adresses->setEnabled(true);
    QTest::keyClick(adresses, Qt::Key_Down);
    QVERIFY(cellule->state().selected);
    QVERIFY(!table->cellAt(0, 0)->state().selected);

    // Every cell's text can be read, headers included.
    auto* cache = hote->findChild<GrilleChaines*>(QStringLiteral("g_mac2"));
    QAccessibleInterface* c = interface_de(cache);
    QCOMPARE(c->child(0)->text(QAccessible::Name), QStringLiteral("MAC"));
    QCOMPARE(c->child(1)->text(QAccessible::Name), QStringLiteral("IP"));
    QCOMPARE(c->child(0)->role(), QAccessible::ColumnHeader);
    QCOMPARE(c->tableInterface()->rowCount(), cache->rowCount() - 1);
    hote->show();
    QApplication::processEvents();
    QCOMPARE(c->child(3)->text(QAccessible::Name), cache->texte(1, 1));
    QVERIFY(!cache->texte(1, 1).isEmpty());
  }
};

QTEST_MAIN(TestAccessible)
#include "test_accessible.moc"
