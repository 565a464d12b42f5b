// F1 in the main window opens the teacher's guide, built as HTML with the
// program, in the desktop's browser (here a handler that stands for it).
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUrl>

#include "support/application_essai.h"
#include "support/essais_fenetres.h"
#include "ui/main/aide.h"
#include "ui/main/fenetre_principale.h"

class Navigateur : public QObject {
  Q_OBJECT

 public slots:
  void ouvrir(const QUrl& adresse) { ouvertes << adresse; }

 public:
  QList<QUrl> ouvertes;
};

class TestAide : public QObject {
  Q_OBJECT

 private slots:
  // The shipped program looks first where its package puts the guide:
  // documentation\ beside it on Windows (zip and installer), the installed
  // tree's share/doc on Linux. Nothing else unless a place is added.
  void le_guide_est_cherche_d_abord_ou_le_programme_le_livre() {
    const QDir programme(QCoreApplication::applicationDirPath());
#ifdef _WIN32
    const QString livre = programme.filePath(QStringLiteral("documentation/guide-enseignant.html"));
#else
    const QString livre = QDir::cleanPath(
        programme.filePath(QStringLiteral("../share/doc/qv-routage-ip/guide-enseignant.html")));
#endif
    QCOMPARE(emplacements_guide().front(), livre);
  }

  void f1_ouvre_le_guide_html_construit() {
    // The guide made in the build folder, as a developer's program adds it.
    ajouter_emplacement_guide(QStringLiteral(QV_GUIDE_CONSTRUIT));
    Navigateur navigateur;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &navigateur, "ouvrir");
    ApplicationEssai essai;
    FenetrePrincipale& principale = essai.principale();
    principale.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&principale));

    QTest::keyClick(&principale, Qt::Key_F1);
    QCOMPARE(essai.dialogues.textes(), QStringList());
    QCOMPARE(navigateur.ouvertes.size(), 1);
    const QString page = navigateur.ouvertes.front().toLocalFile();
    QVERIFY(emplacements_guide().contains(page));

    // The page is the guide made whole: French, its sections, its pictures
    // beside it.
    QFile fichier(page);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(fichier.readAll());
    QVERIFY(html.contains(QStringLiteral("<html lang=\"fr\">")));
    for (const QString& titre :
         {QStringLiteral("Installer le programme"), QStringLiteral("Préparer une salle"),
          QStringLiteral("Ce que voient les élèves"), QStringLiteral("--verifier")}) {
      QVERIFY2(html.contains(titre), qPrintable(titre));
    }
    QVERIFY(html.contains(QStringLiteral("<img ")));
    QVERIFY(
        QFileInfo(QFileInfo(page).dir().filePath(QStringLiteral("captures/routeur.png"))).isFile());
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  }
};

QV_ESSAI_FENETRES(TestAide)
#include "test_aide.moc"
