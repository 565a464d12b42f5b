// Pages that lie at the same place under a row of tabs, the chosen tab
// showing its page alone: the server's console and configuration file, the
// three pages of the TCP/IP properties dialog.
#pragma once

#include <QString>
#include <initializer_list>
#include <utility>

class QFrame;
class QTabBar;
class QWidget;

struct Onglets {
  QTabBar* barre;  // the tabs, as wide as their labels, without a base line
  QFrame* cadre;   // the framed box the pages share
};

// The tabs (object name `nom`, read by screen readers as `accessible`) and
// the box of `pages` (each tab's label and page, in order), `marge` pixels
// inside its frame; the first page shown. A hidden page takes no room in the
// box: pages that differ in size are given one size by the caller.
Onglets creer_onglets(const QString& nom, const QString& accessible,
                      std::initializer_list<std::pair<QString, QWidget*>> pages, int marge);
