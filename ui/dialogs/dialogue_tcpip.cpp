/*
 * Builds a read-only TCP/IP properties dialog with three tab pages (gateways, DNS, IP address) of
 * masked address fields, and the OK, Annuler and Copier buttons. remplir writes a configuration
 * into the fields and shows the second gateway only when the configuration has one. It then
 * renames the tabs so that a screen reader hears each page's values. Copier reads the displayed
 * fields, turns them into lines through lignes_copier, emits each line as ligneCopiee and
 * announces the copy. The fields exist from construction onward, which remplir, nommer_onglets and
 * copier_configuration all rely on.
 */
#include "dialogue_tcpip.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/annonce.h"
#include "ui/onglets.h"
#include "ui/police.h"
#include "ui/texte.h"

namespace {

// Four groups of three digits, the points kept, blank positions shown as
// spaces: an empty field reads "   .   .   .   ".
const QString masque_adresse = QStringLiteral("000.000.000.000; ");

// The picture of "Copier": a sheet copied onto a second one.
QPixmap image_copier() {
  // The picture is drawn at twice the size with a pixel ratio of 2, so it keeps a logical size of
  // 16 × 16 and stays sharp on dense screens.
  const qreal echelle = 2.0;
  QPixmap image(QSize(16, 16) * echelle);
  image.setDevicePixelRatio(echelle);
  image.fill(Qt::transparent);
  QPainter peintre(&image);
  peintre.setRenderHint(QPainter::Antialiasing);
  // The second sheet is drawn later, offset by (5, 4), so it covers part of the first.
  for (const QPointF coin : {QPointF(1.5, 1.5), QPointF(6.5, 5.5)}) {
    peintre.setPen(QPen(QColor(0, 0, 128), 1));
    peintre.setBrush(Qt::white);
    peintre.drawRect(QRectF(coin, QSizeF(8, 9.5)));
    peintre.setPen(QPen(QColor(90, 90, 90), 0.8));
    for (int i = 0; i < 3; ++i) {
      // Each sheet gets three lines, 2.5, 4.8 and 7.1 below its top edge.
      const qreal y = coin.y() + 2.5 + i * 2.3;
      peintre.drawLine(QPointF(coin.x() + 1.8, y), QPointF(coin.x() + 6.2, y));
    }
  }
  return image;
}

// The panels take no input at all: no click reaches them, no field takes
// the focus. They are not disabled the Qt way, which would grey every text
// inside; only the DNS field shows greyed.
void fermer_a_la_saisie(QWidget* panel) {
  // The panel and every descendant get the attribute and the focus policy, since setting them on
  // the panel alone would leave its children reachable.
  panel->setAttribute(Qt::WA_TransparentForMouseEvents);
  panel->setFocusPolicy(Qt::NoFocus);
  for (QWidget* enfant : panel->findChildren<QWidget*>()) {
    enfant->setAttribute(Qt::WA_TransparentForMouseEvents);
    enfant->setFocusPolicy(Qt::NoFocus);
  }
}

}  // namespace

DialogueTcpip::DialogueTcpip(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_ip95"));
  setWindowTitle(QStringLiteral("Propriétés TCP/IP"));
  setFont(police_dialogue());

  auto* colonne = new QVBoxLayout(this);
  colonne->setSizeConstraint(QLayout::SetFixedSize);
  colonne->setContentsMargins(10, 10, 10, 10);
  colonne->setSpacing(0);
  creer_pages(colonne);
  colonne->addSpacing(10);
  creer_boutons(colonne);
}

void DialogueTcpip::creer_pages(QBoxLayout* colonne) {
  QWidget* passerelles = creer_panel_gw();
  QWidget* dns = creer_panel_dns();
  QWidget* ip = creer_panel_ip();
  // The box keeps one size whichever page it shows.
  QSize place;
  // Every panel gets the largest size hint as its minimum, so switching tabs never resizes the
  // dialog.
  for (QWidget* panel : {passerelles, dns, ip}) {
    fermer_a_la_saisie(panel);
    place = place.expandedTo(panel->sizeHint());
  }
  for (QWidget* panel : {passerelles, dns, ip}) panel->setMinimumSize(place);

  // The spaces around the titles widen the tabs; nommer_onglets removes them with simplified() in
  // the accessible names.
  const Onglets onglets =
      creer_onglets(QStringLiteral("onglet"), QStringLiteral("Pages des propriétés TCP/IP"),
                    {{QStringLiteral("     Passerelle    "), passerelles},
                     {QStringLiteral("Configuration DNS"), dns},
                     {QStringLiteral("    Adresse IP       "), ip}},
                    10);
  colonne->addWidget(onglets.barre);
  colonne->addWidget(onglets.cadre);
  // The tab bar is kept so it can take the focus when the dialog shows and so it can be renamed
  // after each fill.
  onglets_ = onglets.barre;
}

void DialogueTcpip::nommer_onglets() {
  const auto champ = [](const QLineEdit* c) {
    // displayText includes the mask, so an empty field reads as its points and spaces.
    return c->accessibleName() + QLatin1Char(' ') + c->displayText();
  };
  QStringList passerelles{champ(saisie_passerelle_)};
  // isHidden, not isVisible: the second gateway still counts while the dialog itself is not shown,
  // as long as remplir did not hide it.
  if (!saisie_passerelle2_->isHidden()) passerelles << champ(saisie_passerelle2_);
  const QStringList valeurs[] = {
      passerelles, {champ(saisie_dns_)}, {champ(saisie_IP_), champ(saisie_masque_)}};
  // At most three tabs are named, matching the three entries of valeurs.
  for (int onglet = 0; onglet < onglets_->count() && onglet < 3; ++onglet) {
    onglets_->setAccessibleTabName(onglet, onglets_->tabText(onglet).simplified() +
                                               QStringLiteral(" : ") +
                                               valeurs[onglet].join(QStringLiteral(", ")));
  }
}

void DialogueTcpip::showEvent(QShowEvent* evenement) {
  QDialog::showEvent(evenement);
  // Each time the dialog shows, the keyboard starts on the tab bar.
  onglets_->setFocus();
}

void DialogueTcpip::creer_boutons(QBoxLayout* colonne) {
  b_ok_ = new QPushButton(QStringLiteral("OK"));
  b_ok_->setObjectName(QStringLiteral("b_ok"));
  // As the default button, OK takes Enter.
  b_ok_->setDefault(true);
  b_annuler_ = new QPushButton(QStringLiteral("Annuler"));
  b_annuler_->setObjectName(QStringLiteral("b_annuler"));
  bouton_copier_ = new QPushButton(QIcon(image_copier()), QStringLiteral("Copier"));
  // "BitBtn1" is the object name by which the button is found.
  bouton_copier_->setObjectName(QStringLiteral("BitBtn1"));
  bouton_copier_->setAccessibleName(QStringLiteral("Copier la configuration dans le mémo"));
  bouton_copier_->setIconSize(QSize(16, 16));
  connect(b_ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(b_annuler_, &QPushButton::clicked, this, &QDialog::reject);
  connect(bouton_copier_, &QPushButton::clicked, this, &DialogueTcpip::copier_configuration);

  auto* boutons = new QHBoxLayout;
  boutons->addWidget(bouton_copier_);
  boutons->addStretch();
  boutons->addWidget(b_ok_);
  boutons->addWidget(b_annuler_);
  colonne->addLayout(boutons);
}

QLineEdit* DialogueTcpip::creer_champ(const char* nom, const QString& accessible) {
  auto* champ = new QLineEdit;
  champ->setObjectName(QString::fromLatin1(nom));
  champ->setAccessibleName(accessible);
  // Read-only and masked: the field only shows an address, with blank positions as spaces.
  champ->setInputMask(masque_adresse);
  champ->setReadOnly(true);
  QFont fixe;
  fixe.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
  fixe.setPointSize(9);
  fixe.setStyleHint(QFont::TypeWriter);
  fixe.setFixedPitch(true);
  champ->setFont(fixe);
  const QFontMetrics mesure(fixe);
  champ->setFixedWidth(mesure.horizontalAdvance(QStringLiteral("000.000.000.000")) + 16);
  return champ;
}

QWidget* DialogueTcpip::creer_panel_gw() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel_gw"));
  panel->setAccessibleName(QStringLiteral("Passerelles"));
  saisie_passerelle_ = creer_champ("saisie_passerelle", QStringLiteral("Passerelle"));
  saisie_passerelle2_ = creer_champ("saisie_passerelle2", QStringLiteral("Seconde passerelle"));
  auto* colonne = new QVBoxLayout(panel);
  colonne->setContentsMargins(0, 0, 0, 0);
  colonne->addWidget(new QLabel(QStringLiteral("Passerelle(s) installée(s)")));
  colonne->addWidget(saisie_passerelle_);
  colonne->addWidget(saisie_passerelle2_);
  colonne->addStretch();
  return panel;
}

QWidget* DialogueTcpip::creer_panel_dns() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel_dns"));
  panel->setAccessibleName(QStringLiteral("Configuration DNS"));
  saisie_dns_ = creer_champ("saisie_dns", QStringLiteral("Serveur DNS"));
  // Disabled the Qt way, this field alone shows greyed.
  saisie_dns_->setEnabled(false);
  auto* colonne = new QVBoxLayout(panel);
  colonne->setContentsMargins(0, 0, 0, 0);
  colonne->addWidget(new QLabel(QStringLiteral("Ordre de recherche DNS")));
  colonne->addWidget(saisie_dns_);
  colonne->addStretch();
  return panel;
}

QWidget* DialogueTcpip::creer_panel_ip() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel_IP"));
  panel->setAccessibleName(QStringLiteral("Adresse IP"));
  saisie_IP_ = creer_champ("saisie_IP", QStringLiteral("Adresse IP"));
  saisie_masque_ = creer_champ("saisie_masque", QStringLiteral("Masque de sous-réseau"));
  auto* groupe = new QGroupBox(QStringLiteral("Spécifier une adresse IP"));
  auto* formulaire = new QFormLayout(groupe);
  formulaire->addRow(QStringLiteral("Adresse IP :"), saisie_IP_);
  formulaire->addRow(QStringLiteral("Masque de sous-réseau : "), saisie_masque_);
  auto* colonne = new QVBoxLayout(panel);
  colonne->setContentsMargins(0, 0, 0, 0);
  colonne->addWidget(groupe);
  colonne->addStretch();
  return panel;
}

void DialogueTcpip::remplir(const ConfigurationTcpip& configuration) {
  saisie_IP_->setText(vers_qt(configuration.ip));
  saisie_masque_->setText(vers_qt(configuration.masque));
  saisie_passerelle_->setText(vers_qt(configuration.passerelle));
  saisie_dns_->setText(vers_qt(configuration.dns));
  // Without a second gateway the field is hidden, so it is left out of the tab names and the copy.
  saisie_passerelle2_->setVisible(configuration.passerelle2.has_value());
  // Without a second gateway the field is cleared, so a value from an earlier configuration does
  // not stay.
  saisie_passerelle2_->setText(vers_qt(configuration.passerelle2.value_or(std::string())));
  // The tabs are renamed after every fill, because their names carry the values.
  nommer_onglets();
}

QString DialogueTcpip::adresse_ip() const {
  // Read through displayText, so an empty field gives the mask's blanks.
  return saisie_IP_->displayText();
}

void DialogueTcpip::copier_configuration() {
  std::optional<std::string> passerelle2;
  // The second gateway goes into the copy only while its field is shown; otherwise it is left
  // empty.
  if (!saisie_passerelle2_->isHidden()) passerelle2 = depuis_qt(saisie_passerelle2_->displayText());
  const auto lignes =
      lignes_copier(depuis_qt(saisie_IP_->displayText()), depuis_qt(saisie_masque_->displayText()),
                    depuis_qt(saisie_passerelle_->displayText()),
                    depuis_qt(saisie_dns_->displayText()), passerelle2);
  // Each line is emitted as its own signal, in the order lignes_copier returns them.
  for (const auto& ligne : lignes) emit ligneCopiee(vers_qt(ligne));
  // The copy lands in another window while the keyboard stays here, so it is announced.
  annoncer(this, QStringLiteral("Configuration copiée dans le mémo de la fenêtre principale"));
}
