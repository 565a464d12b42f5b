#include "police.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QStringList>

#include "platform/fichiers.h"
#include "platform/polices.h"

namespace {

// The font files that come with the program (the folder « polices » beside
// it in the Windows package, which holds the face below): so the windows are
// measured in the same face, hence have the same sizes, on Windows as on
// Linux, whatever fonts the system has.
QStringList polices_livrees() {
  const QDir dossier(QCoreApplication::applicationDirPath() + QStringLiteral("/polices"));
  QStringList fichiers;
  for (const QString& nom : dossier.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
    fichiers << dossier.filePath(nom);
  }
  return fichiers;
}

// The windows are designed in DejaVu Sans Condensed; the others are near
// enough where it is missing. Decided once, the shipped fonts added first.
// Named alone when it is there: Qt prepares every family of a list it is
// given, and each one missing costs a search through the system's fonts
// (some 50 ms at start-up under Wine).
const QStringList& familles_sans_serif() {
  static const QStringList familles = [] {
    const QString dessinee = QStringLiteral("DejaVu Sans Condensed");
    // The system's way first: Qt's own reads and parses each file, then
    // lists every font again (some 15 ms under Wine, against 2).
    const QStringList fichiers = polices_livrees();
    bool ajoutees = true;
    for (const QString& fichier : fichiers) {
      ajoutees = ajouter_police_du_programme(chemin_utf8(fichier.toStdString())) && ajoutees;
    }
    // Not added, or added after Qt had listed the fonts: Qt's way.
    if (!ajoutees || !QFontDatabase::hasFamily(dessinee)) {
      for (const QString& fichier : fichiers) QFontDatabase::addApplicationFont(fichier);
    }
    if (QFontDatabase::hasFamily(dessinee)) return QStringList{dessinee};
    return QStringList{dessinee, QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("Arial"), QStringLiteral("Nimbus Sans")};
  }();
  return familles;
}

QFont sans_serif() {
  QFont police;
  police.setFamilies(familles_sans_serif());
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
