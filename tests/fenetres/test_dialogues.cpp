// The program's own seam, `DialoguesQt`, with real message boxes: a timer
// reads the box that is up (icon, buttons, default button, title, text) and
// answers it as a person would, so that the kind of each box and the answer
// of the close confirmation are checked, not only recorded.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ui/dialogues.h"

namespace {

// What a message box showed while it was up.
struct BoiteVue {
  bool vue = false;
  QMessageBox::Icon icone = QMessageBox::NoIcon;
  QMessageBox::StandardButtons boutons;
  QMessageBox::StandardButton defaut = QMessageBox::NoButton;
  QString titre;
  QString texte;
  bool modale = false;
};

// Waits, inside the box's own event loop, for the next message box; notes
// what it shows, then gives it `reponse` (a button, or Escape for
// QMessageBox::Escape). Returns what was seen.
class Repondeur {
 public:
  explicit Repondeur(QMessageBox::StandardButton reponse) : reponse_(reponse) {
    minuterie_.setInterval(10);
    QObject::connect(&minuterie_, &QTimer::timeout, [this] { essayer(); });
    minuterie_.start();
  }
  const BoiteVue& vu() const { return vu_; }

 private:
  void essayer() {
    auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (boite == nullptr || !boite->isVisible()) return;
    minuterie_.stop();
    vu_.vue = true;
    vu_.icone = boite->icon();
    vu_.boutons = boite->standardButtons();
    vu_.defaut = boite->defaultButton() ? boite->standardButton(boite->defaultButton())
                                        : QMessageBox::NoButton;
    vu_.titre = boite->windowTitle();
    vu_.texte = boite->text();
    vu_.modale = boite->isModal();
    if (reponse_ == QMessageBox::Escape) {
      QTest::keyClick(boite, Qt::Key_Escape);
    } else if (QAbstractButton* bouton = boite->button(reponse_)) {
      QTest::mouseClick(bouton, Qt::LeftButton);
    } else {
      boite->reject();  // the box lacks the button: the test fails on `boutons`
    }
  }

  QMessageBox::StandardButton reponse_;
  QTimer minuterie_;
  BoiteVue vu_;
};

}  // namespace

Q_DECLARE_METATYPE(Dialogues::Genre)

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
    Repondeur repondeur(QMessageBox::Ok);
    dialogues.message(genre, texte);
    const BoiteVue& vu = repondeur.vu();
    QVERIFY(vu.vue);
    QCOMPARE(static_cast<int>(vu.icone), icone);
    QCOMPARE(vu.boutons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(vu.texte, texte);
    QCOMPARE(vu.titre, QApplication::applicationDisplayName());
    QVERIFY(vu.modale);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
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
    Repondeur repondeur(static_cast<QMessageBox::StandardButton>(reponse));
    QCOMPARE(dialogues.confirmer(question), oui);
    const BoiteVue& vu = repondeur.vu();
    QVERIFY(vu.vue);
    QCOMPARE(vu.icone, QMessageBox::Warning);
    QCOMPARE(vu.boutons, QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
    QCOMPARE(vu.defaut, QMessageBox::No);
    QCOMPARE(vu.texte, question);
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
};

QTEST_MAIN(TestDialogues)
#include "test_dialogues.moc"
