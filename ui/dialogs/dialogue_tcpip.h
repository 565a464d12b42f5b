// The TCP/IP properties dialog of hosts 1, 2 and 4: a display of the host's
// address, mask, gateways and DNS server on three pages, and a source of
// text ("Copier" sends them out as lines, which start-up passes to the main
// window's memo). Its fields are read-only; yet on OK the host that opened
// it takes the address field's text back as its own address (`table_ip`),
// as the original dialog did.
#pragma once

#include <QDialog>

#include "model/presentation.h"

class QBoxLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;

class DialogueTcpip : public QDialog {
  Q_OBJECT

 public:
  explicit DialogueTcpip(QWidget* parent = nullptr);

  // Fills the five fields (the second gateway shown only when there is
  // one). The page shown stays the one last chosen.
  void remplir(const ConfigurationTcpip& configuration);
  // The text of the address field, as it reads.
  QString adresse_ip() const;

 signals:
  // "Copier": one line of the configuration shown, in order.
  void ligneCopiee(const QString& ligne);

 protected:
  // Opens on its tabs, whichever button closed it last.
  void showEvent(QShowEvent* evenement) override;

 private:
  // Each tab heard with the values of its page ("Adresse IP : Adresse IP
  // 192.168.101.111, Masque de sous-réseau 255.255.255.0"): the fields
  // themselves take no focus.
  void nommer_onglets();
  void creer_pages(QBoxLayout* colonne);
  void creer_boutons(QBoxLayout* colonne);
  QWidget* creer_panel_gw();
  QWidget* creer_panel_dns();
  QWidget* creer_panel_ip();
  QLineEdit* creer_champ(const char* nom, const QString& accessible);

  void copier_configuration();

  QTabBar* onglets_ = nullptr;
  QLineEdit* saisie_IP_ = nullptr;
  QLineEdit* saisie_masque_ = nullptr;
  QLineEdit* saisie_passerelle_ = nullptr;
  QLineEdit* saisie_passerelle2_ = nullptr;
  QLineEdit* saisie_dns_ = nullptr;
  QPushButton* b_ok_ = nullptr;
  QPushButton* b_annuler_ = nullptr;
  QPushButton* bouton_copier_ = nullptr;
};
