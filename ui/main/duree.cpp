#include "duree.h"

#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace {

// The locale's long time format without its time-zone fields ('t' outside
// quoted literals), and without the blanks left around them.
QString format_sans_fuseau(const QString& format) {
  QString resultat;
  bool entre_guillemets = false;
  for (const QChar c : format) {
    if (c == QLatin1Char('\'')) entre_guillemets = !entre_guillemets;
    if (!entre_guillemets && c == QLatin1Char('t')) continue;
    resultat += c;
  }
  return resultat.simplified();
}

}  // namespace

QString texte_duree(double secondes, const QLocale& locale) {
  // Rounded to the millisecond first, so that a floating-point remainder
  // never takes a second away; then whole seconds, days dropped.
  const double millisecondes = std::floor(std::max(0.0, secondes) * 1000.0 + 0.5);
  const auto total = static_cast<long long>(millisecondes / 1000.0) % 86400;
  const QTime heure = QTime(0, 0).addSecs(static_cast<int>(total));
  return locale.toString(heure, format_sans_fuseau(locale.timeFormat(QLocale::LongFormat)));
}
