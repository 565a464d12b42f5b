/*
 * Gives each plain item of a menu bar its own accessible interface, named by its words with the
 * '&' removed and its blanks collapsed; items that open a menu keep Qt's own. The factory is
 * registered during static initialisation, and installer_menu_accessible only makes sure that has
 * happened. Separately, commencer_au_premier_actif attaches to one bar a filter that, once the bar
 * has the focus, moves the active item off a disabled one onto the first usable item.
 */
#include "menu_accessible.h"

#include <QAccessible>
#include <QAction>
#include <QEvent>
#include <QMenuBar>
#include <QPointer>

namespace {

QMenuBar* barre_de(QAction* action) {
  // The first menu bar the action belongs to; an action found only in menus, or nowhere, gives
  // null and keeps Qt's interface.
  for (QObject* objet : action->associatedObjects()) {
    if (auto* barre = qobject_cast<QMenuBar*>(objet)) return barre;
  }
  return nullptr;
}

// An item of a menu bar, as Qt's own, but named by its words alone: the
// blanks that widen it on screen are not read.
class ElementMenuAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  ElementMenuAccessible(QMenuBar* barre, QAction* action) : barre_(barre), action_(action) {}

  bool isValid() const override { return barre_ != nullptr && action_ != nullptr; }
  QObject* object() const override { return action_; }
  QWindow* window() const override {
    QAccessibleInterface* p = parent();
    return p != nullptr ? p->window() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(barre_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name) return {};
    // "&Fichier   " becomes "Fichier": the mnemonic mark goes, simplified() trims both ends and
    // turns inner runs of blanks into one space.
    QString nom = action_->text();
    nom.remove(QLatin1Char('&'));
    return nom.simplified();
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    // actionGeometry is in the bar's coordinates; rect() must be in screen coordinates.
    const QRect place = barre_->actionGeometry(action_);
    return QRect(barre_->mapToGlobal(place.topLeft()), place.size());
  }

  QAccessible::Role role() const override {
    return action_ != nullptr && action_->isSeparator() ? QAccessible::Separator
                                                        : QAccessible::MenuItem;
  }

  QAccessible::State state() const override {
    QAccessible::State etat;
    if (!isValid()) {
      etat.invalid = true;
      return etat;
    }
    if (!action_->isVisible() || !barre_->isVisible()) etat.invisible = true;
    if (!action_->isEnabled()) etat.disabled = true;
    etat.focusable = true;
    // The active item is always marked as hot; it counts as focused only while the bar itself
    // holds the keyboard.
    if (barre_->activeAction() == action_) {
      etat.hotTracked = true;
      if (barre_->hasFocus()) etat.focused = true;
    }
    return etat;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override {
    // A disabled item offers no action at all, so doAction's checks are repeated for callers that
    // skip this list.
    if (!isValid() || !action_->isEnabled()) return {};
    return {pressAction()};
  }
  void doAction(const QString& nom) override {
    if (nom == pressAction() && isValid() && action_->isEnabled()) action_->trigger();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // Guarded pointers: once the bar or the action is deleted, isValid turns false and every method
  // returns an empty answer.
  QPointer<QMenuBar> barre_;
  QPointer<QAction> action_;
};

QAccessibleInterface* fabrique_menu(const QString& classe, QObject* objet) {
  if (classe != QLatin1String("QAction")) return nullptr;
  auto* action = qobject_cast<QAction*>(objet);
  QMenuBar* barre = action != nullptr ? barre_de(action) : nullptr;
  // An item that opens a menu keeps Qt's own interface, which knows it.
  if (barre == nullptr || action->menu() != nullptr) return nullptr;
  return new ElementMenuAccessible(barre, action);
}

// Installed before any window exists (see grille_accessible.cpp).
const bool menu_installe = [] {
  QAccessible::installFactory(fabrique_menu);
  return true;
}();

// Moves the active item of its menu bar off a disabled one when the bar
// takes the keyboard.
class PremierActif final : public QObject {
 public:
  explicit PremierActif(QMenuBar* barre) : QObject(barre), barre_(barre) {
    barre->installEventFilter(this);
  }

  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (objet == barre_ && evenement->type() == QEvent::FocusIn) {
      // Queued, so the correction looks at the active item as it stands after the focus change has
      // been handled.
      QMetaObject::invokeMethod(this, &PremierActif::corriger, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void corriger() {
    // The focus may have left the bar before the queued call runs.
    if (!barre_->hasFocus()) return;
    QAction* active = barre_->activeAction();
    if (active == nullptr || active->isEnabled()) return;
    // Takes the first enabled, visible, non-separator item in the bar's order; with none, the
    // disabled item stays active.
    for (QAction* action : barre_->actions()) {
      if (action->isEnabled() && action->isVisible() && !action->isSeparator()) {
        barre_->setActiveAction(action);
        return;
      }
    }
  }

  // The filter is a child of this bar, so it is deleted with it.
  QMenuBar* barre_;
};

}  // namespace

void commencer_au_premier_actif(QMenuBar* barre) {
  // Owned by the bar; a second call adds a second filter whose correction finds nothing left to
  // move.
  new PremierActif(barre);
}

void installer_menu_accessible() {
  (void)menu_installe;
}
