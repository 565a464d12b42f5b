#include "police.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QStringList>

namespace {

// The fonts that come with the program (the folder « polices » beside it in
// the Windows package, which holds the face below), loaded once: so the
// windows are measured in the same face, hence have the same sizes, on
// Windows as on Linux, whatever fonts the system has.
void charger_polices_livrees() {
  static const bool chargees = [] {
    const QDir dossier(QCoreApplication::applicationDirPath() + QStringLiteral("/polices"));
    for (const QString& nom : dossier.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
      QFontDatabase::addApplicationFont(dossier.filePath(nom));
    }
    return true;
  }();
  (void)chargees;
}

QFont sans_serif() {
  charger_polices_livrees();
  QFont police;
  // The windows are designed in DejaVu Sans Condensed; the others are near
  // enough where it is missing.
  police.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("MS Sans Serif"),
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
