// The menu bar reachable with Alt and the arrow keys, whatever the
// desktop's style.
#pragma once

#include <QProxyStyle>

class StyleMenuClavier final : public QProxyStyle {
 public:
  int styleHint(StyleHint indice, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* retour) const override;
};
