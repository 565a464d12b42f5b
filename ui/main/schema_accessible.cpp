#include "schema_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <array>

#include "ui/main/schema_widget.h"

namespace {

// The number a host has on the diagram, 0 for a router.
int numero_dessine(Station station) {
  return station.genre == GenreStation::hote ? station.numero : 0;
}

}  // namespace

QString description_station(int rang) {
  QString description;
  // A station named without the number drawn beside it (the server) gets
  // the number, as the other hosts have it in their name.
  const int numero = numero_dessine(ZoneSchema::station(rang));
  const QString nom = ZoneSchema::nom_station(rang);
  if (numero != 0 && !nom.contains(QString::number(numero))) {
    description += QStringLiteral("Host N° %1, ").arg(numero);
  }
  description += QStringLiteral("%1 sur %2. Entrée ouvre la fenêtre de la station")
                     .arg(rang + 1)
                     .arg(ZoneSchema::nb_stations_schema);
  return description;
}

namespace {

// One station of the diagram.
class StationAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  StationAccessible(ZoneSchema* zone, int rang) : zone_(zone), rang_(rang) {}

  bool isValid() const override { return zone_ != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent() != nullptr ? parent()->window() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(zone_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return ZoneSchema::nom_station(rang_);
    if (t == QAccessible::Description) {
      if (isValid() && zone_->rang_trame() == rang_) {
        return QStringLiteral("La trame attend ici. ") + description_station(rang_);
      }
      return description_station(rang_);
    }
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    // The region where a press opens it, within the area.
    const QRect region = ZoneSchema::region(rang_).intersected(zone_->rect());
    return QRect(zone_->mapToGlobal(region.topLeft()), region.size());
  }

  QAccessible::Role role() const override { return QAccessible::Button; }

  QAccessible::State state() const override {
    QAccessible::State etat;
    if (!isValid()) {
      etat.invalid = true;
      return etat;
    }
    etat.focusable = true;
    if (!zone_->isVisible()) etat.invisible = true;
    if (!zone_->isEnabled()) etat.disabled = true;
    if (zone_->hasFocus() && zone_->rang_marque() == rang_) etat.focused = true;
    return etat;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
  void doAction(const QString& action) override {
    if (!isValid() || !zone_->isEnabled()) return;
    if (action == setFocusAction()) {
      zone_->setFocus(Qt::OtherFocusReason);
      zone_->marquer(rang_);
      return;
    }
    if (action == pressAction()) {
      zone_->marquer(rang_);
      zone_->ouvrir_station(rang_);
    }
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    if (action == pressAction()) return {QStringLiteral("Return")};
    return {};
  }

 private:
  QPointer<ZoneSchema> zone_;
  int rang_;
};

// What the diagram tells beyond what it draws: the marked station when its
// window becomes the active one (a screen reader then reads the window and
// its focused control, the diagram, but not the station), and a beep when
// the keys try to go past the first or the last station, where nothing
// moves. (A name change would be the spoken way, but Qt 6.4's AT-SPI bridge
// sends the object instead of the new name, which Orca cannot speak.)
class SuiviSchema final : public QObject {
 public:
  explicit SuiviSchema(ZoneSchema* zone) : QObject(zone), zone_(zone) {
    zone->installEventFilter(this);
  }

  bool eventFilter(QObject* objet, QEvent* evenement) override {
    if (objet != zone_ || !zone_->hasFocus()) return false;
    if (evenement->type() == QEvent::WindowActivate) {
      annoncer_station_marquee(zone_);
    } else if (evenement->type() == QEvent::KeyPress && zone_->isEnabled()) {
      const int touche = static_cast<QKeyEvent*>(evenement)->key();
      const int rang = zone_->rang_marque();
      if (((touche == Qt::Key_Left || touche == Qt::Key_Up) && rang == 0) ||
          ((touche == Qt::Key_Right || touche == Qt::Key_Down) &&
           rang == ZoneSchema::nb_stations_schema - 1)) {
        QApplication::beep();
      }
    }
    return false;
  }

 private:
  ZoneSchema* zone_;
};

class SchemaAccessible final : public QAccessibleWidget {
 public:
  explicit SchemaAccessible(ZoneSchema* zone) : QAccessibleWidget(zone, QAccessible::Grouping) {
    new SuiviSchema(zone);
  }

  ~SchemaAccessible() override {
    for (const QAccessible::Id id : stations_) {
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }
  }

  ZoneSchema* zone() const { return static_cast<ZoneSchema*>(widget()); }

  int childCount() const override { return ZoneSchema::nb_stations_schema; }

  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    QAccessible::Id& id = stations_[static_cast<std::size_t>(index)];
    if (id == 0)
      id = QAccessible::registerAccessibleInterface(new StationAccessible(zone(), index));
    return QAccessible::accessibleInterface(id);
  }

  int indexOfChild(const QAccessibleInterface* enfant) const override {
    for (int index = 0; index < childCount(); ++index) {
      if (child(index) == enfant) return index;
    }
    return -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint point = zone()->mapFromGlobal(QPoint(x, y));
    for (int index = 0; index < childCount(); ++index) {
      if (ZoneSchema::region(index).contains(point)) return child(index);
    }
    return nullptr;
  }

  QAccessibleInterface* focusChild() const override {
    return zone()->hasFocus() ? child(zone()->rang_marque()) : nullptr;
  }

 private:
  mutable std::array<QAccessible::Id, ZoneSchema::nb_stations_schema> stations_{};
};

QAccessibleInterface* fabrique_schema(const QString& classe, QObject* objet) {
  if (classe == QLatin1String("ZoneSchema")) {
    if (auto* zone = qobject_cast<ZoneSchema*>(objet)) return new SchemaAccessible(zone);
  }
  return nullptr;
}

// Installed before any window exists: a widget's interface is made, and
// kept, as soon as it is created, when the base class is still all there
// is of it.
const bool schema_installe = [] {
  QAccessible::installFactory(fabrique_schema);
  return true;
}();

}  // namespace

void installer_schema_accessible() {
  (void)schema_installe;
}

void annoncer_station_marquee(ZoneSchema* zone) {
  if (!QAccessible::isActive() || !zone->hasFocus()) return;
  // After what is being handled: when the diagram has just taken the focus,
  // Qt tells screen readers so once its focus handler has returned, and the
  // station must come after it, or the diagram's own news would cover it.
  QMetaObject::invokeMethod(
      zone,
      [zone] {
        if (!QAccessible::isActive() || !zone->hasFocus()) return;
        QAccessibleEvent focus(zone, QAccessible::Focus);
        focus.setChild(zone->rang_marque());
        QAccessible::updateAccessibility(&focus);
      },
      Qt::QueuedConnection);
}
