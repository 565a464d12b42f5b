// The training mode (explications=1) through the real windows: a wrong
// address at the source and a time-to-live forgotten at each router show,
// under the evaluation text of each box, the field at fault, its rule and
// where its value is, with the exercise's numbers; the count is that of
// the evaluation mode, whose boxes the other window tests pin.
#include <QLabel>
#include <QTest>

#include "support/application_essai.h"
#include "support/essais_fenetres.h"
#include "support/joueur.h"
#include "ui/texte.h"

namespace {

const QString adresse_fausse = QStringLiteral("Au moins une adresse est incorrecte");
const QString duree_de_vie = QStringLiteral("Mettre à jour la durée de vie au niveau réseau");
const QString une_erreur_reseau = QStringLiteral("1 erreur(s) au niveau réseau");

ApplicationEssai::Options options(const QByteArray& exercice, bool explications) {
  ApplicationEssai::Options o;
  o.reglages = QByteArray("[parametres]\r\nquestions=questions\r\n") +
               (explications ? "explications=1\r\n" : "");
  o.exercices = exercice + "FIN\r\n";
  return o;
}

class TestEntrainement : public QObject {
  Q_OBJECT

 private slots:
  void une_faute_par_station_dit_pourquoi_data() {
    QTest::addColumn<QByteArray>("exercice");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QList<int>>("routeurs");
    QTest::newRow("Host 1 vers Host 4") << QByteArray("1 4 P\r\n") << "Host 1" << QList<int>{1, 2};
    QTest::newRow("Host 2 vers Host 4") << QByteArray("2 4 T\r\n") << "Host 2" << QList<int>{2};
  }

  void une_faute_par_station_dit_pourquoi() {
    QFETCH(QByteArray, exercice);
    QFETCH(QString, source);
    QFETCH(QList<int>, routeurs);
    const Joueur::Fautes fautes{.adresse_hote = true, .duree_de_vie_oubliee = true};

    // The same play in evaluation mode: its boxes and its count.
    ApplicationEssai evaluation(options(exercice, false));
    Joueur(evaluation).jouer_exercice(fautes);
    const QStringList evalues = evaluation.dialogues.textes();
    QStringList attendus{adresse_fausse};
    for (qsizetype i = 0; i < routeurs.size(); ++i) attendus << duree_de_vie << une_erreur_reseau;
    QCOMPARE(evalues, attendus);

    ApplicationEssai essai(options(exercice, true));
    QVERIFY(essai.global.explications);
    Joueur joueur(essai);
    QVERIFY_THROWS_NO_EXCEPTION(joueur.jouer_exercice(fautes));
    const QStringList textes = essai.dialogues.textes();
    QCOMPARE(textes.size(), evalues.size());
    QCOMPARE(essai.global.cumul_erreurs, evaluation.global.cumul_erreurs);
    for (qsizetype k = 0; k < textes.size(); ++k) {
      // The evaluation text first, whole, then the reason.
      QVERIFY2(textes[k].startsWith(evalues[k] + QStringLiteral("\n\n")), qPrintable(textes[k]));
      QCOMPARE(essai.dialogues.boites[k].genre, evaluation.dialogues.boites[k].genre);
    }

    // The source: the player put the source's own address in the
    // destination cell.
    const Global& g = essai.global;
    const QString hote = textes[0];
    QVERIFY2(hote.contains(QStringLiteral("Case fausse : ") + source +
                           QStringLiteral(", adresses, Destination, couche réseau")),
             qPrintable(hote));
    QVERIFY(hote.contains(QStringLiteral("c'est l'adresse IP de Host 4, la destination")));
    QVERIFY(hote.contains(vers_qt(g.table_ip[4])));
    QVERIFY(hote.contains(QStringLiteral("Où : Console de ") + source));

    // Each router: both boxes name the time-to-live, received and sent.
    for (qsizetype i = 0; i < routeurs.size(); ++i) {
      const QString routeur = QStringLiteral("Routeur ") + QString::number(routeurs[i]);
      const int ttl = g.ttl_depart - static_cast<int>(i);
      const QString recue = QString::number(ttl, 16).toUpper().rightJustified(3, u'0');
      const QString emise = QString::number(ttl - 1, 16).toUpper().rightJustified(3, u'0');
      for (const QString& boite : {textes[1 + 2 * i], textes[2 + 2 * i]}) {
        QVERIFY2(boite.contains(QStringLiteral("Case fausse : ") + routeur +
                                QStringLiteral(", couche IP à émettre, Durée de vie")),
                 qPrintable(boite));
        QVERIFY2(boite.contains(QStringLiteral("reçue %1 (%2), à émettre %3 (%4)")
                                    .arg(recue)
                                    .arg(ttl)
                                    .arg(emise)
                                    .arg(ttl - 1)),
                 qPrintable(boite));
        QVERIFY(boite.contains(QStringLiteral("Où : Double clic sur la case « Durée de vie »")));
      }
    }
  }
};

}  // namespace

QV_ESSAI_FENETRES(TestEntrainement)
#include "test_entrainement.moc"
