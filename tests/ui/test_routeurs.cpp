// The two router windows, driven through real clicks on their controls:
// creation and waiting state, activation, the console, the layer selector,
// reception, copies, computations and the forwarding check, and whole
// paths through one or both routers.
#include <QAccessible>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMap>
#include <QMenu>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include "model/controle.h"
#include "model/generation.h"
#include "model/passage.h"
#include "model/presentation.h"
#include "support/coups_du_corrige.h"
#include "support/essais_fenetres.h"
#include "support/gestes.h"
#include "support/routeurs_essai.h"
#include "ui/grille.h"
#include "ui/routers/differences_routeur.h"
#include "ui/texte.h"

namespace {

using Genre = Dialogues::Genre;
// Rows of a routing table, by row number.
using Reseaux = QMap<int, QString>;

// Elsewhere the file turns a number from 0 to 3 into a Couche with static_cast, and the `noms`
// array further down lists the layers in this same order, so those lines and this array must
// agree.
constexpr std::array<Couche, 4> toutes_couches{Couche::application, Couche::transport, Couche::ip,
                                               Couche::mac};

// Gives a station's MAC address from the model's table as a QString. The last test compares it
// with row 3 of the outgoing MAC grid to check which station the next hop goes to.
QString mac(const Global& g, int station) {
  return vers_qt(g.table_mac[station]);
}

using gestes::cliquer;
using gestes::double_cliquer;

// The outgoing grid of a layer, as its column 0 reads.
QStringList colonne_a_emettre(FenetreRouteur& f, Couche couche) {
  // Reads column 0 of each row from top to bottom. A grid with no rows gives an empty list, and
  // comparing it with a model cell then fails.
  QStringList valeurs;
  GrilleChaines* grille = f.grille_a_emettre(couche);
  for (int ligne = 0; ligne < grille->rowCount(); ++ligne) valeurs << grille->texte(0, ligne);
  return valeurs;
}

// Received grids keep labels in their fixed columns (the IP grid's column 0 reads "Durée de vie"
// on row 3), so the value is read from the first column after them.
QStringList colonne_recue(FenetreRouteur& f, Couche couche) {
  QStringList valeurs;
  GrilleChaines* grille = f.grille_recue(couche);
  for (int ligne = 0; ligne < grille->rowCount(); ++ligne) {
    valeurs << grille->texte(grille->colonnes_fixes(), ligne);
  }
  return valeurs;
}

// The layer panels that are shown.
int panneaux_visibles(FenetreRouteur& f) {
  int n = 0;
  // Each bool counts as 0 or 1. isVisibleTo the frame area counts a panel that is set to show even
  // while the area or window is hidden, so a hidden window still gives 0 or 1.
  for (Couche couche : toutes_couches) n += f.panneau_couche(couche)->isVisibleTo(f.zone_trame());
  return n;
}

// The frame to forward, whole and right: the answer key's moves at router
// `r` played on the window's controls.
void jouer_trame_juste(RouteursEssai& e, int r) {
  // The answer key's step for router `r` depends on the exercise and hop the model holds, so this
  // must run after the frame has been received there.
  const EtapeCorrigee etape = etape_du_corrige(e.g, EtapeCorrigee::Genre::routeur, r);
  // A failed QVERIFY here returns only from this helper, as QtTest does. The calling test goes on
  // and fails later at the checks on its messages or error count.
  QVERIFY(jouer_etape_routeur(e.routeur(r), etape));
}

// Opens router `r` and accepts the frame that waits there.
void recevoir(RouteursEssai& e, int r) {
  // The zone check confirms that reception switched the window from waiting to work. Without it,
  // later clicks on hidden grids would test nothing.
  e.recevoir(r);
  QVERIFY(e.routeur(r).zone_trame()->isVisible());
}

// Every text of the window fits its control: labels, buttons, grid cells.
void verifier_textes_visibles(FenetreRouteur& f) {
  // Skips empty labels and labels hidden relative to the window. Wrapped labels must fit their
  // height at the current width, while other labels must fit their width.
  for (auto* label : f.findChildren<QLabel*>()) {
    if (label->text().isEmpty() || !label->isVisibleTo(&f)) continue;
    if (label->wordWrap()) {
      QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
               qPrintable(label->objectName() + label->text()));
    } else {
      QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
    }
  }
  for (auto* bouton : f.findChildren<QPushButton*>()) {
    // Allows 6 pixels beyond the text's advance for the button's frame. For example, a 94-pixel
    // text passes in a 100-pixel button but fails in a 99-pixel one.
    QVERIFY2(QFontMetrics(bouton->font()).horizontalAdvance(bouton->text()) + 6 <= bouton->width(),
             qPrintable(bouton->text()));
  }
  // Tool buttons carry a picture above the text, so both the width and the height of the size hint
  // are checked.
  for (auto* outil : f.findChildren<QToolButton*>()) {
    QVERIFY2(outil->sizeHint().width() <= outil->width(), qPrintable(outil->objectName()));
    QVERIFY2(outil->sizeHint().height() <= outil->height(), qPrintable(outil->objectName()));
  }
  for (auto* grille : f.findChildren<GrilleChaines*>()) {
    const QFontMetrics mesures(grille->font());
    for (int ligne = 0; ligne < grille->rowCount(); ++ligne) {
      // A hidden grid's viewport does not give its laid-out size, so the last column's cell is
      // checked against the viewport only when the grid is shown.
      if (grille->isVisible()) {
        QVERIFY2(grille->viewport()->rect().contains(
                     grille->rectangle(grille->columnCount() - 1, ligne)),
                 qPrintable(grille->objectName()));
      }
      for (int colonne = 0; colonne < grille->columnCount(); ++colonne) {
        const QString texte = grille->texte(colonne, ligne);
        // The comparison here is strict, unlike the one for buttons. A 94-pixel text needs a
        // column of at least 101 pixels, because 94 + 6 = 100 is not less than 100.
        QVERIFY2(mesures.horizontalAdvance(texte) + 6 < grille->columnWidth(colonne),
                 qPrintable(grille->objectName() + QStringLiteral(": ") + texte));
      }
    }
  }
}

// When QV_CAPTURES names a folder, saves a picture of the window there
// (scripts/captures_routeurs.sh runs the tests on a virtual X display for
// this). Otherwise does nothing.
void capturer(FenetreRouteur& f, const QString& nom) {
  // If the variable is not set or is empty, the function returns before touching the window, so
  // normal runs are neither slowed nor shifted in focus.
  const QString dossier = qEnvironmentVariable("QV_CAPTURES");
  if (dossier.isEmpty()) return;
  f.raise();
  f.activateWindow();
  // The 150 ms wait lets the raised window paint before the picture is taken.
  QTest::qWait(150);
  const QString chemin = dossier + QLatin1Char('/') + nom + QStringLiteral(".png");
  // On the xcb platform the window is captured by an external `import` command using its native
  // id, and the return code is not checked. On other platforms the widget renders itself with
  // grab().
  if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-window"), QString::number(f.winId()), chemin});
  } else {
    f.grab().save(chemin);
  }
}

// No two controls shown in `parent` overlap (the layer panels overlap by
// design, but only one is ever shown).
void verifier_sans_chevauchement(QWidget* parent) {
  // Only direct children are compared, because nested controls are checked with their own parent.
  // Separate windows and children hidden relative to `parent` are left out.
  QList<QWidget*> vus;
  for (QWidget* controle : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (controle->isVisibleTo(parent) && !controle->isWindow()) vus << controle;
  }
  for (qsizetype i = 0; i < vus.size(); ++i) {
    for (qsizetype j = i + 1; j < vus.size(); ++j) {
      // The designed boxes of a prompt and of the grid under it share their
      // edge row; nothing more.
      const QRect a = vus[i]->geometry().adjusted(0, 0, -1, -1);
      // Taking one pixel off the right and bottom lets boxes that only touch pass. A prompt at y 0
      // with height 10 covers rows 0 to 9, and a grid starting at y 9 no longer meets it once that
      // row is dropped.
      const QRect b = vus[j]->geometry().adjusted(0, 0, -1, -1);
      // A control without a "text" property adds an empty string to the failure message, which
      // still names both controls.
      QVERIFY2(!a.intersects(b),
               qPrintable(vus[i]->objectName() + QStringLiteral(" / ") + vus[j]->objectName() +
                          QStringLiteral(" ") + vus[i]->property("text").toString() +
                          vus[j]->property("text").toString()));
    }
  }
}

}  // namespace

// Each slot ending in _data fills rows for the slot of the same name, which reads them with QFETCH
// and runs once per row.
class TestRouteurs : public QObject {
  Q_OBJECT

 private slots:
  void la_creation_suit_la_table_des_differences_data() {
    QTest::addColumn<int>("r");
    QTest::addColumn<bool>("taille_fixe");
    QTest::addColumn<QString>("cache");
    QTest::addColumn<int>("lignes_cache");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("cache_surligne");
    QTest::addColumn<QString>("bulle_tables");
    QTest::addColumn<QString>("bulle_mac_recue");
    QTest::addColumn<QString>("bulle_mac_a_emettre");
    QTest::addColumn<bool>("biseaux");
    // The last column tells whether the "Trame reçue" button and both tables are enabled before
    // any frame arrives.
    QTest::addColumn<bool>("tables_actives");  // before any frame
    // Routeur 1 has a fixed border, Routeur 2 can be resized.
    QTest::newRow("Routeur 1") << 1 << true << "g_mac1r" << 7 << "table_r1" << true
                               << "Double click sur la valeur à copier" << QString()
                               << "Click sur la case destinatrice" << true << false;
    QTest::newRow("Routeur 2")
        << 2 << false << "g_mac2r" << 8 << "table_r2" << false
        << "Double click sur la case à copier"
        << "Double click sur la case à copier"
        << "Click sur la case destinatrice ou double click sur la case à calculer" << false << true;
  }
  void la_creation_suit_la_table_des_differences() {
    QFETCH(int, r);
    QFETCH(bool, taille_fixe);
    QFETCH(QString, cache);
    QFETCH(int, lignes_cache);
    QFETCH(QString, table);
    QFETCH(bool, cache_surligne);
    QFETCH(QString, bulle_tables);
    QFETCH(QString, bulle_mac_recue);
    QFETCH(QString, bulle_mac_a_emettre);
    QFETCH(bool, biseaux);
    QFETCH(bool, tables_actives);
    RouteursEssai e;
    FenetreRouteur& f = e.routeur(r);
    QCOMPARE(f.objectName(), QStringLiteral("f_routeur%1").arg(r));
    QCOMPARE(f.windowTitle(), QStringLiteral("Routeur %1").arg(r));
    // A new window's console holds only its prompt. It is read-only and drawn on the dark base
    // colour checked next.
    QCOMPARE(f.console()->toPlainText(), QStringLiteral("Routeur%1>").arg(r));
    QVERIFY(f.console()->isReadOnly());
    QCOMPARE(f.console()->palette().color(QPalette::Base), QColor(64, 0, 64));
    // A fixed border shows as equal minimum and maximum sizes. Both windows start at 631 by 452
    // either way.
    QCOMPARE(f.minimumSize() == f.maximumSize(), taille_fixe);
    QCOMPARE(f.size(), QSize(631, 452));

    QCOMPARE(f.grille_cache()->objectName(), cache);
    QCOMPARE(f.grille_cache()->rowCount(), lignes_cache);
    QCOMPARE(f.grille_table()->objectName(), table);
    QCOMPARE(f.grille_cache()->surligne_toujours(), cache_surligne);
    QCOMPARE(f.grille_cache()->toolTip(), bulle_tables);
    QCOMPARE(f.grille_table()->toolTip(), bulle_tables);
    QCOMPARE(f.grille_recue(Couche::mac)->toolTip(), bulle_mac_recue);
    QCOMPARE(f.grille_a_emettre(Couche::mac)->toolTip(), bulle_mac_a_emettre);
    // The two bevel widgets exist only where the row asks for them, and they are found by name
    // anywhere in the window.
    QCOMPARE(f.findChild<QWidget*>("Bevel1") != nullptr, biseaux);
    QCOMPARE(f.findChild<QWidget*>("Bevel2") != nullptr, biseaux);

    // Waiting: the tables and "Trame reçue" wait for a frame, or are
    // enabled from the start.
    f.show();
    // The window has just been shown with no exercise, so only the waiting state is visible. The
    // selector, "Show" and the forwarding button are enabled from the start.
    QVERIFY(!f.zone_trame()->isVisible());
    QVERIFY(f.bouton_recu()->isVisible());
    QCOMPARE(f.bouton_recu()->isEnabled(), tables_actives);
    QCOMPARE(f.grille_cache()->isEnabled(), tables_actives);
    QCOMPARE(f.grille_table()->isEnabled(), tables_actives);
    QVERIFY(f.bouton_show()->isEnabled());
    QVERIFY(f.grille_couches()->isEnabled());
    QVERIFY(f.bouton_emettre()->isEnabled());
    QCOMPARE(f.couche_visible(), std::nullopt);

    // Every control of the layout table stands where it was designed, in
    // its designed parent; a grid's size follows from its cells.
    for (const PlaceControle& place : disposition_routeur) {
      QString nom = QString::fromUtf8(place.nom);
      // The layout table uses one shared name for the cache grid and the routing grid. This swaps
      // in this router's own name, for example g_mac1r on Routeur 1.
      if (nom == "g_mac") nom = f.grille_cache()->objectName();
      if (nom == "table_r") nom = f.grille_table()->objectName();
      auto* controle = f.findChild<QWidget*>(nom);
      // An empty box for this router means the control must not exist in this window at all.
      if (place.pour(r).isEmpty()) {
        QVERIFY2(controle == nullptr, qPrintable(nom));
        continue;
      }
      QVERIFY2(controle != nullptr, qPrintable(nom));
      const QRect& prevu = place.pour(r);
      // A grid is checked only by its top-left corner, because its size comes from its cells and
      // not from the designed box.
      if (qobject_cast<GrilleChaines*>(controle) != nullptr) {
        QCOMPARE(controle->pos(), prevu.topLeft());
      } else {
        // Where a text needs it a control grows, always over its designed box.
        QCOMPARE(controle->y(), prevu.y());
        QVERIFY2(controle->geometry().contains(prevu), qPrintable(nom));
      }
    }
    for (Couche couche : toutes_couches) {
      // Columns are 100 pixels wide, or 110 for IP, and may grow by at most 10. The row height is
      // fixed at 24.
      const int largeur = couche == Couche::ip ? 110 : 100;
      // Designed widths, widened only where a text would not fit.
      QVERIFY(f.grille_a_emettre(couche)->columnWidth(0) >= largeur);
      QVERIFY(f.grille_a_emettre(couche)->columnWidth(0) <= largeur + 10);
      QCOMPARE(f.grille_a_emettre(couche)->rowHeight(0), 24);
      // Red may come from the grid's base colour or from the background of its first item, and
      // either one passes.
      QCOMPARE(f.grille_a_emettre(couche)->palette().color(QPalette::Base) == Qt::red ||
                   f.grille_a_emettre(couche)->item(0, 0)->background().color() == Qt::red,
               true);
      QVERIFY(f.grille_a_emettre(couche)->surligne_toujours());
    }
    QCOMPARE(f.grille_couches()->columnWidth(0), 80);
    QVERIFY(f.grille_couches()->surligne_toujours());

    // A picture above "Tout copier", grey while the button is disabled.
    QToolButton* tout = f.bouton_tout_copier(Couche::ip);
    QCOMPARE(tout->text(), QStringLiteral("Tout copier"));
    // The two images differ only if the icon gives a separate greyed picture for the disabled
    // state.
    QVERIFY(tout->icon().pixmap(QSize(32, 20), QIcon::Normal).toImage() !=
            tout->icon().pixmap(QSize(32, 20), QIcon::Disabled).toImage());
    // The MAC layer has no "Tout copier" button, and the lookup gives nullptr for it.
    QCOMPARE(f.bouton_tout_copier(Couche::mac), nullptr);

    // Whatever a student reads or uses has a French name for screen readers.
    for (QWidget* controle : f.findChildren<QWidget*>()) {
      // Qt's inner widgets have no object name, so only named grids, buttons and "Panel..."
      // widgets must carry an accessible name.
      if (controle->objectName().isEmpty()) continue;  // parts of Qt's own widgets
      if (qobject_cast<GrilleChaines*>(controle) || qobject_cast<QAbstractButton*>(controle) ||
          controle->objectName().startsWith(QStringLiteral("Panel"))) {
        QVERIFY2(!controle->accessibleName().isEmpty(), qPrintable(controle->objectName()));
      }
    }
  }

  void chaque_activation_redessine_le_cache_dans_un_ordre_tournant_data() {
    QTest::addColumn<int>("r");
    // Only these rows of the routing table are fixed. The others come from routes_affichees and
    // are compared as a whole below.
    QTest::addColumn<Reseaux>("reseaux");  // routing-table rows known in advance
    QTest::newRow("Routeur 1") << 1 << Reseaux{{1, "192.168.101.000"}, {3, "000.000.000.000"}};
    QTest::newRow("Routeur 2") << 2 << Reseaux{{3, "010.000.000.000"}};
  }
  void chaque_activation_redessine_le_cache_dans_un_ordre_tournant() {
    QFETCH(int, r);
    QFETCH(Reseaux, reseaux);
    RouteursEssai e;
    FenetreRouteur& f = e.routeur(r);
    const int cache = f.differences().profil().cache;
    // Cache entries are numbered from 1 to n in the model, and grid rows 1 to n show them.
    const int n = taille_cache(cache);
    QStringList stocke;
    for (int k = 1; k <= n; ++k) stocke << vers_qt(e.g.caches_arp[cache][k].mac);
    QSet<QString> ordres;
    for (int fois = 0; fois < 12; ++fois) {
      f.show();
      QStringList vu;
      for (int ligne = 1; ligne <= n; ++ligne) {
        vu << f.grille_cache()->texte(0, ligne);
        // Each row keeps a cache entry whole: its MAC beside its IP.
        const int k = static_cast<int>(stocke.indexOf(vu.last())) + 1;
        QVERIFY(k >= 1);
        QCOMPARE(f.grille_cache()->texte(1, ligne), vers_qt(e.g.caches_arp[cache][k].ip));
      }
      // The stored order rotated, read forwards or backwards.
      const qsizetype debut = stocke.indexOf(vu.first());
      QStringList en_avant, en_arriere;
      for (int k = 0; k < n; ++k) {
        en_avant << stocke[(debut + k) % n];
        en_arriere << stocke[(debut - k + n) % n];
      }
      QVERIFY(vu == en_avant || vu == en_arriere);
      ordres.insert(vu.join(','));
      f.hide();
    }
    // Over twelve showings the window must show at least two different orders. A window that kept
    // one order every time fails here.
    QVERIFY(ordres.size() > 1);

    const std::vector<Route> routes = routes_affichees(e.g, r);
    for (int ligne = 1; ligne <= 3; ++ligne) {
      QCOMPARE(f.grille_table()->texte(0, ligne), vers_qt(routes[ligne - 1].reseau));
      QCOMPARE(f.grille_table()->texte(1, ligne), vers_qt(routes[ligne - 1].passerelle));
      QCOMPARE(f.grille_table()->texte(2, ligne), vers_qt(routes[ligne - 1].cout));
    }
    for (auto ligne = reseaux.cbegin(); ligne != reseaux.cend(); ++ligne) {
      QCOMPARE(f.grille_table()->texte(0, ligne.key()), ligne.value());
    }
  }

  void show_interfaces_remplace_la_console_par_cinq_lignes() {
    RouteursEssai e;
    FenetreRouteur& f = e.routeur(1);
    f.show();
    // Pressing twice checks the result of a repeat. The console below holds one command line and
    // four answer lines, not ten lines.
    for (int fois = 0; fois < 2; ++fois) {
      cliquer(f.bouton_show());
      QMenu* menu = f.menu_show();
      // The menu pops up after the click returns, so both its opening and closing are awaited with
      // QTRY.
      QTRY_VERIFY(menu->isVisible());
      QAction* action = menu->actions().value(0);
      QCOMPARE(action->text(), QStringLiteral("Show Interfaces"));
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      QTRY_VERIFY(!menu->isVisible());
    }
    QCOMPARE(f.console()->toPlainText().split('\n'),
             QStringList({"Routeur1> Show Interfaces", "interface Ethernet 0",
                          " ip address 192.168.101.205  255.255.255.000", "interface Ethernet 1",
                          " ip address 172.020.121.206  255.255.000.000"}));
  }

  void trame_recue_sans_trame_compte_une_erreur_data() {
    QTest::addColumn<int>("r");
    QTest::addColumn<QStringList>("messages");
    // Routeur 1's button cannot be pressed before the first exercise;
    // Routeur 2's can, and no frame waits there.
    QTest::newRow("Routeur 1 attend une trame") << 1 << QStringList();
    QTest::newRow("Routeur 2 n'est pas destinataire")
        << 2 << QStringList{"Il n'est pas destinataire d'une trame !"};
  }
  void trame_recue_sans_trame_compte_une_erreur() {
    QFETCH(int, r);
    QFETCH(QStringList, messages);
    RouteursEssai e;
    e.routeur(r).show();
    cliquer(e.routeur(r).bouton_recu());
    // Each expected message adds one error: none for Routeur 1, whose button is disabled, and one
    // warning for Routeur 2.
    QCOMPARE(e.g.cumul_erreurs, static_cast<int>(messages.size()));
    QCOMPARE(e.dialogues.textes(), messages);
    for (const auto& boite : e.dialogues.boites) QCOMPARE(boite.genre, Genre::avertissement);
    QVERIFY(!e.routeur(r).zone_trame()->isVisible());
    QVERIFY(e.routeur(r).bouton_recu()->isVisible());
  }

  void la_reception_ouvre_le_travail_et_le_selecteur_montre_une_couche() {
    RouteursEssai e("1 4 P\r\n");
    e.nouvel_exercice();
    QCOMPARE(e.routeur(1).windowTitle(), vers_qt(legende_routeur(e.g, 1)));
    e.emission_hote();
    recevoir(e, 1);
    FenetreRouteur& f = e.routeur(1);
    QVERIFY(!f.bouton_recu()->isVisible());
    QVERIFY(f.indication()->isVisible());
    QVERIFY(f.bouton_emettre()->isEnabled());
    QVERIFY(f.grille_cache()->isEnabled());
    QVERIFY(f.grille_table()->isEnabled());
    // Reception shows the frame area, but no layer panel appears until a row of the selector is
    // chosen.
    QCOMPARE(panneaux_visibles(f), 0);
    // The received frame as the model holds it; the frame to forward empty.
    const EtatRouteur& etat = e.g.routeurs[1];
    QCOMPARE(f.grille_recue(Couche::application)->texte(0, 0), QStringLiteral("abcdefghi..."));
    for (Couche couche : toutes_couches) {
      QCOMPARE(f.grille_recue(couche)->isEnabled(), true);
      QCOMPARE(f.grille_a_emettre(couche)->isEnabled(), true);
      // For every row of every layer, the received value matches the model's frame, and nothing
      // has been written yet in the frame to forward.
      for (int ligne = 0; ligne < Trame::lignes(couche); ++ligne) {
        QCOMPARE(colonne_recue(f, couche)[ligne], vers_qt(etat.recue.cellule(couche, ligne)));
        QCOMPARE(colonne_a_emettre(f, couche)[ligne], QString());
      }
    }
    QCOMPARE(f.grille_recue(Couche::ip)->texte(0, 3), QStringLiteral("Durée de vie"));
    QCOMPARE(f.grille_recue(Couche::mac)->texte(0, 0), QStringLiteral("Total de Contrôle"));
    verifier_textes_visibles(f);

    // Each row of the selector leaves exactly its own panel shown, the
    // cells and current cells untouched.
    cliquer(f.grille_a_emettre(Couche::ip), 0, 4);
    // Row k of the selector is cast straight to a Couche. The repeated 3 checks that choosing the
    // shown layer again still leaves exactly one panel.
    for (int k : {2, 0, 3, 3, 1}) {
      cliquer(f.grille_couches(), 0, k);
      QCOMPARE(panneaux_visibles(f), 1);
      QVERIFY(f.panneau_couche(static_cast<Couche>(k))->isVisible());
      QCOMPARE(f.couche_visible(), static_cast<Couche>(k));
      verifier_textes_visibles(f);
    }
    QCOMPARE(f.grille_a_emettre(Couche::ip)->ligne_courante(), 4);
    QCOMPARE(colonne_recue(f, Couche::application)[0], QStringLiteral("abcdefghi..."));

    // The destination cell stays marked on the red grid, focus or not.
    cliquer(f.grille_couches(), 0, 2);
    GrilleChaines* ip = f.grille_a_emettre(Couche::ip);
    cliquer(ip, 0, 4);
    // Without a focus window, as on a virtual display, focus cannot be checked. The painted
    // colours below are checked either way.
    QVERIFY(ip->hasFocus() || !QGuiApplication::focusWindow());
    const QImage image = ip->viewport()->grab().toImage();
    const QColor surlignage = ip->palette().color(QPalette::Active, QPalette::Highlight);
    // Three pixels inside the chosen cell show the highlight colour, while another cell of the
    // same grid stays red.
    QCOMPARE(image.pixelColor(ip->rectangle(0, 4).topLeft() + QPoint(3, 3)), surlignage);
    QCOMPARE(image.pixelColor(ip->rectangle(0, 2).topLeft() + QPoint(3, 3)), QColor(Qt::red));

    // A new exercise puts the window back to waiting.
    f.preparer_exercice(QStringLiteral("Routeur 1        . Question= x"));
    QVERIFY(!f.isVisible());
    f.show();
    QVERIFY(f.bouton_recu()->isVisible() && f.bouton_recu()->isEnabled());
    QVERIFY(!f.zone_trame()->isVisible());
    QVERIFY(!f.indication()->isVisibleTo(&f));
    QCOMPARE(f.windowTitle(), QStringLiteral("Routeur 1        . Question= x"));
  }

  void chaque_couche_tient_dans_sa_fenetre_data() {
    QTest::addColumn<QByteArray>("exercices");
    QTest::addColumn<int>("r");
    QTest::newRow("Routeur 1") << QByteArray("1 4 P\r\n") << 1;
    // The exercise from station 4 to station 1 makes the frame reach Routeur 2 first, so that
    // window gets a frame to lay out.
    QTest::newRow("Routeur 2") << QByteArray("4 1 P\r\n") << 2;
  }
  void chaque_couche_tient_dans_sa_fenetre() {
    QFETCH(QByteArray, exercices);
    QFETCH(int, r);
    RouteursEssai e(exercices);
    e.nouvel_exercice();
    e.emission_hote();
    FenetreRouteur& f = e.routeur(r);
    f.show();
    verifier_textes_visibles(f);
    verifier_sans_chevauchement(&f);
    capturer(f, QStringLiteral("routeur%1_attente").arg(r));
    cliquer(f.bouton_recu());
    jouer_trame_juste(e, r);
    // These names are indexed by the Couche value and give capture file names such as routeur1_ip.
    const char* const noms[4] = {"application", "transport", "ip", "mac"};
    for (Couche couche : toutes_couches) {
      e.choisir_couche(r, couche);
      verifier_textes_visibles(f);
      // Nothing of the layer's panel lies outside the frame area.
      QWidget* panneau = f.panneau_couche(couche);
      QVERIFY(f.zone_trame()->rect().contains(panneau->geometry()));
      for (QWidget* controle : panneau->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QVERIFY2(panneau->rect().contains(controle->geometry()),
                 qPrintable(controle->objectName()));
      }
      verifier_sans_chevauchement(panneau);
      verifier_sans_chevauchement(f.zone_trame());
      verifier_sans_chevauchement(&f);
      capturer(
          f,
          QStringLiteral("routeur%1_%2").arg(r).arg(QLatin1String(noms[static_cast<int>(couche)])));
    }
    cliquer(f.bouton_show());
    // The first menu action is triggered directly and the menu is then hidden, so the capture
    // shows the console's answer without the open menu.
    f.menu_show()->actions().value(0)->trigger();
    f.menu_show()->hide();
    capturer(f, QStringLiteral("routeur%1_show").arg(r));

    // Forwarded, then opened again: everything disabled, the arrows grey.
    cliquer(f.bouton_emettre());
    QCOMPARE(e.dialogues.textes(), QStringList());
    f.show();
    e.choisir_couche(r, Couche::ip);
    verifier_textes_visibles(f);
    capturer(f, QStringLiteral("routeur%1_transmis").arg(r));
  }

  void tout_copier_seul_echoue_avec_les_messages_dans_l_ordre_data() {
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("ajout");
    // Routeur 1 adds one error for each per-layer count message, so the two count lines add 2.
    // Routeur 2 adds the counts themselves, 2 + 4 = 6.
    QTest::newRow("Routeur 1 ajoute une erreur par message") << 1 << 2;
    QTest::newRow("Routeur 2 ajoute le total") << 2 << 6;
  }
  void tout_copier_seul_echoue_avec_les_messages_dans_l_ordre() {
    QFETCH(int, r);
    QFETCH(int, ajout);
    TrameRecue e(r);
    FenetreRouteur& f = e.fenetre();
    // The MAC layer is left as received, because it has no copy-all button. Its check value and
    // addresses are what the MAC messages report.
    for (Couche couche : {Couche::application, Couche::transport, Couche::ip}) {
      e.choisir_couche(r, couche);
      cliquer(f.bouton_tout_copier(couche));
    }
    QCOMPARE(colonne_a_emettre(f, Couche::ip), colonne_recue(f, Couche::ip));
    QCOMPARE(colonne_a_emettre(f, Couche::transport), colonne_recue(f, Couche::transport));
    const auto avant = e.g.cumul_erreurs;
    cliquer(f.bouton_emettre());
    QCOMPARE(e.dialogues.textes(),
             QStringList({"Mettre à jour la durée de vie au niveau réseau",
                          "Recalculer le Total de Contrôle au niveau réseau",
                          "Recalculer le Total de Contrôle au niveau MAC",
                          "2 erreur(s) au niveau réseau", "4 erreur(s) au niveau MAC"}));
    for (const auto& boite : e.dialogues.boites) QCOMPARE(boite.genre, Genre::erreur);
    QCOMPARE(e.g.cumul_erreurs - avant, ajout);
    // The window stays open for another attempt.
    QVERIFY(f.isVisible());
    QVERIFY(f.bouton_emettre()->isEnabled());
  }

  void les_adresses_mac_recues_donnent_deux_erreurs_mac() {
    TrameRecue e(1);
    FenetreRouteur& f = e.fenetre();
    jouer_trame_juste(e, 1);
    // The received addresses are those of the previous hop.
    for (int ligne : {2, 3}) {
      cliquer(f.grille_a_emettre(Couche::mac), 0, ligne);
      double_cliquer(f.grille_recue(Couche::mac), 1, ligne);
    }
    QCOMPARE(colonne_a_emettre(f, Couche::mac).mid(1), colonne_recue(f, Couche::mac).mid(1));
    // A double-click on row 0 computes the MAC check value again over the copied addresses, so the
    // only errors left are the two wrong addresses.
    double_cliquer(f.grille_a_emettre(Couche::mac), 0, 0);
    cliquer(f.bouton_emettre());
    QCOMPARE(e.dialogues.textes(), QStringList{"2 erreur(s) au niveau MAC"});
    // Routeur 1 adds one error for the one MAC count message, not two.
    QCOMPARE(e.g.cumul_erreurs, 1);  // Routeur 1: one per layer message
  }

  void le_total_mac_calcule_avant_la_duree_de_vie_est_a_refaire() {
    TrameRecue e(2);
    FenetreRouteur& f = e.fenetre();
    jouer_trame_juste(e, 2);
    // Copy the IP layer again, compute the MAC check value first, then the
    // time-to-live and the IP check value.
    e.choisir_couche(2, Couche::ip);
    cliquer(f.bouton_tout_copier(Couche::ip));
    e.choisir_couche(2, Couche::mac);
    double_cliquer(f.grille_a_emettre(Couche::mac), 0, 0);
    const QString total_mac = f.grille_a_emettre(Couche::mac)->texte(0, 0);
    // The computed MAC check value is eight characters long. It is kept so the later computation
    // can be shown to give a different value.
    QCOMPARE(total_mac.size(), 8);
    e.choisir_couche(2, Couche::ip);
    double_cliquer(f.grille_a_emettre(Couche::ip), 0, 3);
    // A double-click on row 3 writes the time-to-live as the model's current value minus one.
    QCOMPARE(f.grille_a_emettre(Couche::ip)->texte(0, 3),
             vers_qt(texte_ttl(static_cast<std::uint8_t>(e.g.ttl_courant - 1))));
    double_cliquer(f.grille_a_emettre(Couche::ip), 0, 5);
    cliquer(f.bouton_emettre());
    // Changing the IP layer after the MAC check value was computed makes that value stale. Only
    // that one MAC error is reported.
    QCOMPARE(e.dialogues.textes(), QStringList({"Recalculer le Total de Contrôle au niveau MAC",
                                                "1 erreur(s) au niveau MAC"}));
    // Computed again, last, the frame passes.
    e.dialogues.oublier();
    e.choisir_couche(2, Couche::mac);
    double_cliquer(f.grille_a_emettre(Couche::mac), 0, 0);
    // The value differs because the IP layer changed in between. The frame then passes and the
    // window hides.
    QVERIFY(f.grille_a_emettre(Couche::mac)->texte(0, 0) != total_mac);
    cliquer(f.bouton_emettre());
    QCOMPARE(e.dialogues.textes(), QStringList());
    QVERIFY(!f.isVisible());
  }

  void la_case_destinatrice_survit_a_une_nouvelle_reception() {
    TrameRecue e(1, "1 2 T\r\n");
    FenetreRouteur& f = e.fenetre();
    jouer_trame_juste(e, 1);
    e.choisir_couche(1, Couche::transport);
    cliquer(f.grille_a_emettre(Couche::transport), 0, 2);
    cliquer(f.bouton_emettre());
    // The destination row is chosen with no copy, and the answer key's frame still passes without
    // a message.
    QCOMPARE(e.dialogues.textes(), QStringList());

    e.nouvel_exercice();
    e.emission_hote();
    recevoir(e, 1);
    // The transport layer is still the one shown, row 2 still chosen.
    QCOMPARE(f.couche_visible(), Couche::transport);
    // Received transport row 0 goes into the still-chosen row 2, and the port_source value appears
    // there.
    double_cliquer(f.grille_recue(Couche::transport), 1, 0);
    QCOMPARE(colonne_a_emettre(f, Couche::transport),
             QStringList({"", "", vers_qt(e.g.port_source), ""}));
    QVERIFY(!e.g.routeurs[1].total_mac_calcule);
  }

  void un_double_clic_sur_une_etiquette_copie_la_ligne_courante() {
    TrameRecue e(1);
    FenetreRouteur& f = e.fenetre();
    e.choisir_couche(1, Couche::ip);
    cliquer(f.grille_a_emettre(Couche::ip), 0, 4);
    // Clicking the value in row 1 makes it the current row of the received grid.
    cliquer(f.grille_recue(Couche::ip), 1, 1);         // the destination address
    // A double-click on a label cell copies the current row, row 1, and not the row clicked. The
    // current row stays 1, and the copy lands in the outgoing row 4.
    double_cliquer(f.grille_recue(Couche::ip), 0, 2);  // the label "Protocole"
    QCOMPARE(f.grille_recue(Couche::ip)->ligne_courante(), 1);
    QCOMPARE(colonne_a_emettre(f, Couche::ip),
             QStringList({"", "", "", "", vers_qt(e.g.table_ip[4]), ""}));
  }

  void une_copie_des_tables_sans_couche_affichee_n_ecrit_rien() {
    TrameRecue e(2);
    FenetreRouteur& f = e.fenetre();
    // No selector row has been chosen yet after reception on Routeur 2.
    QCOMPARE(f.couche_visible(), std::nullopt);
    double_cliquer(f.grille_a_emettre(Couche::mac), 0, 0);
    QVERIFY(e.g.routeurs[2].total_mac_calcule);
    const Trame avant = e.g.routeurs[2].a_emettre;
    // With no layer shown, a double-click on the cache or on the routing table writes nothing into
    // the frame, but it still clears the computed MAC check flag.
    double_cliquer(f.grille_cache(), 0, 1);
    double_cliquer(f.grille_table(), 1, 2);
    QCOMPARE(e.g.routeurs[2].a_emettre, avant);
    QVERIFY(!e.g.routeurs[2].total_mac_calcule);
    for (Couche couche : {Couche::application, Couche::transport, Couche::ip}) {
      QCOMPARE(colonne_a_emettre(f, couche).join(QString()), QString());
    }
  }

  void le_double_clic_sur_le_transport_a_emettre_selon_le_routeur_data() {
    QTest::addColumn<int>("r");
    QTest::addColumn<bool>("copie_la_couche");
    QTest::newRow("Routeur 1 choisit la case") << 1 << false;
    QTest::newRow("Routeur 2 copie toute la couche") << 2 << true;
  }
  void le_double_clic_sur_le_transport_a_emettre_selon_le_routeur() {
    QFETCH(int, r);
    QFETCH(bool, copie_la_couche);
    TrameRecue e(r);
    FenetreRouteur& f = e.fenetre();
    e.choisir_couche(r, Couche::transport);
    // The double-click makes row 2 current on both routers. Only Routeur 2 also copies the whole
    // received transport layer.
    double_cliquer(f.grille_a_emettre(Couche::transport), 0, 2);
    QCOMPARE(f.grille_a_emettre(Couche::transport)->ligne_courante(), 2);
    QCOMPARE(colonne_a_emettre(f, Couche::transport),
             copie_la_couche ? colonne_recue(f, Couche::transport) : QStringList({"", "", "", ""}));
  }

  void une_trame_juste_passe_chaque_routeur_du_chemin_data() {
    QTest::addColumn<QByteArray>("exercices");
    QTest::addColumn<QList<int>>("routeurs");
    QTest::addColumn<QList<int>>("segments");
    // Segments are listed in the order the frame crosses them, as the screen records them: 1, 2, 3
    // from station 1 and 3, 2, 1 back.
    QTest::newRow("de 1 à 4") << QByteArray("1 4 P\r\n") << QList<int>{1, 2} << QList<int>{1, 2, 3};
    QTest::newRow("de 4 à 1") << QByteArray("4 1 w\r\n") << QList<int>{2, 1} << QList<int>{3, 2, 1};
  }
  void une_trame_juste_passe_chaque_routeur_du_chemin() {
    QFETCH(QByteArray, exercices);
    QFETCH(QList<int>, routeurs);
    QFETCH(QList<int>, segments);
    RouteursEssai e(exercices);
    e.nouvel_exercice();
    e.emission_hote();
    const exercice ex = e.g.exercice_en_cours();
    for (int r : routeurs) {
      recevoir(e, r);
      FenetreRouteur& f = e.routeur(r);
      // The hop count is read before forwarding so that recepteur_saut names the station this
      // router's frame goes to.
      const int saut = e.g.nb_sauts;
      jouer_trame_juste(e, r);
      cliquer(f.bouton_emettre());
      QCOMPARE(e.dialogues.textes(), QStringList());
      QVERIFY(!f.isVisible());
      QCOMPARE(e.station_attendue(),
               static_cast<int>(recepteur_saut(ex.source, ex.destination, saut)));
      // Opened again, it shows the last frames with every control disabled.
      f.show();
      QVERIFY(f.zone_trame()->isVisible());
      QVERIFY(!f.bouton_recu()->isVisible());
      QVERIFY(!f.bouton_emettre()->isEnabled());
      QVERIFY(!f.grille_cache()->isEnabled());
      QVERIFY(!f.grille_table()->isEnabled());
      for (Couche couche : toutes_couches) {
        QVERIFY(!f.grille_recue(couche)->isEnabled());
        QVERIFY(!f.grille_a_emettre(couche)->isEnabled());
        // The MAC layer has no copy-all button, so the null check skips it.
        if (f.bouton_tout_copier(couche)) QVERIFY(!f.bouton_tout_copier(couche)->isEnabled());
      }
      QVERIFY(f.grille_couches()->isEnabled());
      QVERIFY(f.bouton_show()->isEnabled());
      // Row 3 of the outgoing MAC grid holds the address of the hop's receiver, which is the next
      // router or the destination station.
      QCOMPARE(colonne_a_emettre(f, Couche::mac)[3],
               mac(e.g, recepteur_saut(ex.source, ex.destination, saut)));
      f.close();
    }
    // After the last router, the station that waits for the frame is the exercise's destination,
    // and no error has been counted.
    QCOMPARE(e.station_attendue(), static_cast<int>(ex.destination));
    QCOMPARE(QList<int>(e.ecran.segments.begin(), e.ecran.segments.end()), segments);
    QCOMPARE(e.g.cumul_erreurs, 0);
  }
};

QV_ESSAI_FENETRES(TestRouteurs)
#include "test_routeurs.moc"
