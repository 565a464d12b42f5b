// How the main window shows the time a series took.
#pragma once

#include <QString>

class QLocale;

// Elapsed `secondes` as a time of day in the locale's long time format,
// without its time zone; whole days are dropped.
QString texte_duree(double secondes, const QLocale& locale);
