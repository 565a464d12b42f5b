#pragma once

#include <QProxyStyle>

// The application's style: the one Qt chose, except that the picture of the
// menu bar's overflow button ("»", shown only when the window is too narrow
// for its menu) is read when it is first drawn, not when the menu bar is
// made: reading it loads every image format plugin, before the first paint.
class StyleApplication final : public QProxyStyle {
 public:
  explicit StyleApplication(QStyle* base) : QProxyStyle(base) {}

  QIcon standardIcon(StandardPixmap image, const QStyleOption* option,
                     const QWidget* widget) const override;
};
