// The whole program under a student who clicks everything (a short run of
// a few seeds; scripts/hasard.sh plays any length), and the counters at
// their limits through the real windows.
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>

#include "support/application_essai.h"
#include "support/essais_fenetres.h"
#include "support/hasard.h"
#include "ui/hosts/fenetre_hote.h"
#include "ui/main/fenetre_principale.h"
#include "ui/routers/fenetre_routeur.h"

namespace {

// Right moves, each one checked, until `fini` holds; "" then, else what
// went wrong.
QString jouer_jusqu_a(EleveHasard& eleve, const std::function<bool()>& fini) {
  for (int k = 0; k < 400; ++k) {
    if (fini()) return {};
    const QString geste = eleve.coup_juste();
    if (geste.isEmpty()) return QStringLiteral("plus de coup juste à jouer");
    QCoreApplication::processEvents();
    if (const QStringList fautes = eleve.verifier(); !fautes.isEmpty()) {
      return geste + QStringLiteral(" : ") + fautes.join(QStringLiteral(" ; "));
    }
  }
  return QStringLiteral("l'exercice n'avance plus");
}

ApplicationEssai::Options avec_liste(const QByteArray& liste) {
  ApplicationEssai::Options options;
  options.exercices = liste;
  return options;
}

QString texte(ApplicationEssai& essai, const char* nom) {
  return essai.principale().findChild<QLabel*>(QString::fromLatin1(nom))->text();
}

}  // namespace

class TestHasard : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  // A few seeds of every kind of set-up (open and closed lists, no file,
  // counts near their limits); any fault names its seed and gesture.
  void gestes_au_hasard_data() {
    QTest::addColumn<quint64>("graine");
    for (quint64 graine = 1; graine <= 8; ++graine) {
      QTest::newRow(qPrintable(QStringLiteral("graine %1").arg(graine))) << graine;
    }
  }
  void gestes_au_hasard() {
    QFETCH(quint64, graine);
    const long gestes = 250;
    const ResultatHasard r = jouer_au_hasard(graine, gestes, depart_pour_graine(graine));
    QVERIFY2(r.reussi, qPrintable(r.echec));
    QCOMPARE(r.actions, gestes);
  }

  // A diligent student among the clicks gets whole exercises through both
  // routers, then quits with Yes.
  void un_eleve_applique_termine_des_exercices() {
    DepartHasard depart;
    depart.part_juste = 0.8;
    const ResultatHasard r = jouer_au_hasard(11, 600, depart, true);
    QVERIFY2(r.reussi, qPrintable(r.echec));
    QVERIFY2(r.exercices_termines >= 3, qPrintable(QString::number(r.exercices_termines)));
    QVERIFY2(r.emissions_routeur >= 3, qPrintable(QString::number(r.emissions_routeur)));
    QVERIFY(r.cumul_erreurs > 0);
  }

  // The exercise number goes past 255 and exercises still run.
  void numero_au_dela_de_255_data() {
    QTest::addColumn<quint32>("depart");
    QTest::addColumn<QByteArray>("liste");
    QTest::addColumn<QString>("premier");
    QTest::addColumn<QString>("second");
    QTest::newRow("255, suite aléatoire")
        << quint32{255} << QByteArray("1 4 P\r\n") << QStringLiteral("Exercice N°   256")
        << QStringLiteral("Exercice N°   257");
    QTest::newRow("300, suite aléatoire")
        << quint32{300} << QByteArray("4 1 D\r\n") << QStringLiteral("Exercice N°   301")
        << QStringLiteral("Exercice N°   302");
    QTest::newRow("300, liste fermée")
        << quint32{300} << QByteArray("2 4 T\r\n4 3 W\r\nFIN\r\n")
        << QStringLiteral("Exercice N°   301 /2") << QStringLiteral("Exercice N°   302 /2");
  }
  void numero_au_dela_de_255() {
    QFETCH(quint32, depart);
    QFETCH(QByteArray, liste);
    QFETCH(QString, premier);
    QFETCH(QString, second);
    ApplicationEssai essai(avec_liste(liste));
    AleatoireGraine aleatoire(depart);
    essai.global.aleatoire = &aleatoire;
    essai.global.compteur_exercices = depart;
    EleveHasard eleve(essai, depart, 1.0);

    const auto compteur = [&](std::uint32_t n) {
      return [&essai, n] { return essai.global.compteur_exercices == n; };
    };
    const auto termines = [&](long n) {
      return [&eleve, n] { return eleve.exercices_termines() == n; };
    };
    QCOMPARE(jouer_jusqu_a(eleve, compteur(depart + 1)), QString());
    QCOMPARE(texte(essai, "Num_exo"), premier);
    QCOMPARE(jouer_jusqu_a(eleve, termines(1)), QString());
    QCOMPARE(jouer_jusqu_a(eleve, compteur(depart + 2)), QString());
    QCOMPARE(texte(essai, "Num_exo"), second);
    QCOMPARE(jouer_jusqu_a(eleve, termines(2)), QString());
    QCOMPARE(essai.global.compteur_exercices, depart + 2);
  }

  // The error count stops at 65535 whoever adds to it: a host (one), Routeur
  // 1 (one per layer at fault) or Routeur 2 (every error at once); the label
  // never shows a wrapped count and the exercise still ends.
  void cumul_s_arrete_a_65535_data() {
    QTest::addColumn<int>("station");  // 0: the source host, 1 or 2: a router
    QTest::addColumn<int>("depart");
    QTest::addColumn<int>("ajout");  // what the empty frame or grid is worth
    QTest::newRow("hôte depuis 65534") << 0 << 65534 << 1;
    QTest::newRow("hôte depuis 65535") << 0 << 65535 << 1;
    QTest::newRow("routeur 1 depuis 65533") << 1 << 65533 << 4;
    QTest::newRow("routeur 1 depuis 65535") << 1 << 65535 << 4;
    QTest::newRow("routeur 2 depuis 65520") << 2 << 65520 << 15;
    QTest::newRow("routeur 2 depuis 65534") << 2 << 65534 << 15;
    QTest::newRow("routeur 2 depuis 65535") << 2 << 65535 << 15;
  }
  void cumul_s_arrete_a_65535() {
    QFETCH(int, station);
    QFETCH(int, depart);
    QFETCH(int, ajout);
    ApplicationEssai essai(avec_liste("1 4 P\r\n"));
    AleatoireGraine aleatoire(7);
    essai.global.aleatoire = &aleatoire;
    EleveHasard eleve(essai, 7, 1.0);
    auto* label = essai.principale().findChild<QLabel*>(QStringLiteral("label_erreurs"));
    essai.dialogues.observateur = [label] { return label->text(); };

    QCOMPARE(jouer_jusqu_a(eleve, [&] { return essai.global.compteur_exercices == 1; }), QString());
    QPushButton* emettre = nullptr;
    if (station == 0) {
      emettre = essai.application().hote(1)->findChild<QPushButton*>(QStringLiteral("emettre"));
    } else {
      FenetreRouteur* routeur = essai.application().routeur(station);
      QCOMPARE(jouer_jusqu_a(eleve, [routeur] { return routeur->bouton_recu()->isHidden(); }),
               QString());
      emettre = routeur->bouton_emettre();
    }
    QVERIFY(emettre->isVisible() && emettre->isEnabled());

    // Nothing filled in: the station counts its errors.
    essai.global.cumul_erreurs = static_cast<std::uint16_t>(depart);
    eleve.reprendre();
    const std::size_t boites = essai.dialogues.boites.size();
    QTest::mouseClick(emettre, Qt::LeftButton);
    QCOMPARE(eleve.verifier(), QStringList());
    const int attendu = std::min(65535, depart + ajout);
    QCOMPARE(int{essai.global.cumul_erreurs}, attendu);
    QCOMPARE(label->text(), QStringLiteral("Cumul erreurs = %1").arg(attendu));
    QVERIFY(essai.dialogues.boites.size() > boites);
    for (std::size_t k = boites; k < essai.dialogues.boites.size(); ++k) {
      const QString vu = essai.dialogues.boites[k].vu;
      const QString nombre = vu.mid(16);
      if (nombre.isEmpty()) continue;  // no error counted in this run yet
      QVERIFY2(nombre.toInt() >= depart && nombre.toInt() <= 65535, qPrintable(vu));
    }

    // The exercise still ends, and the count stays where it stopped.
    QCOMPARE(jouer_jusqu_a(eleve, [&] { return eleve.exercices_termines() == 1; }), QString());
    QCOMPARE(int{essai.global.cumul_erreurs}, attendu);
    QVERIFY(essai.menu("Nouveau")->isEnabled());
  }
};

QV_ESSAI_FENETRES(TestHasard)
#include "test_hasard.moc"
