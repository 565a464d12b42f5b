// The answer key window "Corrigé": offered only with corrige=1, it follows
// the frame, and a teacher who enters nothing but what it shows plays each
// of the twelve paths through the real windows without an error.
#include <QAccessible>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "support/application_essai.h"
#include "support/essais_fenetres.h"
#include "support/gestes.h"
#include "support/joueur.h"
#include "ui/annonce.h"
#include "ui/grille.h"
#include "ui/hosts/console.h"
#include "ui/hosts/description_hote.h"
#include "ui/hosts/fenetre_hote.h"
#include "ui/main/fenetre_corrige.h"
#include "ui/main/fenetre_principale.h"
#include "ui/routers/fenetre_routeur.h"
#include "ui/texte.h"

namespace {

const QByteArray avec_corrige = "[parametres]\r\nquestions=questions\r\ncorrige=1\r\n";

const QByteArray& douze_chemins = ApplicationEssai::douze_chemins;
constexpr auto options = &ApplicationEssai::Options::avec;

FenetreCorrige* ouvrir_corrige(ApplicationEssai& essai) {
  essai.cliquer_menu("Corrige1");
  QApplication::processEvents();
  auto* fenetre = essai.principale().findChild<FenetreCorrige*>(QStringLiteral("corrige"));
  if (fenetre == nullptr || !fenetre->isVisible()) throw JeuImpossible("pas de corrigé ouvert");
  return fenetre;
}

template <class T>
T* controle(QWidget* fenetre, const QString& nom) {
  auto* trouve = fenetre->findChild<T*>(nom);
  if (trouve == nullptr) throw JeuImpossible("pas de " + nom.toStdString());
  return trouve;
}

// Double-clicks the cell of a grid that shows `texte`.
void double_cliquer_texte(GrilleChaines* grille, const QString& texte) {
  for (int ligne = grille->lignes_fixes(); ligne < grille->rowCount(); ++ligne) {
    for (int colonne = 0; colonne < grille->columnCount(); ++colonne) {
      if (grille->texte(colonne, ligne) == texte) {
        gestes::double_cliquer(grille, colonne, ligne);
        return;
      }
    }
  }
  throw JeuImpossible(grille->objectName().toStdString() + " ne montre pas " + texte.toStdString());
}

// Double-clicks the word `mot` in the first line of a console.
void double_cliquer_mot(ConsoleHote* console, const QString& mot) {
  const QString ligne = console->toPlainText().section(u'\n', 0, 0);
  const qsizetype debut = ligne.indexOf(mot);
  if (debut < 0) throw JeuImpossible("la console ne montre pas " + mot.toStdString());
  gestes::double_cliquer(console, 0, static_cast<int>(debut + mot.size() / 2));
}

// Plays one step of the key through the station's real window.
void jouer_etape(ApplicationEssai& essai, Joueur& joueur, const EtapeCorrigee& etape) {
  switch (etape.genre) {
    case EtapeCorrigee::Genre::emission: {
      FenetreHote* hote = essai.application().hote(etape.numero);
      if (!hote->isVisible()) throw JeuImpossible("l'hôte source n'est pas ouvert");
      auto* adresses = controle<GrilleChaines>(hote, QStringLiteral("adresses"));
      auto* cache = controle<GrilleChaines>(
          hote, QString::fromLatin1(description_hote(etape.numero).objet_cache));
      for (const ValeurCorrigee& v : etape.valeurs) {
        gestes::cliquer(adresses, v.colonne, v.ligne);
        if (v.provenance == Provenance::question) {
          double_cliquer_mot(controle<ConsoleHote>(hote, QStringLiteral("Memo")),
                             vers_qt(v.valeur));
        } else {
          double_cliquer_texte(cache, vers_qt(v.valeur));
        }
      }
      Joueur::cliquer(controle<QPushButton>(hote, QStringLiteral("emettre")));
      if (hote->isVisible()) throw JeuImpossible("l'hôte a refusé les adresses du corrigé");
      return;
    }
    case EtapeCorrigee::Genre::routeur: {
      joueur.ouvrir_routeur(etape.numero);
      FenetreRouteur* routeur = essai.application().routeur(etape.numero);
      Joueur::cliquer(routeur->bouton_recu());
      for (const ValeurCorrigee& v : etape.valeurs) {
        gestes::choisir_couche(*routeur, v.couche);
        GrilleChaines* a_emettre = routeur->grille_a_emettre(v.couche);
        switch (v.provenance) {
          case Provenance::calcul:
            gestes::double_cliquer(a_emettre, 0, v.ligne);
            break;
          case Provenance::trame_recue:
            gestes::cliquer(a_emettre, 0, v.ligne);
            gestes::double_cliquer(routeur->grille_recue(v.couche),
                                   v.couche == Couche::application ? 0 : 1, v.ligne);
            break;
          case Provenance::cache_arp:
          case Provenance::question:
            gestes::cliquer(a_emettre, 0, v.ligne);
            double_cliquer_texte(routeur->grille_cache(), vers_qt(v.valeur));
            break;
        }
        QApplication::processEvents();
        // What the router now shows is what the key announced.
        QCOMPARE(a_emettre->texte(0, v.ligne), vers_qt(v.valeur));
      }
      Joueur::cliquer(routeur->bouton_emettre());
      if (routeur->isVisible()) throw JeuImpossible("le routeur a refusé la trame du corrigé");
      return;
    }
    case EtapeCorrigee::Genre::reception:
      joueur.ouvrir_hote(etape.numero);
      Joueur::cliquer(controle<QPushButton>(essai.application().hote(etape.numero),
                                            QStringLiteral("b_reception")));
      return;
  }
}

// The text of the branch of step `k` in the window's tree.
QString branche(FenetreCorrige* fenetre, int k) {
  return fenetre->ligne(k)->text(0);
}

}  // namespace

class TestCorrige : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  void absent_sans_corrige_egal_1() {
    for (const QByteArray& reglages :
         {QByteArray(), QByteArray("[parametres]\r\nquestions=questions\r\ncorrige=oui\r\n")}) {
      ApplicationEssai essai(options(reglages, "1 4 P\r\n"));
      QVERIFY(essai.principale().findChild<QAction*>(QStringLiteral("Corrige1")) == nullptr);
    }
  }

  void douze_chemins_joues_avec_le_seul_corrige() {
    ApplicationEssai essai(options(avec_corrige, douze_chemins));
    Joueur joueur(essai);
    QCOMPARE(essai.menu("Corrige1")->text(), QStringLiteral("Corrigé"));
    FenetreCorrige* fenetre = ouvrir_corrige(essai);
    QCOMPARE(controle<QLabel>(fenetre, QStringLiteral("question"))->text(),
             QStringLiteral("Aucun exercice en cours : choisir « Nouvel exercice »."));

    for (int exercice = 1; exercice <= 12; ++exercice) {
      joueur.nouvel_exercice();
      fenetre->rafraichir();
      QVERIFY(fenetre->corrige());
      const Corrige corrige = *fenetre->corrige();
      QCOMPARE(controle<QLabel>(fenetre, QStringLiteral("question"))->text(),
               QStringLiteral("Question : ") + vers_qt(corrige.question));
      for (std::size_t k = 0; k < corrige.etapes.size(); ++k) {
        fenetre->rafraichir();
        QCOMPARE(fenetre->corrige()->etape_en_cours, k);
        QVERIFY(branche(fenetre, static_cast<int>(k)).endsWith(QStringLiteral("(en cours)")));
        // The window shows the values of the key, row by row.
        const int etape = static_cast<int>(k);
        QTreeWidgetItem* item = fenetre->ligne(etape);
        QCOMPARE(fenetre->nombre_de_valeurs(etape),
                 static_cast<int>(corrige.etapes[k].valeurs.size()));
        for (int i = 0; i < fenetre->nombre_de_valeurs(etape); ++i) {
          // Right under its step, in order.
          QCOMPARE(fenetre->arbre()->indexOfTopLevelItem(fenetre->ligne(etape, i)),
                   fenetre->arbre()->indexOfTopLevelItem(item) + 1 + i);
          QCOMPARE(fenetre->ligne(etape, i)->text(1), vers_qt(corrige.etapes[k].valeurs[i].valeur));
          // And why, each row its own reason.
          QVERIFY(!fenetre->ligne(etape, i)->text(3).isEmpty());
        }
        if (corrige.etapes[k].genre == EtapeCorrigee::Genre::reception) {
          QVERIFY(item->text(3).contains(QStringLiteral("est la destination")));
        }
        QVERIFY_THROWS_NO_EXCEPTION(jouer_etape(essai, joueur, corrige.etapes[k]));
        if (QTest::currentTestFailed()) return;
      }
      fenetre->rafraichir();
      QCOMPARE(controle<QLabel>(fenetre, QStringLiteral("etat"))->text(),
               QStringLiteral("Exercice terminé."));
    }
    QCOMPARE(essai.dialogues.textes(), QStringList());
    QCOMPARE(essai.global.cumul_erreurs, 0);
    QCOMPARE(essai.global.compteur_exercices, 12u);
  }

  void lisible_au_clavier_et_par_un_lecteur_d_ecran() {
    ApplicationEssai essai(options(avec_corrige, "1 4 P\r\n"));
    Joueur joueur(essai);
    joueur.nouvel_exercice();
    joueur.fermer_stations();
    FenetreCorrige* fenetre = ouvrir_corrige(essai);
    // The window itself is a window to a screen reader, named by its
    // caption (not an anonymous filler).
    QAccessibleInterface* fenetre_accessible = QAccessible::queryAccessibleInterface(fenetre);
    QVERIFY(fenetre_accessible != nullptr);
    QCOMPARE(fenetre_accessible->role(), QAccessible::Window);
    QCOMPARE(fenetre_accessible->text(QAccessible::Name), QStringLiteral("Corrigé"));
    // Heard as it opens: the question and where the exercise stands.
    QTRY_VERIFY(derniere_annonce(fenetre).startsWith(QStringLiteral("Question : ")));
    QVERIFY(derniere_annonce(fenetre).contains(QStringLiteral("En cours : ")));
    QTreeWidget* arbre = fenetre->arbre();
    QVERIFY(arbre->accessibleName().contains(QStringLiteral("Valeurs")));
    QCOMPARE(arbre->headerItem()->text(2), QStringLiteral("D'où elle vient"));
    // The step in progress is the current item; the arrows walk its values.
    QCOMPARE(arbre->currentItem(), fenetre->ligne(0));
    arbre->setFocus();
    QTest::keyClick(arbre, Qt::Key_Down);
    QCOMPARE(arbre->currentItem(), fenetre->ligne(0, 0));
    QCOMPARE(arbre->currentItem()->text(1), QStringLiteral("010.105.074.144"));
    // Its reason: in its column, whole under the list, and in what a screen
    // reader says of the row.
    QCOMPARE(arbre->headerItem()->text(3), QStringLiteral("Pourquoi"));
    const QString raison = arbre->currentItem()->text(3);
    QVERIFY(raison.contains(QStringLiteral("c'est l'adresse IP de Host 4, la destination")));
    QVERIFY(fenetre->raison()->text().endsWith(raison));
    QVERIFY(fenetre->raison()->text().startsWith(QStringLiteral("Destination, couche réseau : ")));
    QVERIFY(
        arbre->currentItem()->data(0, Qt::AccessibleDescriptionRole).toString().endsWith(raison));
    QTest::keyClick(arbre, Qt::Key_Down);
    QVERIFY(arbre->currentItem()->text(3).contains(QStringLiteral("Routeur 1 gauche")));
    QVERIFY(fenetre->raison()->text().endsWith(arbre->currentItem()->text(3)));
    QTest::keyClick(arbre, Qt::Key_Up);
    // Each value is a cell a screen reader reads: the item's text.
    QAccessibleInterface* acces = QAccessible::queryAccessibleInterface(arbre);
    QVERIFY(acces != nullptr);
    bool trouve = false;
    for (int i = 0; i < acces->childCount() && !trouve; ++i) {
      trouve = acces->child(i)->text(QAccessible::Name) == QStringLiteral("010.105.074.144");
    }
    QVERIFY(trouve);
    // No row opens nor closes: a row is read without « étendu » nor
    // « réduit ».
    for (int i = 0; i < acces->childCount(); ++i) {
      const QAccessible::State etat = acces->child(i)->state();
      QVERIFY2(!etat.expandable && !etat.expanded && !etat.collapsed,
               qPrintable(acces->child(i)->text(QAccessible::Name)));
    }
    // Escape closes it.
    QTest::keyClick(arbre, Qt::Key_Escape);
    QVERIFY(!fenetre->isVisible());
  }

  // The picture of the answer key for the teacher's guide, taken only when
  // QV_CAPTURES names the folder (scripts/captures.sh): Host 1 to Host 4,
  // the frame at Routeur 1.
  void capture_du_guide() {
    const QString dossier = qEnvironmentVariable("QV_CAPTURES");
    if (dossier.isEmpty()) QSKIP("QV_CAPTURES ne nomme aucun dossier");
    ApplicationEssai essai(options(avec_corrige, "1 4 P\r\n"));
    Joueur joueur(essai);
    joueur.nouvel_exercice();
    FenetreCorrige* fenetre = ouvrir_corrige(essai);
    const Corrige corrige = *fenetre->corrige();
    QVERIFY_THROWS_NO_EXCEPTION(jouer_etape(essai, joueur, corrige.etapes[0]));
    fenetre->rafraichir();
    fenetre->resize(900, 620);
    fenetre->arbre()->scrollToItem(fenetre->ligne(1), QAbstractItemView::PositionAtTop);
    for (int i = 0; i < 5; ++i) QTest::qWait(20);
    QVERIFY(fenetre->grab().save(dossier + QStringLiteral("/corrige.png")));
  }
};

QV_ESSAI_FENETRES(TestCorrige)
#include "test_corrige.moc"
