/*
 * Defers the style's picture for the toolbar extension button, when asked for with no option,
 * until the icon is first drawn or measured. Every engine method goes through icone(), which reads
 * once and keeps the result. The style and widget are held as QPointer, so one destroyed before
 * the read is passed as null; with no style, the icon stays empty.
 */
#include "style_application.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace {

// Stands for a standard icon of a style and asks the style for it the
// first time it is drawn or measured.
class IconeDifferee final : public QIconEngine {
 public:
  IconeDifferee(const QStyle* style, QStyle::StandardPixmap image, const QWidget* widget)
      : style_(style), image_(image), widget_(widget) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icone().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& taille, QIcon::Mode mode, QIcon::State state) override {
    return icone().pixmap(taille, mode, state);
  }
  QPixmap scaledPixmap(const QSize& taille, QIcon::Mode mode, QIcon::State state,
                       qreal echelle) override {
    // Forwards the device scale so that high-density screens get a pixmap at their own resolution.
    return icone().pixmap(taille, echelle, mode, state);
  }
  QSize actualSize(const QSize& taille, QIcon::Mode mode, QIcon::State state) override {
    return icone().actualSize(taille, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icone().availableSizes(mode, state);
  }
  // Not read for this: a style's standard icon is there to be drawn.
  bool isNull() override { return lue_ && icone_.isNull(); }
  QString key() const override { return QStringLiteral("IconeDifferee"); }
  // The copy carries lue_ and icone_, so a clone of an engine that has already read its icon does
  // not read it again.
  QIconEngine* clone() const override { return new IconeDifferee(*this); }

 private:
  const QIcon& icone() {
    if (!lue_) {
      // Set before the call, so a missing style is tried only once.
      lue_ = true;
      if (style_) icone_ = style_->standardIcon(image_, nullptr, widget_);
    }
    return icone_;
  }

  QPointer<const QStyle> style_;
  QStyle::StandardPixmap image_;
  QPointer<const QWidget> widget_;
  bool lue_ = false;
  QIcon icone_;
};

}  // namespace

QIcon StyleApplication::standardIcon(StandardPixmap image, const QStyleOption* option,
                                     const QWidget* widget) const {
  if (image == SP_ToolBarHorizontalExtensionButton && option == nullptr) {
    // Asks baseStyle() rather than this style, since this override would hand back another
    // deferred icon instead of the real picture.
    return QIcon(new IconeDifferee(baseStyle(), image, widget));
  }
  return QProxyStyle::standardIcon(image, option, widget);
}
