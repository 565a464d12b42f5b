#include "dialogues.h"

#include <QApplication>
#include <QFileDialog>
#include <QFocusEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <optional>
#include <utility>
#include <vector>

#include "platform/cles_dialogues.h"

namespace {

QWidget* fenetre_active() {
  return QApplication::activeWindow();
}

// The window shown last.
QPointer<QWidget> derniere_montree;

// The control a menu bar took the keyboard from (Alt, or a menu's
// shortcut): it loses the focus for the reason "menu bar".
class AvantLeMenu final : public QObject {
 public:
  QPointer<QWidget> controle;

  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (evenement->type() == QEvent::FocusOut && objet->isWidgetType() &&
        static_cast<QFocusEvent*>(evenement)->reason() == Qt::MenuBarFocusReason &&
        qobject_cast<QMenuBar*>(objet) == nullptr) {
      controle = static_cast<QWidget*>(objet);
    }
    return false;
  }
};

QPointer<AvantLeMenu> avant_le_menu;

// Qt's file dialogs keep their state (last folder, history, view) when they
// close, always, under a key that every Qt program of the account shares:
// FileDialog of the organisation "QtProject" (on Windows
// HKCU\Software\QtProject\OrganizationDefaults\FileDialog, on Linux
// ~/.config/QtProject.conf). While one lives, this program's dialog may
// write there; it then leaves that key as it found it: the values another
// program kept put back, or, when there was none, the key taken away with
// the keys above it that the dialog made. So nothing of the program stays
// in an account's registry, and no other program loses its own state.
class EtatDesDialoguesDeFichiers {
 public:
  EtatDesDialoguesDeFichiers() : au_dessus_(cles_des_dialogues()) {
    QSettings qt(QSettings::UserScope, organisation);
    existait_ = qt.childGroups().contains(groupe);
    if (existait_) {
      qt.beginGroup(groupe);
      for (const QString& cle : qt.allKeys()) valeurs_.emplace_back(cle, qt.value(cle));
    }
  }

  ~EtatDesDialoguesDeFichiers() {
    {
      QSettings qt(QSettings::UserScope, organisation);
      qt.remove(groupe);
      if (existait_) {
        qt.beginGroup(groupe);
        for (const auto& [cle, valeur] : valeurs_) qt.setValue(cle, valeur);
        qt.endGroup();
      }
    }
    retirer_cles_faites(au_dessus_);
  }

  EtatDesDialoguesDeFichiers(const EtatDesDialoguesDeFichiers&) = delete;
  EtatDesDialoguesDeFichiers& operator=(const EtatDesDialoguesDeFichiers&) = delete;

 private:
  static inline const QString organisation = QStringLiteral("QtProject");
  static inline const QString groupe = QStringLiteral("FileDialog");
  bool existait_ = false;
  std::vector<std::pair<QString, QVariant>> valeurs_;
  ClesDesDialogues au_dessus_;  // the keys above, before the dialog
};

// Gives the keyboard back to `fenetre` and to `controle`, the control that
// was in use there, unless another modal window came up meanwhile. The
// desktop may give the activation to any window, or to none.
void rendre_le_clavier(QWidget* fenetre, QWidget* controle) {
  QWidget* modale = QApplication::activeModalWidget();
  if (fenetre == nullptr || !fenetre->isVisible() || (modale != nullptr && modale != fenetre)) {
    return;
  }
  fenetre->activateWindow();
  if (controle != nullptr && controle->window() == fenetre && controle->isVisible() &&
      controle->isEnabled()) {
    controle->setFocus(Qt::ActiveWindowFocusReason);
  }
}

// Watches a window shown over the active one; when it is hidden, the
// keyboard goes back to that one, where it was.
class RetourDuClavier final : public QObject {
 public:
  explicit RetourDuClavier(QWidget* fenetre)
      : QObject(fenetre),
        precedente_(QApplication::activeWindow()),
        controle_(controle_en_usage()) {
    setObjectName(QStringLiteral("retour_du_clavier"));
    fenetre->installEventFilter(this);
  }

  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (objet == parent() && evenement->type() == QEvent::Hide && !evenement->spontaneous()) {
      // Once the hiding is over, unless a window shown since keeps the
      // keyboard, or one the desktop gave it to.
      QTimer::singleShot(0, qApp,
                         [cachee = QPointer<QWidget>(static_cast<QWidget*>(objet)),
                          fenetre = precedente_, controle = controle_] {
                           if (cachee != nullptr && cachee->isVisible())
                             return;  // shown again since
                           QWidget* derniere = derniere_montree;
                           if (derniere != nullptr && derniere != cachee && derniere != fenetre &&
                               derniere->isVisible()) {
                             return;
                           }
                           QWidget* active = QApplication::activeWindow();
                           if (active == nullptr || active == cachee || active == fenetre) {
                             rendre_le_clavier(fenetre, controle);
                           }
                         });
      objet->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  QPointer<QWidget> precedente_;
  QPointer<QWidget> controle_;
};

// A modal box whose text shows as written: folder names and settings values
// are outside text, never markup.
QMessageBox::StandardButton boite(QMessageBox::Icon icone, const QString& texte,
                                  QMessageBox::StandardButtons boutons,
                                  QMessageBox::StandardButton defaut,
                                  const std::optional<QString>& description = std::nullopt) {
  QMessageBox boite(icone, QApplication::applicationDisplayName(), texte, boutons,
                    fenetre_active());
  boite.setTextFormat(Qt::PlainText);
  boite.setDefaultButton(defaut);
  const QPointer<QWidget> fenetre = boite.parentWidget();
  if (description.has_value()) {
    // A message of several lines (the training mode's reasons under it) is
    // not read from its label by screen readers: its whole text goes before
    // what the description says.
    boite.setAccessibleDescription(texte.contains(u'\n')
                                       ? QString(texte).replace(u'\n', u' ').simplified() +
                                             QStringLiteral(" ") + *description
                                       : *description);
  }
  const QPointer<QWidget> controle = controle_en_usage();
  const auto reponse = static_cast<QMessageBox::StandardButton>(boite.exec());
  rendre_le_clavier(fenetre, controle);
  return reponse;
}

}  // namespace

void suivre_le_clavier() {
  if (avant_le_menu != nullptr || qApp == nullptr) return;
  avant_le_menu = new AvantLeMenu;
  avant_le_menu->setParent(qApp);
  qApp->installEventFilter(avant_le_menu);
}

QWidget* controle_en_usage() {
  QWidget* controle = QApplication::focusWidget();
  if (qobject_cast<QMenuBar*>(controle) == nullptr || avant_le_menu == nullptr) return controle;
  QWidget* avant = avant_le_menu->controle;
  if (avant != nullptr && avant->window() == controle->window()) return avant;
  return controle;
}

void montrer_fenetre(QWidget* fenetre, Qt::WindowModality modalite) {
  derniere_montree = fenetre;
  QWidget* active = QApplication::activeWindow();
  // Shown again: where the keyboard goes back to is decided anew.
  delete fenetre->findChild<RetourDuClavier*>(QStringLiteral("retour_du_clavier"),
                                              Qt::FindDirectChildrenOnly);
  if (fenetre->isVisible() && fenetre->windowModality() != modalite) {
    fenetre->hide();  // modality is taken into account only when shown
  }
  if (active != nullptr && active != fenetre) new RetourDuClavier(fenetre);
  fenetre->setWindowModality(modalite);
  fenetre->show();
  fenetre->raise();
  fenetre->activateWindow();
}

void DialoguesQt::message(Genre genre, const QString& texte) {
  std::optional<QString> description = prendre_description();
  if (!description && description_) description = description_();
  boite(genre == Genre::avertissement ? QMessageBox::Warning : QMessageBox::Critical, texte,
        QMessageBox::Ok, QMessageBox::Ok, description);
}

bool DialoguesQt::confirmer(const QString& texte) {
  return boite(QMessageBox::Warning, texte, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
         QMessageBox::Yes;
}

void DialoguesQt::montrer_modal(QWidget* fenetre) {
  montrer_fenetre(fenetre, Qt::ApplicationModal);
}

std::optional<QString> DialoguesQt::demander_texte(const QString& titre, const QString& libelle,
                                                   int longueur_max) {
  QInputDialog boite(fenetre_active());
  boite.setWindowTitle(titre);
  boite.setLabelText(libelle);
  boite.setInputMode(QInputDialog::TextInput);
  boite.setOkButtonText(QStringLiteral("OK"));
  boite.setCancelButtonText(QStringLiteral("Annuler"));
  if (auto* saisie = boite.findChild<QLineEdit*>()) {
    saisie->setMaxLength(longueur_max);
    saisie->setAccessibleName(libelle);
  }
  const QPointer<QWidget> fenetre = boite.parentWidget();
  const QPointer<QWidget> controle = QApplication::focusWidget();
  const bool ok = boite.exec() == QDialog::Accepted;
  rendre_le_clavier(fenetre, controle);
  if (!ok) return std::nullopt;
  return boite.textValue();
}

std::optional<QString> DialoguesQt::choisir_dossier(const QString& titre) {
  const EtatDesDialoguesDeFichiers etat;
  const QString dossier = QFileDialog::getExistingDirectory(fenetre_active(), titre);
  if (dossier.isEmpty()) return std::nullopt;
  return dossier;
}

std::optional<QString> DialoguesQt::choisir_fichier_a_ecrire(const QString& titre,
                                                             const QString& nom_propose,
                                                             const QString& filtres) {
  const EtatDesDialoguesDeFichiers etat;
  const QString fichier =
      QFileDialog::getSaveFileName(fenetre_active(), titre, nom_propose, filtres);
  if (fichier.isEmpty()) return std::nullopt;
  return fichier;
}
