// The program with the keyboard alone: every key goes to the control that
// has the focus, as a real keyboard's would; the student reaches controls
// with Tab, the menu with Alt, stations of the diagram with the arrows. A
// whole exercise across both routers, with a mistake corrected on the way,
// then what each kind of control does with its keys.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include "support/application_essai.h"
#include "support/essais_fenetres.h"
#include "ui/anneau_focus.h"
#include "ui/dialogs/dialogue_tcpip.h"
#include "ui/dialogues.h"
#include "ui/grille.h"
#include "ui/hosts/console.h"
#include "ui/hosts/description_hote.h"
#include "ui/hosts/fenetre_hote.h"
#include "ui/main/boite_apropos.h"
#include "ui/main/fenetre_principale.h"
#include "ui/main/schema_widget.h"
#include "ui/routers/fenetre_routeur.h"
#include "ui/texte.h"

namespace {

const QString adresse_fausse = QStringLiteral("Au moins une adresse est incorrecte");

void laisser_faire() {
  QApplication::processEvents();
  QApplication::processEvents();
}

// Where the keyboard's keys go: the open popup, else the focused control,
// else the active window.
QWidget* destinataire() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  return QApplication::activeWindow();
}

void touche(Qt::Key cle, Qt::KeyboardModifiers modificateurs = Qt::NoModifier, int fois = 1) {
  for (int k = 0; k < fois; ++k) {
    QWidget* cible = destinataire();
    if (cible == nullptr) throw std::runtime_error("aucune fenêtre ne reçoit le clavier");
    QTest::keyClick(cible, cle, modificateurs);
    laisser_faire();
  }
}

// Tab until `cible` has the focus; a control Tab never reaches is a fault.
void tabuler_vers(QWidget* cible) {
  for (int fois = 0; fois < 40; ++fois) {
    if (QApplication::focusWidget() == cible) return;
    touche(Qt::Key_Tab);
  }
  throw std::runtime_error("Tab n'atteint pas " + cible->objectName().toStdString());
}

// The current cell of a grid moved with the keys to (colonne, ligne).
void aller_case(GrilleChaines* grille, int colonne, int ligne) {
  tabuler_vers(grille);
  touche(Qt::Key_Home, Qt::ControlModifier);
  touche(Qt::Key_Right, Qt::NoModifier, colonne - grille->colonnes_fixes());
  touche(Qt::Key_Down, Qt::NoModifier, ligne - grille->lignes_fixes());
  if (grille->colonne_courante() != colonne || grille->ligne_courante() != ligne) {
    throw std::runtime_error("les flèches n'atteignent pas la case voulue");
  }
}

// Return on the cache row whose IP address is `ip`, in column `colonne`.
void copier_du_cache(GrilleChaines* cache, const QString& ip, int colonne) {
  for (int ligne = cache->lignes_fixes(); ligne < cache->rowCount(); ++ligne) {
    if (cache->texte(1, ligne) == ip) {
      aller_case(cache, colonne, ligne);
      touche(Qt::Key_Return);
      return;
    }
  }
  throw std::runtime_error("le cache ne montre pas " + ip.toStdString());
}

// A station of the diagram opened with Tab, the arrows and Return; `rang`
// counts from the left (Host 1, Routeur 1, Host 2, Serveur, Routeur 2,
// Host 4).
void ouvrir_station(ApplicationEssai& essai, int rang) {
  essai.principale().activateWindow();
  if (!QTest::qWaitForWindowActive(&essai.principale())) {
    throw std::runtime_error("la fenêtre principale ne prend pas le clavier");
  }
  auto* zone = essai.principale().findChild<ZoneSchema*>(QStringLiteral("Image"));
  tabuler_vers(zone);
  touche(Qt::Key_Home);
  touche(Qt::Key_Right, Qt::NoModifier, rang);
  touche(Qt::Key_Return);
}

void appuyer(QAbstractButton* bouton) {
  tabuler_vers(bouton);
  touche(Qt::Key_Return);
}

template <class T>
T* controle(QWidget* fenetre, const char* nom) {
  auto* trouve = fenetre->findChild<T*>(QString::fromLatin1(nom));
  if (trouve == nullptr) throw std::runtime_error(std::string("pas de contrôle ") + nom);
  return trouve;
}

// The host's question's last word (the destination's address): the caret
// put inside it with End and the arrows, then Return.
void copier_question(FenetreHote* hote) {
  auto* console = controle<ConsoleHote>(hote, "Memo");
  tabuler_vers(console);
  touche(Qt::Key_Home, Qt::ControlModifier);
  touche(Qt::Key_End);
  const QString ligne = console->toPlainText().section(u'\n', 0, 0);
  int blancs = 0;
  while (blancs < ligne.size() && ligne[ligne.size() - 1 - blancs].isSpace()) ++blancs;
  touche(Qt::Key_Left, Qt::NoModifier, blancs + 1);
  touche(Qt::Key_Return);
}

}  // namespace

class TestClavier : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale::c());
    suivre_le_clavier();
  }

  // Host 1 to Host 4 through both routers; at the source, the source's own
  // address is first put as the destination, refused, then corrected.
  void un_exercice_entier_au_clavier() {
    ApplicationEssai essai([] {
      ApplicationEssai::Options o;
      o.exercices = QByteArray("1 4 P\r\n");
      return o;
    }());
    const Global& g = essai.global;
    essai.principale().activateWindow();
    laisser_faire();

    // "Nouvel exercice" from the menu bar: Alt, then Return on its first
    // item.
    touche(Qt::Key_Alt);
    QCOMPARE(QApplication::focusWidget(), essai.principale().menuBar());
    touche(Qt::Key_Return);
    QVERIFY(!essai.menu("Nouveau")->isEnabled());
    FenetreHote* source = essai.application().hote(1);
    QVERIFY(source->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(source));

    // The source's addresses, the first one wrong.
    auto* adresses = controle<GrilleChaines>(source, "adresses");
    auto* cache = controle<GrilleChaines>(source, "g_mac1");
    const QString ip_source = vers_qt(g.table_ip[1]);
    aller_case(adresses, 1, 1);
    copier_du_cache(cache, ip_source, 1);
    aller_case(adresses, 1, 2);
    copier_du_cache(cache, vers_qt(g.table_ip[5]), 0);  // Routeur 1 on network 1
    aller_case(adresses, 2, 1);
    copier_du_cache(cache, ip_source, 1);
    aller_case(adresses, 2, 2);
    copier_du_cache(cache, ip_source, 0);
    auto* emettre = controle<QPushButton>(source, "emettre");
    appuyer(emettre);
    QCOMPARE(essai.dialogues.textes(), QStringList{adresse_fausse});
    QVERIFY(source->isVisible());
    // After the message box the focus is still on the button.
    QCOMPARE(QApplication::focusWidget(), emettre);

    aller_case(adresses, 1, 1);
    copier_question(source);
    QCOMPARE(adresses->texte(1, 1), vers_qt(g.table_ip[4]));
    appuyer(emettre);
    QVERIFY(!source->isVisible());

    // Both routers, each opened from the diagram.
    const struct {
      int routeur;
      int rang;
      int sortie;    // station of the outgoing interface
      int suivante;  // next station on the path
    } routeurs[] = {{1, 1, 6, 7}, {2, 4, 8, 4}};
    for (const auto& r : routeurs) {
      ouvrir_station(essai, r.rang);
      FenetreRouteur* f = essai.application().routeur(r.routeur);
      QVERIFY(f->isVisible());
      QVERIFY(QTest::qWaitForWindowActive(f));
      appuyer(f->bouton_recu());
      QVERIFY(f->zone_trame()->isVisible());

      // Show Interfaces from the keyboard: the popup opens at the button.
      appuyer(f->bouton_show());
      QVERIFY(f->menu_show()->isVisible());
      const QPoint sous_le_bouton =
          f->bouton_show()->mapToGlobal(f->bouton_show()->rect().bottomLeft());
      QVERIFY((f->menu_show()->pos() - sous_le_bouton).manhattanLength() <= 2);
      touche(Qt::Key_Down);
      touche(Qt::Key_Return);
      QVERIFY(f->console()->toPlainText().contains(vers_qt(g.table_ip[r.sortie])));

      // The layers chosen with the arrows; three whole copies.
      GrilleChaines* couches = f->grille_couches();
      for (const Couche c : {Couche::application, Couche::transport, Couche::ip}) {
        aller_case(couches, 0, static_cast<int>(c));
        touche(Qt::Key_Space);
        QCOMPARE(f->couche_visible(), std::optional<Couche>(c));
        appuyer(f->bouton_tout_copier(c));
      }
      aller_case(couches, 0, static_cast<int>(Couche::mac));
      QCOMPARE(f->couche_visible(), std::optional<Couche>(Couche::mac));

      // MAC: the received type, then the two addresses from the cache.
      GrilleChaines* mac = f->grille_a_emettre(Couche::mac);
      aller_case(mac, 0, 1);
      aller_case(f->grille_recue(Couche::mac), 1, 1);
      touche(Qt::Key_Return);
      aller_case(mac, 0, 2);
      copier_du_cache(f->grille_cache(), vers_qt(g.table_ip[r.sortie]), 0);
      aller_case(mac, 0, 3);
      copier_du_cache(f->grille_cache(), vers_qt(g.table_ip[r.suivante]), 0);

      // The computations: time to live, IP check value, MAC check value.
      aller_case(couches, 0, static_cast<int>(Couche::ip));
      GrilleChaines* ip = f->grille_a_emettre(Couche::ip);
      aller_case(ip, 0, 3);
      touche(Qt::Key_Return);
      aller_case(ip, 0, 5);
      touche(Qt::Key_Return);
      aller_case(couches, 0, static_cast<int>(Couche::mac));
      aller_case(mac, 0, 0);
      touche(Qt::Key_Return);

      appuyer(f->bouton_emettre());
      QVERIFY2(!f->isVisible(), qPrintable(essai.dialogues.textes().join(u'\n')));
    }

    // The destination, from the diagram: "Réception".
    ouvrir_station(essai, 5);
    FenetreHote* destination = essai.application().hote(4);
    QVERIFY(destination->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(destination));
    appuyer(controle<QPushButton>(destination, "b_reception"));
    QVERIFY(controle<QWidget>(destination, "Panel_reception")->isVisible());
    QVERIFY(essai.menu("Nouveau")->isEnabled());
    QCOMPARE(essai.dialogues.textes(), QStringList{adresse_fausse});
  }

  // With QV_CAPTURES naming a folder: each window captured at every stop of
  // Tab, with the focus ring, to look at the focus marks (run under X,
  // at any QT_SCALE_FACTOR).
  void captures_du_focus() {
    const QString dossier = qEnvironmentVariable("QV_CAPTURES");
    if (dossier.isEmpty()) QSKIP("QV_CAPTURES ne nomme aucun dossier");
    AnneauFocus::installer();
    ApplicationEssai::Options o;
    o.exercices = QByteArray("1 4 P\r\n");
    ApplicationEssai essai(o);
    const auto capturer = [&dossier](QWidget* fenetre, const QString& nom) {
      for (int i = 0; i < 5; ++i) QTest::qWait(20);
      QVERIFY(fenetre->grab().save(dossier + u'/' + nom + QStringLiteral(".png")));
    };
    const auto tourner = [&](QWidget* fenetre, const QString& nom, int arrets) {
      for (int k = 0; k < arrets; ++k) {
        touche(Qt::Key_Tab);
        capturer(fenetre, QStringLiteral("%1_%2").arg(nom).arg(k, 2, 10, QLatin1Char('0')));
      }
    };
    essai.principale().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&essai.principale()));
    tabuler_vers(essai.principale().findChild<ZoneSchema*>(QStringLiteral("Image")));
    touche(Qt::Key_Right, Qt::NoModifier, 3);
    capturer(&essai.principale(), QStringLiteral("principale_schema"));
    touche(Qt::Key_Alt);
    capturer(&essai.principale(), QStringLiteral("principale_menu"));
    touche(Qt::Key_Return);
    FenetreHote* source = essai.application().hote(1);
    QVERIFY(QTest::qWaitForWindowActive(source));
    tourner(source, QStringLiteral("hote"), 5);
    aller_case(controle<GrilleChaines>(source, "g_mac1"), 1, 1);
    touche(Qt::Key_Return);
    capturer(source, QStringLiteral("hote_cache"));
    source->close();
    ouvrir_station(essai, 3);
    FenetreHote* serveur = essai.application().hote(3);
    QVERIFY(QTest::qWaitForWindowActive(serveur));
    tourner(serveur, QStringLiteral("serveur"), 5);
    serveur->close();
    ouvrir_station(essai, 1);
    FenetreRouteur* routeur = essai.application().routeur(1);
    QVERIFY(QTest::qWaitForWindowActive(routeur));
    tourner(routeur, QStringLiteral("routeur"), 14);
  }
  // The TCP/IP dialog from a host's network button, and the About box from
  // the menu, with the keys alone; each gives the keyboard back on closing.
  void le_dialogue_tcpip_et_la_boite_a_propos() {
    ApplicationEssai essai;
    ouvrir_station(essai, 0);
    FenetreHote* hote = essai.application().hote(1);
    QVERIFY(QTest::qWaitForWindowActive(hote));
    auto* reseau = controle<QToolButton>(hote, "b_reseau");
    tabuler_vers(reseau);
    touche(Qt::Key_Space);
    DialogueTcpip* dialogue = essai.application().dialogue_tcpip();
    QVERIFY(QTest::qWaitForWindowActive(dialogue));
    // The tab bar, then Copier, OK and Annuler, in reading order.
    auto* onglet = controle<QTabBar>(dialogue, "onglet");
    tabuler_vers(onglet);
    touche(Qt::Key_Right, Qt::NoModifier, 2);
    QCOMPARE(onglet->currentIndex(), 2);
    QVERIFY(controle<QWidget>(dialogue, "Panel_IP")->isVisible());
    QList<QWidget*> ordre;
    for (int k = 0; k < 4; ++k) {
      ordre << QApplication::focusWidget();
      touche(Qt::Key_Tab);
    }
    QCOMPARE(ordre, (QList<QWidget*>{onglet, controle<QWidget>(dialogue, "BitBtn1"),
                                     controle<QWidget>(dialogue, "b_ok"),
                                     controle<QWidget>(dialogue, "b_annuler")}));
    auto* memo = controle<QTextEdit>(&essai.principale(), "Memo");
    appuyer(controle<QPushButton>(dialogue, "BitBtn1"));
    QVERIFY(!memo->toPlainText().isEmpty());
    touche(Qt::Key_Escape);
    QVERIFY(!dialogue->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(reseau));
    hote->close();

    // Alt, the arrow to "A propos", Return; then Return (OK) or Escape.
    for (const Qt::Key fermer : {Qt::Key_Return, Qt::Key_Escape}) {
      essai.principale().activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&essai.principale()));
      touche(Qt::Key_Alt);
      touche(Qt::Key_Right);
      touche(Qt::Key_Return);
      BoiteAPropos* apropos = essai.application().apropos();
      QVERIFY(QTest::qWaitForWindowActive(apropos));
      QCOMPARE(QApplication::focusWidget(), controle<QWidget>(apropos, "OKButton"));
      touche(fermer);
      QVERIFY(!apropos->isVisible());
      QTRY_COMPARE(QApplication::activeWindow(), &essai.principale());
    }
  }
  // A window opened from the menu gives the keyboard back, when it closes,
  // to the control the menu bar took it from, not to the menu bar (which
  // would then hold it without acting on any key); the same for the About
  // box and for a message box answered meanwhile.
  void apres_le_menu_le_clavier_revient_au_controle_d_avant() {
    ApplicationEssai essai([] {
      ApplicationEssai::Options o;
      o.exercices = QByteArray("1 4 P\r\n");
      return o;
    }());
    essai.principale().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&essai.principale()));
    auto* zone = essai.principale().findChild<ZoneSchema*>(QStringLiteral("Image"));
    tabuler_vers(zone);
    touche(Qt::Key_Right);

    touche(Qt::Key_Alt);
    QCOMPARE(QApplication::focusWidget(), essai.principale().menuBar());
    touche(Qt::Key_Return);
    FenetreHote* source = essai.application().hote(1);
    QVERIFY(QTest::qWaitForWindowActive(source));
    appuyer(controle<QPushButton>(source, "emettre"));  // a wrong emission: one box
    QCOMPARE(essai.dialogues.textes().size(), 1);
    touche(Qt::Key_Escape);
    QVERIFY(!source->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(zone));
    // The keys act where the focus is: the mark moves on.
    touche(Qt::Key_Right);
    QCOMPARE(zone->rang_marque(), 2);

    // During the exercise Alt lands on the first enabled item, « A propos »,
    // not on the disabled « Nouvel exercice ».
    touche(Qt::Key_Alt);
    QTRY_COMPARE(essai.principale().menuBar()->activeAction(), essai.menu("Apropos1"));
    touche(Qt::Key_Return);
    BoiteAPropos* apropos = essai.application().apropos();
    QVERIFY(QTest::qWaitForWindowActive(apropos));
    touche(Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(zone));
  }
};

QV_ESSAI_FENETRES(TestClavier)
#include "test_clavier.moc"
