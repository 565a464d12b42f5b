/*
 * Keeps one parentless overlay widget that follows the application's keyboard focus. On each focus
 * change it becomes a sibling of the focused control, is sized around it and is masked so only a
 * frame shows. An event filter on that control re-places the ring when the control moves, resizes,
 * shows, hides or changes stacking. The ring is deleted later when the application is about to
 * quit.
 */
#include "anneau_focus.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace {

constexpr int epaisseur = 3;
const QColor bleu_focus(0, 70, 200);

}  // namespace

void AnneauFocus::installer() {
  // QPointer turns null once the ring is deleted, so a later call builds a new ring and the lambda
  // stops calling into a dead one.
  static QPointer<AnneauFocus> anneau;
  if (anneau != nullptr) return;
  anneau = new AnneauFocus;
  QObject::connect(qApp, &QApplication::focusChanged, anneau.data(),
                   [](QWidget*, QWidget* maintenant) {
                     if (anneau != nullptr) anneau->suivre(maintenant);
                   });
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, anneau.data(), &QObject::deleteLater);
}

AnneauFocus::AnneauFocus() : QWidget(nullptr) {
  setObjectName(QStringLiteral("anneau_focus"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void AnneauFocus::suivre(QWidget* nouvelle) {
  // Removing the filter first stops the previous control's moves from repositioning the ring.
  if (cible_ != nullptr) cible_->removeEventFilter(this);
  cible_ = nouvelle;
  // A window itself, or a control with no parent to draw in, gets none.
  if (cible_ == nullptr || cible_->isWindow() || cible_->parentWidget() == nullptr) {
    hide();
    setParent(nullptr);
    return;
  }
  cible_->installEventFilter(this);
  // As a sibling, the ring shares the parent's coordinates, so the control's geometry can be used
  // directly.
  setParent(cible_->parentWidget());
  placer();
}

void AnneauFocus::placer() {
  if (cible_ == nullptr || !cible_->isVisible()) {
    hide();
    return;
  }
  // Around the control, over its own border by one pixel so that a control
  // at the edge of its parent keeps most of its ring.
  setGeometry(
      cible_->geometry().adjusted(-epaisseur + 1, -epaisseur + 1, epaisseur - 1, epaisseur - 1));
  // With epaisseur 3, a control at (10,10) sized 100×20 gives a ring at (8,8) sized 104×24. The
  // hole is (3,3) sized 98×18, so the frame covers x 8 to 10.
  const QRegion dehors(rect());
  setMask(
      dehors.subtracted(QRegion(rect().adjusted(epaisseur, epaisseur, -epaisseur, -epaisseur))));
  show();
  // Raising keeps the ring above its siblings; a ZOrderChange on the control reruns this.
  raise();
}

bool AnneauFocus::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == cible_) {
    switch (evenement->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::ZOrderChange:
        placer();
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(objet, evenement);
}

void AnneauFocus::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Fills the whole rectangle; the mask leaves only the frame visible.
  p.fillRect(rect(), bleu_focus);
}
