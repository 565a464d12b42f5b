/*
 * Builds a row of tabs and one framed box in which every page sits in the same grid cell, so the
 * pages overlap. A lambda holding a copy of the page list shows the page whose index matches the
 * tab and hides the others. It runs on each tab change, and once here for the starting tab.
 */
#include "onglets.h"

#include <QFrame>
#include <QGridLayout>
#include <QList>
#include <QTabBar>

Onglets creer_onglets(const QString& nom, const QString& accessible,
                      std::initializer_list<std::pair<QString, QWidget*>> pages, int marge) {
  auto* barre = new QTabBar;
  barre->setObjectName(nom);
  barre->setAccessibleName(accessible);
  barre->setExpanding(false);
  barre->setDrawBase(false);

  auto* cadre = new QFrame;
  cadre->setFrameShape(QFrame::StyledPanel);
  auto* superposees = new QGridLayout(cadre);
  superposees->setContentsMargins(marge, marge, marge, marge);
  QList<QWidget*> feuilles;
  for (const auto& [titre, page] : pages) {
    barre->addTab(titre);
    superposees->addWidget(page, 0, 0);
    feuilles << page;
  }

  const auto montrer = [feuilles](int index) {
    for (qsizetype i = 0; i < feuilles.size(); ++i) feuilles[i]->setVisible(i == index);
  };
  QObject::connect(barre, &QTabBar::currentChanged, cadre, montrer);
  // The starting index sends no currentChanged signal, so without this call every page would stay
  // visible.
  montrer(barre->currentIndex());
  return {barre, cadre};
}
