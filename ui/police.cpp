#include "police.h"

#include <QStringList>

namespace {

QFont sans_serif() {
  QFont police;
  police.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Nimbus Sans")});
  police.setStyleHint(QFont::SansSerif);
  return police;
}

}  // namespace

QFont police_dialogue() {
  QFont police = sans_serif();
  police.setPointSize(8);
  return police;
}

QFont police_schema(int pixels) {
  QFont police = sans_serif();
  police.setPixelSize(pixels);
  police.setBold(true);
  return police;
}
