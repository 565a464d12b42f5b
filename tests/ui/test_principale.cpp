// The main window, start-up and the About box, driven through the real
// widgets of the whole program (offscreen), with the recording seam.
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <optional>

#include "model/erreurs.h"
#include "model/generation.h"
#include "model/schema.h"
#include "platform/verrou.h"
#include "support/application_essai.h"
#include "support/dossier_essai.h"
#include "support/essais_fenetres.h"
#include "ui/application.h"
#include "ui/dialogs/dialogue_tcpip.h"
#include "ui/hosts/fenetre_hote.h"
#include "ui/main/boite_apropos.h"
#include "ui/main/demarrage.h"
#include "ui/main/duree.h"
#include "ui/main/fenetre_principale.h"
#include "ui/main/schema_widget.h"
#include "ui/routers/fenetre_routeur.h"
#include "ui/style_application.h"
#include "ui/texte.h"

namespace {

// The main window's exact caption, also the first entry expected among the start-up captions.
const QString legende_principale =
    QStringLiteral("Vozodivoz azi di zuderuz IV . Dorvane            v 1.3.7 octobre 2001");

// A picture point as the image area shows it (the picture is centred, 4
// pixels in and 1 down).
QColor couleur_affichee(ApplicationEssai& essai, int x, int y) {
  // The widget is grabbed anew at each call, so every read sees the latest drawing; x and y are
  // picture coordinates.
  auto* image = essai.principale().findChild<QWidget*>(QStringLiteral("Image"));
  return image->grab().toImage().pixelColor(x + 4, y + 1);
}

// Colours are compared exactly, so only pure red and pure black match.
const QColor rouge(255, 0, 0);
const QColor noir(0, 0, 0);

// The windows visible besides the main window.
QList<QWidget*> stations_visibles(ApplicationEssai& essai) {
  // Every window the application lists other than the main one, kept only when visible.
  QList<QWidget*> visibles;
  for (QWidget* fenetre : essai.application().fenetres()) {
    if (fenetre != &essai.principale() && fenetre->isVisible()) visibles << fenetre;
  }
  return visibles;
}

// The captions of the nine windows at start-up, in their order of creation.
QStringList legendes_au_depart() {
  // The main window, the TCP/IP dialog, hosts 1, 2 and 4, host 3's window captioned "Serveur "
  // with its trailing space, the two routers and, last, the About box, which is built only when
  // its menu item is chosen.
  return {legende_principale,          QStringLiteral("Propriétés TCP/IP"),
          QStringLiteral("Host N° 1"), QStringLiteral("Host N° 2"),
          QStringLiteral("Host N° 4"), QStringLiteral("Serveur "),
          QStringLiteral("Routeur 1"), QStringLiteral("Routeur 2"),
          QStringLiteral("QV_router")};
}

// Options with the given exercise list and default settings.
ApplicationEssai::Options avec_liste(const QByteArray& liste) {
  ApplicationEssai::Options options;
  options.exercices = liste;
  return options;
}

// Finds a child of type T by object name; qFatal ends the run when none exists, so a missing
// control is never dereferenced as null.
template <class T>
T* controle(QWidget& fenetre, const char* nom) {
  auto* trouve = fenetre.findChild<T*>(QString::fromLatin1(nom));
  if (trouve == nullptr) qFatal("no control %s", nom);
  return trouve;
}

// Whether every label of `fenetre` shows its whole text inside its parent.
void verifier_textes_visibles(QWidget& fenetre) {
  for (QLabel* label : fenetre.findChildren<QLabel*>()) {
    // Labels with no text, or hidden within the window, are skipped.
    if (label->text().isEmpty() || !label->isVisibleTo(&fenetre)) continue;
    const QRect place = label->geometry();
    // A wrapped label needs its height for its own width to fit within its height. Any other label
    // needs its text's advance plus both frame widths to fit its width; e.g. 1 px frames leave 98
    // px for the text in a 100 px label. Every label must also lie inside its parent.
    const int marge = 2 * label->frameWidth();
    if (label->wordWrap()) {
      QVERIFY2(label->heightForWidth(place.width()) <= place.height(),
               qPrintable(label->objectName() + QStringLiteral(" : ") + label->text()));
    } else {
      QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) + marge <= place.width(),
               qPrintable(label->objectName() + QStringLiteral(" : ") + label->text()));
    }
    QVERIFY2(label->parentWidget()->rect().contains(place),
             qPrintable(label->objectName() + QStringLiteral(" dépasse")));
  }
}

// Whether process `pid` holds a whole-file lock on a file of `dossier`, as
// the kernel lists the locks it holds (/proc/locks). Read only: looking
// never takes the lock from a copy that is starting.
bool verrou_tenu_par(qint64 pid, const QString& dossier) {
  // Inode numbers, as decimal text, of every file in the folder; a file that stat cannot read is
  // left out.
  QSet<QString> inodes;
  for (const QFileInfo& fichier : QDir(dossier).entryInfoList(QDir::Files)) {
    struct stat infos {};
    if (::stat(QFile::encodeName(fichier.filePath()).constData(), &infos) == 0) {
      inodes.insert(QString::number(infos.st_ino));
    }
  }
  // When /proc/locks cannot be opened, no lock is reported.
  QFile verrous(QStringLiteral("/proc/locks"));
  if (!verrous.open(QIODevice::ReadOnly)) return false;
  // "1: FLOCK  ADVISORY  WRITE 1234 00:2a:5678 0 EOF"; a waiter has "->"
  // after its number.
  for (const QByteArray& ligne : verrous.readAll().split('\n')) {
    // After simplified() the fields are the index, kind, mode, access, pid, then device:inode. A
    // waiter's "->" pushes the kind out of place, so the FLOCK check skips that line. Only the
    // third part of the device field, the inode, is compared, e.g. 5678 in the sample above.
    const QList<QByteArray> champs = ligne.simplified().split(' ');
    if (champs.size() < 6 || champs[1] != "FLOCK") continue;
    if (champs[4].toLongLong() == pid &&
        inodes.contains(QString::fromLatin1(champs[5].split(':').value(2)))) {
      return true;
    }
  }
  return false;
}

// Whether process `pid` has made its Qt application: its window system
// plugin is loaded, which happens only past the single-instance lock.
bool application_faite(qint64 pid) {
  QFile carte(QStringLiteral("/proc/%1/maps").arg(pid));
  // The child is started with QT_QPA_PLATFORM=offscreen, so the offscreen plugin appears in its
  // memory map once it is loaded; a process that has ended has no maps file to open and gives
  // false.
  return carte.open(QIODevice::ReadOnly) && carte.readAll().contains("libqoffscreen");
}
}  // namespace

class TestPrincipale : public QObject {
  Q_OBJECT

 private slots:
  // The C locale for every test, so times and numbers format the same on any machine.
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  // Starting builds the nine windows in a fixed order; only the main window shows, and no box
  // appears.
  void cree_les_neuf_fenetres_dans_l_ordre() {
    ApplicationEssai essai;
    QVERIFY(essai.application().demarree());
    QStringList legendes;
    for (QWidget* fenetre : essai.application().fenetres()) legendes << fenetre->windowTitle();
    QCOMPARE(legendes, legendes_au_depart());
    QVERIFY(essai.principale().isVisible());
    QVERIFY(stations_visibles(essai).isEmpty());
    QVERIFY(essai.dialogues.boites.empty());
  }

  // The windows draw in their own face, so their sizes are measured in it:
  // the system's font (Tahoma 8 pt on Windows, a desktop's own choice on
  // Linux) changes none of them.
  void la_police_du_systeme_ne_change_pas_les_fenetres() {
    // Builds a whole application on each call, gives each window the size its own layout asks for,
    // and records that size as "caption WxH".
    const auto tailles_des_fenetres = [] {
      ApplicationEssai essai;
      QStringList tailles;
      for (QWidget* fenetre : essai.application().fenetres()) {
        fenetre->adjustSize();
        tailles << QStringLiteral("%1 %2x%3")
                       .arg(fenetre->windowTitle())
                       .arg(fenetre->width())
                       .arg(fenetre->height());
      }
      return tailles;
    };
    const QStringList ordinaires = tailles_des_fenetres();
    const QFont police_du_systeme = QApplication::font();
    for (const QFont& autre :
         {QFont(QStringLiteral("DejaVu Serif"), 13), QFont(QStringLiteral("DejaVu Sans"), 6)}) {
      // The application font is restored right after the build and before any check can fail, so
      // later tests keep the normal font.
      QApplication::setFont(autre);
      const QStringList obtenues = tailles_des_fenetres();
      QApplication::setFont(police_du_systeme);
      QStringList differentes;
      for (qsizetype i = 0; i < obtenues.size(); ++i) {
        // value(i) gives an empty text past the end of the ordinary list. Each mismatch is listed
        // as got/expected, and the counts are compared afterwards.
        if (obtenues[i] != ordinaires.value(i))
          differentes << obtenues[i] + u'/' + ordinaires.value(i);
      }
      QVERIFY2(differentes.isEmpty(), qPrintable(autre.family() + u' ' + differentes.join(u", ")));
      QCOMPARE(obtenues.size(), ordinaires.size());
    }
  }

  // Built by hand, the application makes only the main window at first. Events processed before
  // that window is painted build nothing more; once it is shown and exposed, the other eight
  // follow, all hidden.
  void les_autres_fenetres_se_creent_au_repos_apres_la_premiere_peinture() {
    DossierEssai dossier;
    Global global;
    DialoguesEnregistres dialogues;
    Application application(global, dialogues, dossier.chemin_std());
    QCOMPARE(application.fenetres_creees().size(), size_t{1});
    QCoreApplication::processEvents();  // not painted yet: nothing more is built
    QCOMPARE(application.fenetres_creees().size(), size_t{1});

    application.montrer();
    QVERIFY(QTest::qWaitForWindowExposed(&application.principale()));
    // The remaining windows come from later passes of the event loop, so their count is polled
    // until it reaches nine.
    QTRY_COMPARE(application.fenetres_creees().size(), size_t{9});
    QStringList legendes;
    for (QWidget* fenetre : application.fenetres_creees()) legendes << fenetre->windowTitle();
    QCOMPARE(legendes, legendes_au_depart());
    for (QWidget* fenetre : application.fenetres_creees()) {
      QCOMPARE(fenetre->isVisible(), fenetre == &application.principale());
    }
    QVERIFY(dialogues.boites.empty());
  }

  // Asking for a window before idle time builds it at once, together with every window created
  // before it, so the start-up order is kept.
  void une_fenetre_demandee_avant_le_repos_se_cree_aussitot_dans_l_ordre() {
    DossierEssai dossier;
    Global global;
    DialoguesEnregistres dialogues;
    Application application(global, dialogues, dossier.chemin_std());
    FenetrePrincipale& principale = application.principale();
    const auto noms = [&application] {
      QStringList liste;
      for (QWidget* fenetre : application.fenetres_creees()) liste << fenetre->objectName();
      return liste;
    };

    principale.clic_schema(378, 94);  // Host 4: the windows before it come first
    QCOMPARE(noms(), (QStringList{"principale", "F_ip95", "f_host1", "f_host2", "f_host4"}));
    QVERIFY(application.hote(4)->isVisible());
    QCOMPARE(application.hote(4)->windowModality(), Qt::NonModal);
    application.hote(4)->hide();

    // A new exercise resets every station window, so it builds them all
    // first; the About box waits for its menu item.
    principale.commencer_exercice();
    QCOMPARE(noms(), (QStringList{"principale", "F_ip95", "f_host1", "f_host2", "f_host4",
                                  "f_host3", "f_routeur1", "f_routeur2"}));
    const int source = global.exercice_en_cours().source;
    QVERIFY(application.hote(source)->isVisible());
    // During an exercise the source's host window opens application-modal.
    QCOMPARE(application.hote(source)->windowModality(), Qt::ApplicationModal);
    for (int routeur = 1; routeur <= 2; ++routeur) {
      // Each router's caption is the one legende_routeur gives for the current exercise.
      QCOMPARE(application.routeur(routeur)->windowTitle(),
               vers_qt(legende_routeur(global, routeur)));
    }

    // The About box is the ninth and last window; once it exists, fenetres() and fenetres_creees()
    // hold the same list.
    principale.montrer_apropos();
    QCOMPARE(application.fenetres_creees().size(), size_t{9});
    QVERIFY(application.apropos()->isVisible());
    QVERIFY(application.fenetres() == application.fenetres_creees());
  }

  // Checks the main window's starting texts, the error label in bold red, the image area's place,
  // the panel's height, the menu items with their surrounding spaces, and that Nouveau is enabled;
  // each label must show its whole text.
  void montre_les_controles_de_depart() {
    ApplicationEssai essai;
    FenetrePrincipale& p = essai.principale();
    QCOMPARE(controle<QLabel>(p, "label_erreurs")->text(), QStringLiteral("Cumul erreurs = "));
    QCOMPARE(controle<QLabel>(p, "label_erreurs")->palette().color(QPalette::WindowText), rouge);
    QVERIFY(controle<QLabel>(p, "label_erreurs")->font().bold());
    QCOMPARE(controle<QLabel>(p, "Num_exo")->text(), QStringLiteral("Exercice N°"));
    QCOMPARE(controle<QLabel>(p, "Resoudre")->text(), QString());
    QCOMPARE(controle<QWidget>(p, "Image")->geometry(), QRect(72, 45, 449, 137));
    QCOMPARE(controle<QWidget>(p, "Panel1")->height(), 183);
    QCOMPARE(essai.menu("Nouveau")->text(), QStringLiteral("    Nouvel exercice      "));
    QCOMPARE(essai.menu("Apropos1")->text(), QStringLiteral("A propos"));
    QCOMPARE(essai.menu("Quitter1")->text(), QStringLiteral("Quitter"));
    QVERIFY(essai.menu("Nouveau")->isEnabled());
    verifier_textes_visibles(p);
  }

  void le_depart_sans_fichier_de_reglages_est_refuse() {
    // reglages is set to nullopt, so no settings file is given. Start-up fails with a single error
    // box naming the file and the folder it was looked for in; only the hidden main window exists,
    // and no host window is built.
    ApplicationEssai::Options sans_reglages;
    sans_reglages.reglages = std::nullopt;
    ApplicationEssai essai(sans_reglages);
    QVERIFY(!essai.application().demarree());
    QCOMPARE(essai.dialogues.boites.size(), size_t{1});
    QCOMPARE(essai.dialogues.boites[0].genre, Dialogues::Genre::erreur);
    QCOMPARE(essai.dialogues.boites[0].texte,
             QStringLiteral("DEvireda.ini non trouvé sur ") + essai.dossier().chemin());
    QCOMPARE(essai.application().fenetres().size(), size_t{1});
    QVERIFY(!essai.principale().isVisible());
    QVERIFY(essai.application().hote(1) == nullptr);
  }

  // A press in the middle of each region of the diagram, and one on a
  // network's line; the regions' boundaries are the diagram table's own
  // tests' (tests/model/test_schema.cpp).
  void un_appui_ouvre_la_station_de_sa_region_data() {
    QTest::addColumn<QPoint>("appui");
    QTest::addColumn<QString>("fenetre");  // object name, empty for none
    // One row per region of the diagram table, pressed at its centre, expecting "f_host<n>" or
    // "f_routeur<n>" according to the station's kind and number.
    for (const StationSchema& ligne : stations_schema) {
      const QString nom =
          QString::fromLatin1(ligne.station.genre == GenreStation::hote ? "f_host%1"
                                                                        : "f_routeur%1")
              .arg(ligne.station.numero);
      QTest::newRow(qPrintable(nom))
          << QPoint(ligne.region.centre_x(), ligne.region.centre_y()) << nom;
    }
    // A press on network 2's line falls in no region, so no window opens.
    QTest::newRow("ligne du reseau 2") << QPoint(200, 83) << "";
  }

  // Outside an exercise, a press opens exactly that station's window without blocking the main
  // window; an empty name expects no window at all.
  void un_appui_ouvre_la_station_de_sa_region() {
    QFETCH(QPoint, appui);
    QFETCH(QString, fenetre);
    ApplicationEssai essai;
    essai.appuyer_schema(appui);
    const QList<QWidget*> visibles = stations_visibles(essai);
    if (fenetre.isEmpty()) {
      QVERIFY(visibles.isEmpty());
      return;
    }
    QCOMPARE(visibles.size(), 1);
    QCOMPARE(visibles[0]->objectName(), fenetre);
    QCOMPARE(visibles[0]->windowModality(), Qt::NonModal);
  }

  // A two-exercise list: the counter reads "0/2" before any exercise and takes a differently
  // spaced form once one starts. The question goes to Resoudre, and after ". Question= " into the
  // source's caption and the routers' captions.
  void un_exercice_desactive_nouveau_et_ouvre_la_source_modale() {
    const QByteArray liste = "1 4 P\r\n2 3 W\r\nFIN\r\n";
    ApplicationEssai essai(avec_liste(liste));
    QCOMPARE(controle<QLabel>(essai.principale(), "Num_exo")->text(),
             QStringLiteral("Exercice N° 0/2"));
    essai.nouvel_exercice();
    QVERIFY(!essai.menu("Nouveau")->isEnabled());
    QVERIFY(!essai.principale().nouveau_actif());
    QCOMPARE(controle<QLabel>(essai.principale(), "Num_exo")->text(),
             QStringLiteral("Exercice N°   1 /2"));
    const QString question = controle<QLabel>(essai.principale(), "Resoudre")->text();
    QVERIFY2(question.startsWith(QStringLiteral("Host 1 >   Ping   ")), qPrintable(question));
    FenetreHote* source = essai.application().hote(1);
    QVERIFY(source->isVisible());
    QCOMPARE(source->windowModality(), Qt::ApplicationModal);
    QCOMPARE(source->windowTitle(), QStringLiteral("Host 1      . Question= ") + question);
    QCOMPARE(essai.application().routeur(2)->windowTitle(),
             QStringLiteral("Routeur 2        . Question= ") + question);
    verifier_textes_visibles(essai.principale());

    // The source's window blocks the main window: the menu does nothing.
    essai.nouvel_exercice();
    // The second menu click was blocked by the modal source, so the counter stays at 1.
    QCOMPARE(essai.global.compteur_exercices, 1u);

    // During the exercise a station opens modally.
    essai.fermer_stations();
    // (100, 30) lies in Routeur 1's region.
    essai.appuyer_schema(100, 30);
    QVERIFY(essai.application().routeur(1)->isVisible());
    QCOMPARE(essai.application().routeur(1)->windowModality(), Qt::ApplicationModal);
    essai.fermer_stations();

    // The reception re-enables Nouveau; a station then opens without blocking.
    essai.principale().activer_nouveau();
    QVERIFY(essai.menu("Nouveau")->isEnabled());
    essai.appuyer_schema(100, 30);
    QCOMPARE(essai.application().routeur(1)->windowModality(), Qt::NonModal);
  }

  // Exercises played one after the other as the destination's reception
  // ends them (`activer_nouveau` then `fin_de_serie`), the clock moving by the
  // given seconds during each: whether and when the series ends.
  void fin_de_serie_data() {
    // Each row gives whether an exercise file is given, its list, the seconds the clock moves
    // during each exercise, the exercise after which the series ends, what Resoudre begins with
    // after each exercise, and the final texts. An empty entry in questions checks nothing, since
    // every text starts with an empty one.
    QTest::addColumn<bool>("fichier");  // false: the settings name no exercise file
    QTest::addColumn<QByteArray>("liste");
    QTest::addColumn<QList<double>>("secondes");  // one per exercise played
    QTest::addColumn<int>("fin_apres");           // 0: never
    // What "Resoudre" begins with after each exercise.
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QString>("numero");     // "Num_exo" at the end
    QTest::addColumn<QString>("texte_fin");  // "Resoudre" at the end, when known whole
    const QString fin = QStringLiteral("TOUS LES EXERCICES ONT ETE TRAITES en ");
    // 60 s then 3663 s make 3723 s, which shows as 01:02:03 once the second and last listed
    // exercise ends.
    QTest::newRow("apres le dernier exercice liste")
        << true << QByteArray("1 4 P\r\n2 3 W\r\nFIN\r\n")
        << QList<double>{60, 3600 + 2 * 60 + 3 - 60} << 2
        << QStringList{QStringLiteral("Host 1"), fin + QStringLiteral("01:02:03")}
        << QStringLiteral("Exercice N°   2 /2") << fin + QStringLiteral("01:02:03");
    // One listed exercise without FIN: the next two are random with unknown questions, and the
    // counter shows no total.
    QTest::newRow("jamais avec la suite aleatoire")
        << true << QByteArray("1 4 P\r\n") << QList<double>{0, 0, 0} << 0
        << QStringList{QStringLiteral("Host 1"), QString(), QString()}
        << QStringLiteral("Exercice N°   3") << QString();
    // With no file there is one exercise, which ends the series; its end text is checked by its
    // prefix only.
    QTest::newRow("apres l'unique exercice sans fichier")
        << false << QByteArray() << QList<double>{0} << 1 << QStringList{fin}
        << QStringLiteral("Exercice N°   1 /1") << QString();
  }

  // Each exercise is started, its stations closed, and the clock moved by its seconds (86400 to a
  // day), then it is ended as the reception would end it. Nouveau must be disabled, and the end
  // text shown, only after exercise fin_apres.
  void fin_de_serie() {
    QFETCH(bool, fichier);
    QFETCH(QByteArray, liste);
    QFETCH(QList<double>, secondes);
    QFETCH(int, fin_apres);
    QFETCH(QStringList, questions);
    QFETCH(QString, numero);
    QFETCH(QString, texte_fin);
    const QString fin = QStringLiteral("TOUS LES EXERCICES ONT ETE TRAITES en ");
    ApplicationEssai essai(fichier ? avec_liste(liste) : ApplicationEssai::Options{});
    auto* resoudre = controle<QLabel>(essai.principale(), "Resoudre");
    for (int k = 1; k <= secondes.size(); ++k) {
      essai.nouvel_exercice();
      essai.fermer_stations();
      essai.horloge.jours += secondes[k - 1] / 86400.0;
      essai.principale().activer_nouveau();  // as the destination's reception does
      essai.principale().fin_de_serie();
      const bool derniere = k == fin_apres;
      QCOMPARE(essai.menu("Nouveau")->isEnabled(), !derniere);
      QVERIFY2(resoudre->text().startsWith(questions[k - 1]), qPrintable(resoudre->text()));
      QCOMPARE(resoudre->text().startsWith(fin), derniere);
    }
    QCOMPARE(essai.global.compteur_exercices, static_cast<unsigned>(secondes.size()));
    QCOMPARE(controle<QLabel>(essai.principale(), "Num_exo")->text(), numero);
    if (!texte_fin.isEmpty()) QCOMPARE(resoudre->text(), texte_fin);
    // A series that never ends stops here. One that ends must fit its end text in the label and
    // ignore any further exercise.
    if (fin_apres == 0) return;
    verifier_textes_visibles(essai.principale());
    // No further exercise in this run.
    essai.nouvel_exercice();
    QCOMPARE(essai.global.compteur_exercices, static_cast<unsigned>(secondes.size()));
  }

  // texte_duree writes a number of seconds as a time in the locale's long format: 3723 s is
  // 01:02:03, or 1:02:03 AM in US English. 3722.99999 s still shows 01:02:03, so the fraction is
  // rounded rather than cut, and whole days are dropped, 2 days and 59 s giving 00:00:59.
  void duree_au_format_long_sans_fuseau_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("secondes");
    QTest::addColumn<QString>("texte");
    QTest::newRow("C") << QLocale::c() << 3723.0 << "01:02:03";
    QTest::newRow("francais") << QLocale(QLocale::French, QLocale::France) << 3723.0 << "01:02:03";
    QTest::newRow("americain") << QLocale(QLocale::English, QLocale::UnitedStates) << 3723.0
                               << "1:02:03 AM";
    QTest::newRow("reste flottant") << QLocale::c() << 3722.99999 << "01:02:03";
    QTest::newRow("jours omis") << QLocale::c() << 86400.0 * 2 + 59 << "00:00:59";
    QTest::newRow("zero") << QLocale::c() << 0.0 << "00:00:00";
  }

  void duree_au_format_long_sans_fuseau() {
    QFETCH(QLocale, locale);
    QFETCH(double, secondes);
    QFETCH(QString, texte);
    QCOMPARE(texte_duree(secondes, locale), texte);
  }

  // Each confirmation takes the next recorded answer: the title-bar close and the first Quitter
  // are refused, and the second Quitter is accepted. A refusal leaves the main window, Nouveau and
  // the open host window as they were; fermee is sent only once, and all three confirmations ask
  // the same question.
  void fermeture_refusee_sur_non_acceptee_sur_oui() {
    ApplicationEssai essai;
    QSignalSpy fin(&essai.principale(), &FenetrePrincipale::fermee);
    essai.dialogues.reponses = {false, false, true};
    essai.appuyer_schema(20, 100);  // a station window stays open

    essai.principale().close();  // the title-bar button
    QVERIFY(essai.principale().isVisible());
    essai.cliquer_menu("Quitter1");
    QVERIFY(essai.principale().isVisible());
    QCOMPARE(fin.count(), 0);
    QVERIFY(essai.menu("Nouveau")->isEnabled());
    QVERIFY(essai.application().hote(1)->isVisible());

    essai.cliquer_menu("Quitter1");
    QVERIFY(!essai.principale().isVisible());
    QCOMPARE(fin.count(), 1);
    QCOMPARE(essai.dialogues.confirmations, QStringList(3, QStringLiteral("Etes-vous sûr(e) ? ")));
    QVERIFY(essai.dialogues.boites.empty());
  }

  // The network lines start black. Tracing segment 2 turns network 2 red on picture rows 81 and 82
  // but not on 80 or 83, a line two pixels thick, and leaves networks 1 and 3 black until segment
  // 1 is traced. Ending the exercise and starting a new one makes every line black again.
  void trace_rouge_puis_noir_au_nouvel_exercice() {
    ApplicationEssai essai;
    QCOMPARE(couleur_affichee(essai, 200, 81), noir);
    essai.nouvel_exercice();
    essai.global.ecran->tracer_segment(2);
    for (int x : {120, 200, 297}) {
      QCOMPARE(couleur_affichee(essai, x, 81), rouge);
      QCOMPARE(couleur_affichee(essai, x, 82), rouge);
    }
    QVERIFY(couleur_affichee(essai, 200, 80) != rouge);
    QVERIFY(couleur_affichee(essai, 200, 83) != rouge);
    QCOMPARE(couleur_affichee(essai, 50, 81), noir);   // network 1 untouched
    QCOMPARE(couleur_affichee(essai, 400, 82), noir);  // network 3 untouched
    essai.global.ecran->tracer_segment(1);
    QCOMPARE(couleur_affichee(essai, 4, 82), rouge);

    essai.fermer_stations();
    essai.principale().activer_nouveau();
    essai.nouvel_exercice();
    for (int x : {4, 50, 120, 200, 297}) QCOMPARE(couleur_affichee(essai, x, 82), noir);
  }

  // compter_erreur updates the label before it shows its box: the observer sees "Cumul erreurs =
  // 2" as the second warning appears, and each call adds one to the count.
  void le_cumul_est_affiche_avant_le_message() {
    ApplicationEssai essai;
    auto* label = controle<QLabel>(essai.principale(), "label_erreurs");
    essai.dialogues.observateur = [label] { return label->text(); };
    compter_erreur(essai.global, EtapeExercice::reception_sans_trame,
                   "Il n'est pas destinataire d'une trame !");
    compter_erreur(essai.global, EtapeExercice::reception_sans_trame,
                   "Il n'est pas destinataire d'une trame !");
    QCOMPARE(label->text(), QStringLiteral("Cumul erreurs = 2"));
    QCOMPARE(essai.dialogues.boites.size(), size_t{2});
    QCOMPARE(essai.dialogues.boites[1].genre, Dialogues::Genre::avertissement);
    QCOMPARE(essai.dialogues.boites[1].vu, QStringLiteral("Cumul erreurs = 2"));
    verifier_textes_visibles(essai.principale());
  }

  // The memo's text uses the window's own font, which differs from the application's, and the
  // application font is left unchanged. Each appended text becomes its own line, typed keys change
  // nothing because the memo is read-only, and both scroll bars always show.
  void le_memo_recoit_des_lignes_en_lecture_seule() {
    const QFont police_application = QApplication::font();
    ApplicationEssai essai;
    auto* memo = controle<QTextEdit>(essai.principale(), "Memo");
    // Its text is in the window's font; the application's is left as it was.
    QCOMPARE(memo->document()->defaultFont(), essai.principale().font());
    QCOMPARE(QApplication::font(), police_application);
    QVERIFY(QApplication::font() != essai.principale().font());
    essai.principale().ajouter_memo(QStringLiteral("Adresse IP : 192.168.101.111"));
    essai.principale().ajouter_memo(QStringLiteral("Masque : 255.255.255.000"));
    QCOMPARE(memo->toPlainText(),
             QStringLiteral("Adresse IP : 192.168.101.111\nMasque : 255.255.255.000"));
    QVERIFY(memo->isReadOnly());
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("xyz"));
    QVERIFY(!memo->toPlainText().contains(QStringLiteral("xyz")));
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  }

  // The About box opens application-modal at a fixed 302 by 322 size with its version text, and
  // every label fits. OK is the default button and closes the box as accepted.
  void la_boite_a_propos_s_ouvre_et_se_ferme_par_ok() {
    ApplicationEssai essai;
    essai.cliquer_menu("Apropos1");
    BoiteAPropos* apropos = essai.application().apropos();
    QVERIFY(apropos->isVisible());
    QCOMPARE(apropos->windowModality(), Qt::ApplicationModal);
    QCOMPARE(apropos->size(), QSize(302, 322));
    QCOMPARE(controle<QLabel>(*apropos, "Version")->text(),
             QStringLiteral("Version 1.3.7  octobre 2001"));
    verifier_textes_visibles(*apropos);
    auto* ok = controle<QPushButton>(*apropos, "OKButton");
    QVERIFY(ok->isDefault());
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!apropos->isVisible());
    QCOMPARE(apropos->result(), int(QDialog::Accepted));
  }

  // Linux only. Two copies of the built program run offscreen from one settings folder and share a
  // temporary runtime folder, where the single-instance lock is taken. The first copy must hold
  // the lock, the second must go past it and make its application, and both must keep running.
  void une_seconde_copie_demarre_et_fonctionne() {
#ifdef Q_OS_WIN
    QSKIP(
        "Linux's /proc tells which process holds a lock; the Windows mutex is tested in "
        "tests_modele");
#endif
    // The program is looked for one folder up from the test executable; the test is skipped when
    // it is not there.
    const QString programme = QCoreApplication::applicationDirPath() + "/../qv_routage_ip";
    if (!QFile::exists(programme)) QSKIP("program not built");
    const DossierEssai dossier("[parametres]\r\nclasse_reseau1=C\r\n");
    const DossierTemporaire dossier_runtime;
    const QString runtime = QString::fromStdString(dossier_runtime.texte());

    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert("QT_QPA_PLATFORM", "offscreen");
    // Both copies get the temporary runtime folder, so their lock lies where verrou_tenu_par lists
    // files.
    environnement.insert("XDG_RUNTIME_DIR", runtime);
    QProcess premiere, seconde;
    for (QProcess* copie : {&premiere, &seconde}) {
      copie->setWorkingDirectory(dossier.chemin());
      copie->setProcessEnvironment(environnement);
    }
    // The first copy takes the lock in its runtime folder...
    premiere.start(programme, {});
    QVERIFY(premiere.waitForStarted());
    // Up to 20 s is allowed for the first copy to take the lock before the second starts, so the
    // second always finds it taken.
    QTRY_VERIFY_WITH_TIMEOUT(verrou_tenu_par(premiere.processId(), runtime), 20000);
    // ... the second finds it taken and goes on to make its application.
    seconde.start(programme, {});
    QVERIFY(seconde.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(application_faite(seconde.processId()), 20000);
    QCOMPARE(premiere.state(), QProcess::Running);
    QCOMPARE(seconde.state(), QProcess::Running);
    QVERIFY(verrou_tenu_par(premiere.processId(), runtime));
    QVERIFY(!verrou_tenu_par(seconde.processId(), runtime));
    // The lock is the one named after the executable.
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    const VerrouInstance sonde(VerrouInstance::nom_pour(programme.toStdString()));
    QVERIFY(sonde.deja_pris());
    // Both copies are killed and reaped, so no process outlives the test.
    for (QProcess* copie : {&premiere, &seconde}) {
      copie->kill();
      copie->waitForFinished();
    }
  }
  // Last: it changes the application's style for what follows.
  void le_bouton_de_debordement_du_menu_garde_l_image_du_style() {
    // The base style's extension-button icon is taken before preparer_application installs the
    // application's own style, which must be a StyleApplication.
    QStyle* base = QApplication::style();
    const QImage attendue =
        base->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage();
    QVERIFY(!attendue.isNull());
    preparer_application(*qApp);
    QVERIFY(dynamic_cast<StyleApplication*>(QApplication::style()) != nullptr);
    ApplicationEssai essai;
    // Qt names the menu bar's overflow button qt_menubar_ext_button; it must carry the base
    // style's picture.
    auto* debordement = essai.principale().menuBar()->findChild<QToolButton*>(
        QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(debordement != nullptr);
    QVERIFY(!debordement->icon().isNull());
    QCOMPARE(debordement->icon().pixmap(16).toImage(), attendue);
    // The main window is never narrower than its menu; a narrow menu bar
    // shows the button, with that picture.
    QMenuBar etroite;
    for (const char* texte : {"Nouvel exercice", "A propos", "Quitter"}) etroite.addAction(texte);
    // A bar 60 px wide cannot hold the three items, so the overflow button shows; its visibility
    // is polled because the bar lays itself out after show().
    etroite.resize(60, etroite.sizeHint().height());
    etroite.show();
    auto* bouton = etroite.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    QTRY_VERIFY(bouton->isVisible());
    QCOMPARE(bouton->icon().pixmap(16).toImage(), attendue);
    // Every other standard icon is the base style's own.
    QCOMPARE(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32).toImage(),
             base->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32).toImage());
  }
};

QV_ESSAI_FENETRES(TestPrincipale)
#include "test_principale.moc"
