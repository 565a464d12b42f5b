// The program's own seam, `DialoguesQt`, with real message boxes read while
// they are up (support/boite_essai.h): icon, buttons, default button, title
// and plain text, then answered as a person would, so that the kind of each
// box and the answer of the close confirmation are checked, not only
// recorded.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "support/boite_essai.h"
#include "support/essais_fenetres.h"
#include "ui/dialogues.h"

Q_DECLARE_METATYPE(Dialogues::Genre)

namespace {

// A window with two buttons, shown and active, the keyboard on the second.
struct DeuxBoutons : QWidget {
  DeuxBoutons() {
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(new QPushButton(QStringLiteral("Copier"), this));
    colonne->addWidget(second);
  }
  bool montrer_avec_le_focus_sur_le_second() {
    show();
    activateWindow();
    if (!QTest::qWaitForWindowActive(this)) return false;
    second->setFocus();
    return QApplication::focusWidget() == second;
  }
  QPushButton* second = new QPushButton(QStringLiteral("Emettre"), this);
};

// Rejects the next modal dialog once it is up, as Escape would.
void fermer_le_prochain_dialogue() {
  auto* minuterie = new QTimer;
  minuterie->setInterval(10);
  QObject::connect(minuterie, &QTimer::timeout, [minuterie] {
    if (auto* dialogue = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      dialogue->reject();
      minuterie->deleteLater();
    }
  });
  minuterie->start();
}

}  // namespace

class TestDialogues : public QObject {
  Q_OBJECT

 private slots:
  void un_message_par_genre_avec_un_seul_bouton_data() {
    QTest::addColumn<Dialogues::Genre>("genre");
    QTest::addColumn<int>("icone");
    QTest::newRow("avertissement")
        << Dialogues::Genre::avertissement << static_cast<int>(QMessageBox::Warning);
    QTest::newRow("erreur") << Dialogues::Genre::erreur << static_cast<int>(QMessageBox::Critical);
  }
  void un_message_par_genre_avec_un_seul_bouton() {
    QFETCH(Dialogues::Genre, genre);
    QFETCH(int, icone);
    DialoguesQt dialogues;
    const QString texte = QStringLiteral("Au moins une adresse est incorrecte");
    const BoiteVue vu = lire_boite([&] { dialogues.message(genre, texte); }, QMessageBox::Ok);
    QVERIFY(vu.vue);
    QCOMPARE(static_cast<int>(vu.icone), icone);
    QCOMPARE(vu.boutons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(vu.texte, texte);
    QCOMPARE(vu.format, Qt::PlainText);
    QCOMPARE(vu.titre, QApplication::applicationDisplayName());
    QVERIFY(vu.modale);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  // Each message box carries, for a screen reader, the description given
  // at the moment it is shown (the error count as it then stands); the
  // close confirmation carries none.
  void chaque_message_porte_la_description_du_moment() {
    DialoguesQt dialogues;
    int cumul = 0;
    dialogues.decrire_messages(
        [&cumul] { return QStringLiteral("Cumul erreurs = %1").arg(cumul); });
    QStringList descriptions;
    for (int k = 0; k < 2; ++k) {
      ++cumul;
      const BoiteVue vu = lire_boite(
          [&] {
            dialogues.message(Dialogues::Genre::erreur,
                              QStringLiteral("1 erreur(s) au niveau MAC"));
          },
          QMessageBox::Ok);
      QVERIFY(vu.vue);
      QCOMPARE(vu.texte, QStringLiteral("1 erreur(s) au niveau MAC"));
      descriptions << vu.description;
    }
    QCOMPARE(descriptions, (QStringList{"Cumul erreurs = 1", "Cumul erreurs = 2"}));
    const BoiteVue confirmation = lire_boite(
        [&] { dialogues.confirmer(QStringLiteral("Etes-vous sûr(e) ? ")); }, QMessageBox::No);
    QVERIFY(confirmation.vue);
    QVERIFY(confirmation.description.isEmpty());
  }

  void la_confirmation_propose_non_par_defaut_data() {
    QTest::addColumn<int>("reponse");
    QTest::addColumn<bool>("oui");
    QTest::newRow("Oui") << static_cast<int>(QMessageBox::Yes) << true;
    QTest::newRow("Non") << static_cast<int>(QMessageBox::No) << false;
    QTest::newRow("Echap") << static_cast<int>(QMessageBox::Escape) << false;
  }
  void la_confirmation_propose_non_par_defaut() {
    QFETCH(int, reponse);
    QFETCH(bool, oui);
    DialoguesQt dialogues;
    const QString question = QStringLiteral("Etes-vous sûr(e) ? ");
    bool dit_oui = !oui;
    const BoiteVue vu = lire_boite([&] { dit_oui = dialogues.confirmer(question); },
                                   static_cast<QMessageBox::StandardButton>(reponse));
    QCOMPARE(dit_oui, oui);
    QVERIFY(vu.vue);
    QCOMPARE(vu.icone, QMessageBox::Warning);
    QCOMPARE(vu.boutons, QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
    QCOMPARE(vu.defaut, QMessageBox::No);
    QCOMPARE(vu.texte, question);
    QCOMPARE(vu.format, Qt::PlainText);
    QCOMPARE(vu.titre, QApplication::applicationDisplayName());
    QVERIFY(vu.modale);
  }

  void une_fenetre_montree_modale_bloque_les_autres_sans_attendre() {
    DialoguesQt dialogues;
    QWidget autre;
    autre.show();
    QWidget fenetre;
    fenetre.show();  // already shown without modality: shown again modal
    dialogues.montrer_modal(&fenetre);
    QVERIFY(fenetre.isVisible());
    QCOMPARE(fenetre.windowModality(), Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), &fenetre);
    fenetre.hide();
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }
  // After the box, the keyboard is back on the control the student was
  // using, in the window the box came from.
  void apres_la_boite_le_focus_revient_au_controle_en_cours_data() {
    QTest::addColumn<bool>("confirmation");
    QTest::addColumn<bool>("modale");
    QTest::newRow("message") << false << false;
    QTest::newRow("confirmation") << true << false;
    QTest::newRow("message sur une fenêtre modale") << false << true;
  }
  void apres_la_boite_le_focus_revient_au_controle_en_cours() {
    QFETCH(bool, confirmation);
    QFETCH(bool, modale);
    DialoguesQt dialogues;
    DeuxBoutons fenetre;
    if (modale) fenetre.setWindowModality(Qt::ApplicationModal);
    QVERIFY(fenetre.montrer_avec_le_focus_sur_le_second());
    QPushButton* emettre = fenetre.second;
    const BoiteVue vu = lire_boite(
        [&] {
          if (confirmation) {
            dialogues.confirmer(QStringLiteral("Etes-vous sûr(e) ? "));
          } else {
            dialogues.message(Dialogues::Genre::avertissement, QStringLiteral("Erreur"));
          }
        },
        confirmation ? QMessageBox::No : QMessageBox::Ok);
    QVERIFY(vu.vue);
    QTRY_COMPARE(QApplication::activeWindow(), &fenetre);
    QCOMPARE(QApplication::focusWidget(), emettre);
  }
  // A window shown over another gives the keyboard back to it when hidden,
  // unless a window was shown after it: that one keeps the keyboard.
  void une_fenetre_cachee_rend_le_clavier_a_celle_d_avant() {
    DialoguesQt dialogues;
    DeuxBoutons principale;
    QVERIFY(principale.montrer_avec_le_focus_sur_le_second());
    QPushButton* second = principale.second;

    QWidget station;
    dialogues.montrer_modal(&station);
    QVERIFY(QTest::qWaitForWindowActive(&station));
    station.hide();
    QTRY_COMPARE(QApplication::activeWindow(), &principale);
    QCOMPARE(QApplication::focusWidget(), second);

    QWidget suivante;
    montrer_fenetre(&station, Qt::NonModal);
    QVERIFY(QTest::qWaitForWindowActive(&station));
    montrer_fenetre(&suivante, Qt::NonModal);
    QVERIFY(QTest::qWaitForWindowActive(&suivante));
    station.hide();
    QTest::qWait(20);
    QCOMPARE(QApplication::activeWindow(), &suivante);
  }

  // Qt's file dialog writes its state, when it closes, under a key that
  // every Qt program of the account shares: the folder chooser and the
  // « Enregistrer » dialog leave that key as they found it, absent or
  // holding another program's values.
  void les_dialogues_de_fichiers_laissent_la_cle_commune_de_qt_comme_avant() {
#ifndef Q_OS_WIN
    const QTemporaryDir reglages;  // not the account's own ~/.config
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, reglages.path());
#else
    const bool qt_avant =
        QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat)
            .childGroups()
            .contains(QStringLiteral("QtProject"));
#endif
    const QString groupe = QStringLiteral("FileDialog");
    const auto groupes = [] {
      return QSettings(QSettings::UserScope, QStringLiteral("QtProject")).childGroups();
    };
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(groupe);
    DialoguesQt dialogues;
    const std::function<void()> choix[] = {
        [&] { QVERIFY(!dialogues.choisir_dossier(QStringLiteral("Dossier des résultats"))); },
        [&] {
          QVERIFY(!dialogues.choisir_fichier_a_ecrire(QStringLiteral("Enregistrer"),
                                                      QStringLiteral("bilan.html"),
                                                      QStringLiteral("Page HTML (*.html)")));
        }};
    for (const auto& choisir : choix) {
      fermer_le_prochain_dialogue();
      choisir();
      QVERIFY(!groupes().contains(groupe));

      QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
          .setValue(QStringLiteral("FileDialog/lastVisited"), QStringLiteral("file:///autre"));
      fermer_le_prochain_dialogue();
      choisir();
      QSettings apres(QSettings::UserScope, QStringLiteral("QtProject"));
      apres.beginGroup(groupe);
      QCOMPARE(apres.allKeys(), QStringList{QStringLiteral("lastVisited")});
      QCOMPARE(apres.value(QStringLiteral("lastVisited")).toString(),
               QStringLiteral("file:///autre"));
      apres.endGroup();
      apres.remove(groupe);
    }
#ifdef Q_OS_WIN
    // The test's own value goes, and with it the keys it made.
    if (!qt_avant) {
      QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat)
          .remove(QStringLiteral("QtProject"));
    }
#endif
  }
};

QV_ESSAI_FENETRES(TestDialogues)
#include "test_dialogues.moc"
