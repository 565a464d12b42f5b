// What a screen reader finds, read in-process through Qt's accessibility
// interfaces: the labels named by the texts they show, the station
// windows by their captions, the diagram's six stations with their press
// action, and the grids' headers as headers.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QTest>

#include "model/erreurs.h"
#include "support/application_essai.h"
#include "support/essais_fenetres.h"
#include "support/joueur.h"
#include "support/routeurs_essai.h"
#include "ui/annonce.h"
#include "ui/grille.h"
#include "ui/grille_accessible.h"
#include "ui/hosts/console.h"
#include "ui/hosts/fenetre_hote.h"
#include "ui/main/fenetre_principale.h"
#include "ui/main/schema_widget.h"
#include "ui/routers/fenetre_routeur.h"
#include "ui/texte.h"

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
    // The count shows no number before the first error: it is heard as 0.
    QCOMPARE(label(essai, "label_erreurs")->text(), QStringLiteral("Cumul erreurs = "));
    QCOMPARE(nom(label(essai, "label_erreurs")), QStringLiteral("Cumul erreurs = 0"));
    for (const char* objet : {"Resoudre", "Num_exo"}) {
      QLabel* l = label(essai, objet);
      QVERIFY2(!l->text().isEmpty(), objet);
      QCOMPARE(nom(l), l->text());
      QVERIFY2(!interface_de(l)->text(QAccessible::Description).isEmpty(), objet);
    }
    QVERIFY(nom(label(essai, "Num_exo")) != avant);
    essai.principale().afficher_cumul(QStringLiteral("Cumul erreurs = 3"));
    QCOMPARE(label(essai, "label_erreurs")->text(), QStringLiteral("Cumul erreurs = 3"));
    QCOMPARE(nom(label(essai, "label_erreurs")), QStringLiteral("Cumul erreurs = 3"));
    QVERIFY(!interface_de(label(essai, "label_erreurs"))->text(QAccessible::Description).isEmpty());
  }

  // The main window is heard by the program's name, not its long caption;
  // the menu's items by their words, without the blanks that widen them,
  // and their press runs them.
  void la_fenetre_et_son_menu_se_nomment_sans_blancs() {
    ApplicationEssai essai;
    QCOMPARE(nom(&essai.principale()), QStringLiteral("QV routage IP"));
    QVERIFY(essai.principale().windowTitle().startsWith(QStringLiteral("Vozodivoz")));
    QAccessibleInterface* barre = interface_de(essai.principale().menuBar());
    QStringList items;
    for (int k = 0; k < barre->childCount(); ++k) {
      QCOMPARE(barre->child(k)->role(), QAccessible::MenuItem);
      items << barre->child(k)->text(QAccessible::Name);
    }
    QCOMPARE(items, (QStringList{"Nouvel exercice", "A propos", "Quitter"}));
    QVERIFY(essai.menu("Nouveau")->text().startsWith(QStringLiteral("    Nouvel")));
    barre->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!essai.menu("Nouveau")->isEnabled());
  }

  // A station window is named by its caption as shown, the exercise's
  // question included.
  void les_fenetres_se_nomment_par_leur_legende() {
    ApplicationEssai essai;
    FenetreRouteur* routeur = essai.application().routeur(1);
    QCOMPARE(nom(routeur), QStringLiteral("Routeur 1"));
    QCOMPARE(interface_de(routeur)->role(), QAccessible::Window);
    // Its keys in its description.
    QVERIFY(interface_de(routeur)
                ->text(QAccessible::Description)
                .startsWith(QStringLiteral("Au clavier : ")));
    essai.nouvel_exercice();
    QApplication::processEvents();
    QVERIFY(routeur->windowTitle().contains(QStringLiteral("Question=")));
    QCOMPARE(nom(routeur), routeur->windowTitle());
    for (int h = 1; h <= 4; ++h) {
      FenetreHote* hote = essai.application().hote(h);
      QCOMPARE(nom(hote), hote->windowTitle());
      QCOMPARE(interface_de(hote)->role(), QAccessible::Window);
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
    // Each says its place and the key that opens it; the server, drawn
    // with the number 3, says that number too.
    const QStringList descriptions{"1 sur 6. Entrée ouvre la fenêtre de la station",
                                   "2 sur 6. Entrée ouvre la fenêtre de la station",
                                   "3 sur 6. Entrée ouvre la fenêtre de la station",
                                   "Host N° 3, 4 sur 6. Entrée ouvre la fenêtre de la station",
                                   "5 sur 6. Entrée ouvre la fenêtre de la station",
                                   "6 sur 6. Entrée ouvre la fenêtre de la station"};
    const QRect zone_ecran(zone->mapToGlobal(QPoint(0, 0)), zone->size());
    int gauche = -1;
    for (int k = 0; k < 6; ++k) {
      QAccessibleInterface* station = schema->child(k);
      QCOMPARE(station->text(QAccessible::Name), attendus[k]);
      QCOMPARE(station->text(QAccessible::Description), descriptions[k]);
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
    FenetreHote* hote = essai.application().hote(2);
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
    QCOMPARE(c->child(3)->text(QAccessible::Value), cache->texte(1, 1));
    QCOMPARE(c->child(3)->text(QAccessible::Name), "IP : " + cache->texte(1, 1));
    QVERIFY(!cache->texte(1, 1).isEmpty());
  }

  // A cell is heard with its row's and column's headers, then its text or
  // « vide »; a header cell as its text.
  void une_case_se_nomme_par_ses_entetes_et_son_texte_data() {
    QTest::addColumn<int>("lignes_fixes");
    QTest::addColumn<int>("colonnes_fixes");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<int>("ligne");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("vide, deux en-têtes")
        << 1 << 1 << 1 << 2 << QString() << QStringLiteral("Couche MAC, Destination : vide");
    QTest::newRow("blancs seuls") << 1 << 1 << 2 << 1 << QStringLiteral("   ")
                                  << QStringLiteral("Couche réseau, Source : vide");
    QTest::newRow("valeur") << 1 << 1 << 2 << 2 << QStringLiteral("00-C0-B0-69-16-BA")
                            << QStringLiteral("Couche MAC, Source : 00-C0-B0-69-16-BA");
    QTest::newRow("en-tête de colonne seul")
        << 1 << 0 << 1 << 1 << QString() << QStringLiteral("Destination : vide");
    QTest::newRow("sans en-tête") << 0 << 0 << 1 << 1 << QStringLiteral("10.0.0.1")
                                  << QStringLiteral("10.0.0.1");
    QTest::newRow("case d'en-tête")
        << 1 << 1 << 0 << 2 << QString() << QStringLiteral("Couche MAC");
  }
  void une_case_se_nomme_par_ses_entetes_et_son_texte() {
    QFETCH(int, lignes_fixes);
    QFETCH(int, colonnes_fixes);
    QFETCH(int, colonne);
    QFETCH(int, ligne);
    QFETCH(QString, texte);
    QFETCH(QString, attendu);
    GrilleChaines grille(3, 3, lignes_fixes, colonnes_fixes);
    grille.ecrire(1, 0, QStringLiteral("Destination"));
    grille.ecrire(2, 0, QStringLiteral("Source"));
    grille.ecrire(0, 1, QStringLiteral("Couche réseau"));
    grille.ecrire(0, 2, QStringLiteral("Couche MAC"));
    if (!grille.est_fixe(colonne, ligne)) grille.ecrire(colonne, ligne, texte);
    QAccessibleInterface* cellule =
        interface_de(&grille)->child(index_accessible(&grille, colonne, ligne));
    QCOMPARE(cellule->text(QAccessible::Name), attendu);
  }

  // The grids say the keys besides the mouse's hint; the address grid
  // carries the hint shown above it, which Tab never reaches.
  void les_grilles_disent_leurs_touches() {
    ApplicationEssai essai;
    FenetreHote* hote = essai.application().hote(1);
    const QString adresses =
        interface_de(hote->findChild<GrilleChaines*>(QStringLiteral("adresses")))
            ->text(QAccessible::Description);
    QVERIFY2(adresses.startsWith(QStringLiteral("Compléter")), qPrintable(adresses));
    QVERIFY2(adresses.contains(QStringLiteral("flèches")), qPrintable(adresses));
    const QString cache = interface_de(hote->findChild<GrilleChaines*>(QStringLiteral("g_mac1")))
                              ->text(QAccessible::Description);
    QVERIFY2(cache.contains(QStringLiteral("Entrée pour la copier")), qPrintable(cache));
    // A router's grid: its hint, then the keys.
    auto* table = essai.application().routeur(1)->findChild<GrilleChaines*>();
    QVERIFY(table != nullptr);
    const QString routeur = interface_de(table)->text(QAccessible::Description);
    QVERIFY2(routeur.startsWith(table->toolTip()), qPrintable(routeur));
    QVERIFY2(routeur.contains(QStringLiteral("Entrée pour un double click")), qPrintable(routeur));
  }

  // The outgoing grids of a router are heard with their fields' names, as
  // the received ones beside them; each action at a router says what it
  // did, the keyboard left where it was.
  void le_routeur_dit_ce_que_chaque_action_a_fait() {
    TrameRecue e(1);
    FenetreRouteur& f = e.fenetre();
    GrilleChaines* ip = f.grille_a_emettre(Couche::ip);
    QCOMPARE(nom_accessible(ip, 0, 3), QStringLiteral("Durée de vie : vide"));
    QCOMPARE(nom_accessible(f.grille_a_emettre(Couche::mac), 0, 1), QStringLiteral("Type : vide"));

    e.choisir_couche(1, Couche::ip);
    QCOMPARE(derniere_annonce(&f), QStringLiteral("Couche réseau (Inter Net) affichée : reçue et "
                                                  "à émettre"));
    Joueur::cliquer(f.bouton_tout_copier(Couche::ip));
    QCOMPARE(derniere_annonce(&f), QStringLiteral("Couche réseau (Inter Net) copiée"));
    Joueur::cliquer(f.bouton_tout_copier(Couche::ip));
    QCOMPARE(derniere_annonce(&f), QStringLiteral("Couche réseau (Inter Net) déjà copiée"));

    // The IP check value of the frame copied whole: the same value, yet a
    // computation done, said as such.
    ip->actionner(0, 5, true);
    QVERIFY(e.g.routeurs[1].total_ip_calcule);
    QCOMPARE(derniere_annonce(&f), QStringLiteral("Total de contrôle : ") +
                                       vers_qt(e.g.routeurs[1].a_emettre.ip[5]) +
                                       QStringLiteral(", calculé"));

    // The time to live computed: its new value with its name.
    ip->actionner(0, 3, true);
    const QString duree = vers_qt(e.g.routeurs[1].a_emettre.ip[3]);
    QVERIFY(e.g.routeurs[1].duree_vie_calculee);
    QCOMPARE(derniere_annonce(&f),
             QStringLiteral("Durée de vie : ") + duree + QStringLiteral(", calculé"));
    QCOMPARE(nom_accessible(ip, 0, 3), QStringLiteral("Durée de vie : ") + duree);
    // Once more: nothing changes, and that is said too.
    ip->actionner(0, 3, true);
    QCOMPARE(derniere_annonce(&f), QStringLiteral("Trame à émettre inchangée"));

    // A copy from the received grid into the chosen outgoing cell.
    e.choisir_couche(1, Couche::mac);
    f.grille_a_emettre(Couche::mac)->actionner(0, 1, false);
    f.grille_recue(Couche::mac)->actionner(1, 1, true);
    QCOMPARE(derniere_annonce(&f), QStringLiteral("Type : ") +
                                       vers_qt(e.g.routeurs[1].recue.mac[1]) +
                                       QStringLiteral(", copié"));
  }

  // Both routers open on the same control, « Trame reçue ».
  void les_deux_routeurs_s_ouvrent_sur_trame_recue() {
    RouteursEssai e("1 4 P\r\n");
    e.nouvel_exercice();
    Joueur joueur(e.programme);
    for (const int r : {1, 2}) {
      FenetreRouteur& f = e.routeur(r);
      joueur.ouvrir_routeur(r);
      QTRY_VERIFY(f.isVisible());
      QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.bouton_recu()));
      Joueur::fermer(&f);
    }
  }

  // A whole exercise, the only one of its series, with the time to live
  // forgotten at each router: each box of a router's report is heard with
  // the count after its own error, the frame's place after each emission,
  // the success and the end of the series at the destination.
  void un_exercice_entier_s_entend() {
    ApplicationEssai::Options o;
    o.exercices = QByteArray("1 4 P\r\nFIN\r\n");
    ApplicationEssai essai(o);
    Joueur joueur(essai);
    joueur.nouvel_exercice();
    joueur.lire_exercice();
    joueur.emettre_source();
    QTRY_COMPARE(derniere_annonce(&essai.principale()),
                 QStringLiteral("La trame attend à Routeur 1"));
    auto* zone = essai.principale().findChild<ZoneSchema*>(QStringLiteral("Image"));
    QAccessibleInterface* schema = interface_de(zone);
    QVERIFY(schema->child(1)
                ->text(QAccessible::Description)
                .startsWith(QStringLiteral("La trame attend ici. ")));
    QVERIFY(!schema->child(0)->text(QAccessible::Description).contains(QStringLiteral("trame")));

    const struct {
      int routeur;
      QString suite;
    } routeurs[] = {{1, QStringLiteral("Routeur 2")}, {2, QStringLiteral("Host N° 4")}};
    for (const auto& r : routeurs) {
      const std::uint16_t avant = essai.global.cumul_erreurs;
      essai.dialogues.oublier();
      joueur.passer_routeur(r.routeur, true);
      const auto& boites = essai.dialogues.boites;
      QVERIFY(boites.size() >= 2);
      // The first box already carries its own error; none says more than
      // the count the report ends with.
      QCOMPARE(boites.front().description,
               std::optional<QString>(vers_qt(libelle_erreurs(avant + 1))));
      const std::uint16_t apres = essai.global.cumul_erreurs;
      QVERIFY(apres > avant);
      for (const auto& boite : boites) {
        QVERIFY(boite.description.has_value());
        const int dit = boite.description->section(u'=', 1).trimmed().toInt();
        QVERIFY2(dit > avant && dit <= apres, qPrintable(*boite.description));
      }
      QTRY_COMPARE(derniere_annonce(&essai.principale()),
                   QStringLiteral("La trame attend à ") + r.suite);
    }

    joueur.recevoir(4);
    FenetreHote* destination = essai.application().hote(4);
    const QString fin = derniere_annonce(destination);
    QVERIFY2(fin.startsWith(QStringLiteral("Vous avez réussi cet exercice.")), qPrintable(fin));
    QVERIFY2(fin.contains(QStringLiteral("TOUS LES EXERCICES ONT ETE TRAITES")), qPrintable(fin));
  }

  // At a host, each copy says what went where; a character typed in a grid
  // is answered once, as values are copied, not typed.
  void l_hote_dit_ou_va_chaque_copie() {
    ApplicationEssai::Options o;
    o.exercices = QByteArray("1 4 P\r\n");
    ApplicationEssai essai(o);
    Joueur joueur(essai);
    joueur.nouvel_exercice();
    FenetreHote* source = essai.application().hote(1);
    auto* adresses = source->findChild<GrilleChaines*>(QStringLiteral("adresses"));
    auto* cache = source->findChild<GrilleChaines*>(QStringLiteral("g_mac1"));
    QVERIFY(adresses != nullptr && cache != nullptr);
    adresses->actionner(1, 2, false);
    cache->actionner(0, 1, true);
    QCOMPARE(derniere_annonce(source),
             cache->texte(0, 1) + QStringLiteral(" copié dans Couche MAC, Destination"));
    QCOMPARE(adresses->texte(1, 2), cache->texte(0, 1));

    // An empty console promises nothing to copy; with text, it says how.
    ConsoleHote console;
    console.decrire(QStringLiteral("Entrée pour la copier."));
    QCOMPARE(console.accessibleDescription(),
             QStringLiteral("Vide : rien à copier pour l'instant."));
    console.ecrire_lignes({QStringLiteral("  Ping   10.0.0.1")});
    QCOMPARE(console.accessibleDescription(), QStringLiteral("Entrée pour la copier."));

    adresses->setFocus();
    QTest::keyClick(adresses, Qt::Key_X);
    QVERIFY(derniere_annonce(source).startsWith(QStringLiteral("Rien ne se tape")));
    annoncer(source, QStringLiteral("autre chose"));
    QTest::keyClick(adresses, Qt::Key_Y);
    QCOMPARE(derniere_annonce(source), QStringLiteral("autre chose"));
    QCOMPARE(adresses->texte(1, 2), cache->texte(0, 1));
  }

  // In a console, a word is what Return copies, an address whole: the word
  // moves go by those words, and a screen reader reads them as words.
  void la_console_se_lit_par_ses_mots() {
    ConsoleHote console;
    console.ecrire_lignes({QStringLiteral("  Ping   10.0.0.1"),
                           QStringLiteral("Adresse physique . : 00-AA-00-95-A0-58")});
    const QString tout = console.toPlainText();
    QAccessibleInterface* acces = interface_de(&console);
    QAccessibleTextInterface* texte = acces->textInterface();
    QVERIFY(texte != nullptr);
    QVERIFY(acces->state().readOnly);
    QCOMPARE(texte->characterCount(), static_cast<int>(tout.size()));
    // Ctrl+Right stops at each word's end, across the line end;
    // Ctrl+Left at each word's start.
    const QStringList mots{QStringLiteral("Ping"),
                           QStringLiteral("10.0.0.1"),
                           QStringLiteral("Adresse"),
                           QStringLiteral("physique"),
                           QStringLiteral("."),
                           QStringLiteral(":"),
                           QStringLiteral("00-AA-00-95-A0-58")};
    QList<int> fins;
    for (const QString& mot : mots) {
      const int avant = texte->cursorPosition();
      QTest::keyClick(&console, Qt::Key_Right, Qt::ControlModifier);
      const int apres = texte->cursorPosition();
      QCOMPARE(texte->text(avant, apres).trimmed(), mot);
      // What a reader takes as the word at the caret: the one just passed.
      int debut = -1;
      int fin = -1;
      QCOMPARE(texte->textAtOffset(apres, QAccessible::WordBoundary, &debut, &fin), mot);
      QCOMPARE(fin, apres);
      fins << apres;
    }
    QCOMPARE(fins.last(), static_cast<int>(tout.size()));
    QTest::keyClick(&console, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(texte->cursorPosition(), static_cast<int>(tout.size()));
    for (qsizetype k = mots.size() - 1; k >= 0; --k) {
      QTest::keyClick(&console, Qt::Key_Left, Qt::ControlModifier);
      const int position = texte->cursorPosition();
      QCOMPARE(position, static_cast<int>(fins[k] - mots[k].size()));
      int debut = -1;
      int fin = -1;
      QCOMPARE(texte->textAtOffset(position, QAccessible::WordBoundary, &debut, &fin), mots[k]);
      QCOMPARE(debut, position);
    }
    // The words beside one, and with Shift a selection; Return copies the
    // word the caret has just passed.
    int debut = -1;
    int fin = -1;
    const int mac = static_cast<int>(tout.indexOf(QStringLiteral("00-AA")));
    QCOMPARE(texte->textBeforeOffset(mac + 3, QAccessible::WordBoundary, &debut, &fin),
             QStringLiteral(":"));
    QCOMPARE(texte->textAfterOffset(0, QAccessible::WordBoundary, &debut, &fin),
             QStringLiteral("Ping"));
    QCOMPARE(texte->textAfterOffset(3, QAccessible::WordBoundary, &debut, &fin),
             QStringLiteral("10.0.0.1"));
    QCOMPARE(texte->textAtOffset(0, QAccessible::WordBoundary, &debut, &fin), QString());
    QCOMPARE(texte->textAtOffset(mac + 2, QAccessible::CharBoundary, &debut, &fin),
             QStringLiteral("-"));
    texte->setCursorPosition(mac);
    QTest::keyClick(&console, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(texte->selectionCount(), 1);
    texte->selection(0, &debut, &fin);
    QCOMPARE(texte->text(debut, fin), QStringLiteral("00-AA-00-95-A0-58"));
    QString copie;
    connect(&console, &ConsoleHote::motChoisi, &console,
            [&copie](const QString& mot) { copie = mot; });
    texte->setCursorPosition(static_cast<int>(tout.indexOf(QStringLiteral("10.0"))));
    QTest::keyClick(&console, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(&console, Qt::Key_Return);
    QCOMPARE(copie, QStringLiteral("10.0.0.1"));
  }

  // The notification that speaks is a notification to screen readers,
  // reported as appearing each time it speaks.
  void une_annonce_est_une_notification_qui_apparait() {
    QWidget fenetre;
    annoncer(&fenetre, QStringLiteral("Durée de vie : 0F9, calculé"));
    auto* annonce = fenetre.findChild<QWidget*>(QStringLiteral("annonce"));
    QVERIFY(annonce != nullptr);
    QCOMPARE(interface_de(annonce)->role(), QAccessible::Notification);
    QCOMPARE(nom(annonce), QStringLiteral("Durée de vie : 0F9, calculé"));
    QVERIFY(!annonce->isVisible());
    QCOMPARE(annonce->focusPolicy(), Qt::NoFocus);
    // The next one, whatever control asked, comes from another notification
    // of the same window (a screen reader drops an object's appearance that
    // follows its own too closely), and the window keeps a few of them only.
    auto* bouton = new QWidget(&fenetre);
    annoncer(bouton, QStringLiteral("encore"));
    auto* suivante = fenetre.findChild<QWidget*>(QStringLiteral("annonce"));
    QVERIFY(suivante != nullptr && suivante != annonce);
    QCOMPARE(interface_de(suivante)->role(), QAccessible::Notification);
    QCOMPARE(fenetre.findChildren<QWidget*>(QStringLiteral("annonce")).size(), 1);
    QCOMPARE(derniere_annonce(bouton), QStringLiteral("encore"));
    for (int i = 0; i < 20; ++i) annoncer(bouton, QString::number(i));
    QCOMPARE(derniere_annonce(&fenetre), QStringLiteral("19"));
    QVERIFY(fenetre.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size() <= 5);
    // Silenced (a demonstration replaying its steps), nothing is said; then
    // speech comes back.
    {
      const SilenceAnnonces silence;
      annoncer(bouton, QStringLiteral("rejoué"));
      QCOMPARE(derniere_annonce(&fenetre), QStringLiteral("19"));
    }
    annoncer(bouton, QStringLiteral("arrivé"));
    QCOMPARE(derniere_annonce(&fenetre), QStringLiteral("arrivé"));
  }
};

QV_ESSAI_FENETRES(TestAccessible)
#include "test_accessible.moc"
