/*
 * Turns on Alt-key navigation of the menu bar and leaves every other style hint to the wrapped
 * style.
 */
#include "menu_clavier.h"

int StyleMenuClavier::styleHint(StyleHint indice, const QStyleOption* option, const QWidget* widget,
                                QStyleHintReturn* retour) const {
  // Any nonzero value enables it, even when the desktop's style would not.
  if (indice == SH_MenuBar_AltKeyNavigation) return 1;
  return QProxyStyle::styleHint(indice, option, widget, retour);
}
