// The TCP/IP properties dialog, opened from the network button of hosts 1,
// 2 and 4, through real input.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "support/essais_fenetres.h"
#include "support/hotes_essai.h"
#include "ui/annonce.h"
#include "ui/texte.h"

namespace {

// The five read-only address fields that the dialog's pages hold. The loops below check each of
// them the same way, so a field added to the dialog is covered only once its name is listed here.
const char* const champs[] = {"saisie_IP", "saisie_masque", "saisie_passerelle",
                              "saisie_passerelle2", "saisie_dns"};

}  // namespace

// Drives the TCP/IP dialog of an `EssaiHotes` fixture through mouse and key events. Each slot
// builds its own fixture, so nothing carries over from one test to the next.
class TestIp95 : public QObject {
  Q_OBJECT

  QLineEdit* champ(EssaiHotes& essai, const char* nom) {
    // Looks up a child by object name anywhere under the dialog, so these helpers depend on the
    // names the dialog gives its widgets. findChild returns null when no child matches.
    return essai.dialogue_tcpip->findChild<QLineEdit*>(QString::fromLatin1(nom));
  }
  // A plain QWidget lookup, used for the tab panels, which are checked only for visibility and
  // attributes.
  QWidget* panel(EssaiHotes& essai, const char* nom) {
    return essai.dialogue_tcpip->findChild<QWidget*>(QString::fromLatin1(nom));
  }
  QPushButton* bouton(EssaiHotes& essai, const char* nom) {
    return essai.dialogue_tcpip->findChild<QPushButton*>(QString::fromLatin1(nom));
  }
  // Clicks the centre of the tab's rectangle instead of calling setCurrentIndex, so the page
  // change goes through the same mouse path a user takes.
  void choisir_onglet(EssaiHotes& essai, int index) {
    auto* onglet = essai.dialogue_tcpip->findChild<QTabBar*>(QStringLiteral("onglet"));
    QTest::mouseClick(onglet, Qt::LeftButton, {}, onglet->tabRect(index).center());
  }
  // Shows host `h`'s window and presses its network button.
  void ouvrir(EssaiHotes& essai, int h) {
    // The host window is shown modal first, because the network button is reached through it. The
    // dialog opened from it is then expected to be application-modal as well.
    essai.dialogues.montrer_modal(&essai.hote(h));
    auto* reseau = essai.hote(h).findChild<QToolButton*>(QStringLiteral("b_reseau"));
    QTest::mouseClick(reseau, Qt::LeftButton);
    // On failure, QVERIFY and QCOMPARE return from this helper only. The failure is still
    // recorded, but the calling slot keeps running.
    QVERIFY(essai.dialogue_tcpip->isVisible());
    QCOMPARE(essai.dialogue_tcpip->windowModality(), Qt::ApplicationModal);
  }

 private slots:
  void le_dialogue_a_sa_creation() {
    EssaiHotes essai;
    DialogueTcpip& dialogue = *essai.dialogue_tcpip;
    QCOMPARE(dialogue.objectName(), QStringLiteral("F_ip95"));
    QCOMPARE(dialogue.windowTitle(), QStringLiteral("Propriétés TCP/IP"));
    auto* onglet = dialogue.findChild<QTabBar*>(QStringLiteral("onglet"));
    QCOMPARE(onglet->count(), 3);
    // Tab captions are compared literally, padding spaces included, so changing their spacing
    // breaks these comparisons.
    QCOMPARE(onglet->tabText(0), QStringLiteral("     Passerelle    "));
    QCOMPARE(onglet->tabText(1), QStringLiteral("Configuration DNS"));
    QCOMPARE(onglet->tabText(2), QStringLiteral("    Adresse IP       "));
    // The dialog starts on the gateway tab, so only the gateway panel is shown; the other two
    // panels stay hidden until their tab is chosen.
    QCOMPARE(onglet->currentIndex(), 0);
    QVERIFY(!panel(essai, "Panel_gw")->isHidden());
    QVERIFY(panel(essai, "Panel_dns")->isHidden());
    QVERIFY(panel(essai, "Panel_IP")->isHidden());
    // Nothing in the panels takes a click or the focus; the DNS field is
    // greyed besides.
    for (const char* nom : {"Panel_gw", "Panel_dns", "Panel_IP"}) {
      QVERIFY2(panel(essai, nom)->testAttribute(Qt::WA_TransparentForMouseEvents), nom);
    }
    QVERIFY(!champ(essai, "saisie_dns")->isEnabled());
    for (const char* nom : champs) {
      QVERIFY2(champ(essai, nom)->isReadOnly(), nom);
      // An empty address shows only its dots and spaces: four groups of three characters plus
      // three dots, fifteen in all.
      QCOMPARE(champ(essai, nom)->displayText(), QStringLiteral("   .   .   .   "));
      const QFontMetrics mesure(champ(essai, nom)->font());
      // A digit and a dot must have the same advance, so that the four groups line up alike in
      // every field.
      QCOMPARE(mesure.horizontalAdvance(u'1'), mesure.horizontalAdvance(u'.'));
    }
    QCOMPARE(bouton(essai, "b_ok")->text(), QStringLiteral("OK"));
    QCOMPARE(bouton(essai, "b_annuler")->text(), QStringLiteral("Annuler"));
    QCOMPARE(bouton(essai, "BitBtn1")->text(), QStringLiteral("Copier"));
    QVERIFY(!bouton(essai, "BitBtn1")->icon().isNull());
    QStringList libelles;
    // Labels are gathered from every page, so this check does not depend on which panel is
    // visible.
    for (const auto* libelle : dialogue.findChildren<QLabel*>()) libelles << libelle->text();
    for (const char* texte : {"Passerelle(s) installée(s)", "Ordre de recherche DNS",
                              "Adresse IP :", "Masque de sous-réseau : "}) {
      QVERIFY2(libelles.contains(QString::fromUtf8(texte)), texte);
    }
  }

  // One row per host that has a network button. Each row gives the exact lines that Copy appends
  // to the memo, with every address byte padded to three digits, and says whether the host has a
  // second gateway.
  void copier_ajoute_les_lignes_de_l_hote_data() {
    QTest::addColumn<int>("h");
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<bool>("seconde_passerelle");
    // The default classes: networks C, B and A.
    QTest::newRow("hote 1") << 1
                            << QStringList{"@ IP= 192.168.101.111   masque =255.255.255.000",
                                           "  Gateway = 192.168.101.205  DNS= 172.020.127.033"}
                            << false;
    // Only host 2 has a second gateway, so its copy adds a third line and its second gateway field
    // is visible.
    QTest::newRow("hote 2") << 2
                            << QStringList{"@ IP= 172.020.150.122   masque =255.255.000.000",
                                           "  Gateway = 172.020.121.206  DNS= 172.020.127.033",
                                           "  Gateway2= 172.020.111.207"}
                            << true;
    QTest::newRow("hote 4") << 4
                            << QStringList{"@ IP= 010.105.074.144   masque =255.000.000.000",
                                           "  Gateway = 010.005.147.208  DNS= 010.005.147.026"}
                            << false;
  }

  void copier_ajoute_les_lignes_de_l_hote() {
    QFETCH(int, h);
    QFETCH(QStringList, lignes);
    QFETCH(bool, seconde_passerelle);
    EssaiHotes essai;
    ouvrir(essai, h);
    // A fresh fixture opens on the gateway page, where the second gateway field sits. That is why
    // visibility here reflects the host alone.
    QCOMPARE(champ(essai, "saisie_passerelle2")->isVisible(), seconde_passerelle);
    QTest::mouseClick(bouton(essai, "BitBtn1"), Qt::LeftButton);
    QCOMPARE(essai.memo(), lignes);
    // Pressed again, the same lines again; the dialog stays open.
    QTest::mouseClick(bouton(essai, "BitBtn1"), Qt::LeftButton);
    // The memo keeps its earlier lines: a second press appends the same list again, so host 1 ends
    // with four lines.
    QCOMPARE(essai.memo(), lignes + lignes);
    QVERIFY(essai.dialogue_tcpip->isVisible());
    // Heard too, the keyboard left on the button.
    QCOMPARE(derniere_annonce(essai.dialogue_tcpip),
             QStringLiteral("Configuration copiée dans le mémo de la fenêtre principale"));
  }

  // The fields take no focus: each tab is heard with its page's values,
  // and the dialog opens on its tabs whichever button closed it.
  void les_onglets_disent_les_valeurs() {
    EssaiHotes essai;
    ouvrir(essai, 1);
    auto* onglets = essai.dialogue_tcpip->findChild<QTabBar*>(QStringLiteral("onglet"));
    // On opening, the keyboard lands on the tab bar, since the fields take no focus.
    QCOMPARE(essai.dialogue_tcpip->focusWidget(), static_cast<QWidget*>(onglets));
    QCOMPARE(onglets->accessibleTabName(2),
             QStringLiteral("Adresse IP : Adresse IP 192.168.101.111, Masque de sous-réseau "
                            "255.255.255.000"));
    // The same kind of name is read through the accessibility interface, as a screen reader gets
    // it. The DNS value is taken from the field rather than written out.
    QAccessibleInterface* barre = QAccessible::queryAccessibleInterface(onglets);
    QCOMPARE(barre->child(1)->text(QAccessible::Name),
             QStringLiteral("Configuration DNS : Serveur DNS ") +
                 champ(essai, "saisie_dns")->displayText());
    QVERIFY(onglets->accessibleTabName(0).startsWith(QStringLiteral("Passerelle : Passerelle ")));
    // The focus is moved to the copy button before cancelling. This lets the reopening below show
    // that the tab bar gets the focus back, whatever was focused before.
    bouton(essai, "BitBtn1")->setFocus();
    QTest::mouseClick(bouton(essai, "b_annuler"), Qt::LeftButton);
    // Host 1's window is hidden before host 4's is shown modal, so only one host window is modal
    // at a time.
    essai.hote(1).hide();
    ouvrir(essai, 4);
    QCOMPARE(essai.dialogue_tcpip->focusWidget(), static_cast<QWidget*>(onglets));
    // Host 4 has no second gateway, so its gateway tab name leaves that part out.
    QVERIFY(!onglets->accessibleTabName(0).contains(QStringLiteral("Seconde")));
  }

  void chaque_onglet_montre_son_panneau() {
    EssaiHotes essai;
    ouvrir(essai, 1);
    choisir_onglet(essai, 1);
    QVERIFY(champ(essai, "saisie_dns")->isVisible());
    // The DNS field is visible on its page yet still disabled, as it was at creation.
    QVERIFY(!champ(essai, "saisie_dns")->isEnabled());
    for (const char* nom : {"saisie_IP", "saisie_masque", "saisie_passerelle"}) {
      QVERIFY2(!champ(essai, nom)->isVisible(), nom);
    }
    choisir_onglet(essai, 2);
    QVERIFY(champ(essai, "saisie_IP")->isVisible());
    QVERIFY(champ(essai, "saisie_masque")->isVisible());
    QVERIFY(!champ(essai, "saisie_dns")->isVisible());
    QVERIFY(!champ(essai, "saisie_passerelle")->isVisible());
    QCOMPARE(champ(essai, "saisie_masque")->displayText(), QStringLiteral("255.255.255.000"));

    // Clicking and typing change nothing, on any page.
    for (const char* nom : champs) {
      QLineEdit* saisie = champ(essai, nom);
      QTest::mouseClick(saisie, Qt::LeftButton);
      QVERIFY2(!saisie->hasFocus(), nom);
      QTest::keyClicks(saisie, QStringLiteral("9.9"));
      QTest::keyClick(saisie, Qt::Key_Backspace);
      QTest::keyClick(saisie, Qt::Key_Delete);
    }
    QCOMPARE(champ(essai, "saisie_IP")->displayText(), QStringLiteral("192.168.101.111"));

    // The page last shown comes back at the next opening, also from
    // another host.
    choisir_onglet(essai, 1);
    QTest::mouseClick(bouton(essai, "b_annuler"), Qt::LeftButton);
    QVERIFY(essai.dialogue_tcpip->isHidden());
    essai.hote(1).hide();
    ouvrir(essai, 4);
    QVERIFY(champ(essai, "saisie_dns")->isVisible());
    QCOMPARE(champ(essai, "saisie_dns")->displayText(), QStringLiteral("010.005.147.026"));
    // isHidden rather than !isVisible: the field is hidden for host 4 itself, not merely because
    // another page is shown.
    QVERIFY(champ(essai, "saisie_passerelle2")->isHidden());
  }

  void fermer_laisse_l_adresse_et_redessine_le_cache_data() {
    QTest::addColumn<QString>("fermeture");
    QTest::newRow("OK") << QStringLiteral("b_ok");
    QTest::newRow("Annuler") << QStringLiteral("b_annuler");
    // An empty string stands for the window's close box, which the test reaches by calling
    // close().
    QTest::newRow("case de fermeture") << QString();
  }

  void fermer_laisse_l_adresse_et_redessine_le_cache() {
    QFETCH(QString, fermeture);
    EssaiHotes essai;
    // The host's table entry is copied first, to show that no way of closing writes to the address
    // table.
    const std::string avant = essai.g.table_ip[2];
    ouvrir(essai, 2);
    // The fixture counts draws from its random source. A rise in that count after closing is taken
    // as the host window redrawing its cache.
    const int tirages = essai.aleatoire.tirages;
    if (fermeture.isEmpty()) {
      essai.dialogue_tcpip->close();
    } else {
      QTest::mouseClick(bouton(essai, fermeture.toLatin1().constData()), Qt::LeftButton);
    }
    QVERIFY(essai.dialogue_tcpip->isHidden());
    // Only OK gives Accepted; Cancel and close() both give Rejected.
    QCOMPARE(essai.dialogue_tcpip->result(),
             fermeture == QStringLiteral("b_ok") ? QDialog::Accepted : QDialog::Rejected);
    QCOMPARE(essai.g.table_ip[2], avant);
    // The host window is active again: its cache is drawn anew.
    QVERIFY(essai.aleatoire.tirages > tirages);
    // Opened again, the dialog answers only once to the host.
    ouvrir(essai, 2);
    const int encore = essai.aleatoire.tirages;
    QTest::mouseClick(bouton(essai, "b_ok"), Qt::LeftButton);
    QVERIFY(essai.aleatoire.tirages > encore);
    QCOMPARE(essai.g.table_ip[2], avant);
  }
};

QV_ESSAI_FENETRES(TestIp95)
#include "test_dialogue_tcpip.moc"
