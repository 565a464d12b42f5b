#!/usr/bin/env bash
# Screenshots of the four host windows (idle, emitting with the cells
# filled, after the reception) and of each page of the TCP/IP dialog, at
# 100 % and at 200 %, on a private X display. Needs a build (construire.sh).
# Usage: scripts/captures_hotes.sh [output folder] [display]
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
sortie="$(realpath -m "${1:-$racine/build/captures_hotes}")"
affichage="${2:-:14}"
construction="$racine/build"
mkdir -p "$sortie"
travail="$(mktemp -d)"
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$travail"' EXIT

cat >"$travail/captures.cpp" <<'CPP'
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

#include "model/passage.h"
#include "support/hotes_essai.h"
#include "ui/grille.h"
#include "ui/texte.h"

namespace {

QString dossier;
QString suffixe;

// The window as the screen shows it, cut out of the whole display.
void capturer(QWidget& fenetre, const QString& nom) {
  for (int i = 0; i < 10; ++i) {
    QApplication::processEvents();
    QTest::qWait(20);
  }
  const QRect cadre = fenetre.frameGeometry();
  const qreal echelle = fenetre.devicePixelRatioF();
  const QString commande = QStringLiteral("import -window root -crop %1x%2+%3+%4 %5/%6%7.png")
                               .arg(qRound(cadre.width() * echelle))
                               .arg(qRound(cadre.height() * echelle))
                               .arg(qRound(cadre.x() * echelle))
                               .arg(qRound(cadre.y() * echelle))
                               .arg(dossier, nom, suffixe);
  if (std::system(commande.toLocal8Bit().constData()) != 0) qFatal("import failed");
}

void emission(EssaiHotes& essai, int source, int destination) {
  essai.commencer(source, destination, 3);
  const Global& g = essai.g;
  const int premier = static_cast<int>(premier_saut(g));
  essai.remplir(source, 1, 1, vers_qt(g.table_ip[destination]));
  essai.remplir(source, 1, 2, vers_qt(g.table_mac[premier]));
  essai.remplir(source, 2, 1, vers_qt(g.table_ip[source]));
  essai.remplir(source, 2, 2, vers_qt(g.table_mac[source]));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  dossier = QString::fromLocal8Bit(argv[1]);
  suffixe = QString::fromLocal8Bit(argv[2]);
  const int destinations[] = {0, 4, 1, 4, 2};
  for (int h = 1; h <= 4; ++h) {
    EssaiHotes essai;
    Tf_host& fenetre = essai.hote(h);
    fenetre.move(20, 20);
    fenetre.show();
    capturer(fenetre, QStringLiteral("hote%1_repos").arg(h));
    fenetre.hide();
    emission(essai, h, destinations[h]);
    capturer(fenetre, QStringLiteral("hote%1_emission").arg(h));
    if (h == 3) {
      auto* onglets = fenetre.findChild<QTabBar*>(QStringLiteral("TabControl1"));
      QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
      capturer(fenetre, QStringLiteral("hote3_inetcfg"));
      QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(0).center());
    }
    essai.cliquer(essai.bouton(h, "emettre"));
    // Then an exercise toward this host, its frame arrived.
    essai.commencer(h == 1 ? 2 : 1, h, 5);
    essai.hote(h == 1 ? 2 : 1).hide();
    essai.g.trame_attendue[h] = true;
    essai.dialogues.montrer_modal(&fenetre);
    essai.cliquer(essai.bouton(h, "b_reception"));
    capturer(fenetre, QStringLiteral("hote%1_reception").arg(h));
    fenetre.hide();
    if (h == 2) {
      fenetre.show();
      QTest::mouseClick(fenetre.findChild<QToolButton*>(QStringLiteral("b_reseau")),
                        Qt::LeftButton);
      essai.ip95->move(20, 20);
      auto* onglet = essai.ip95->findChild<QTabBar*>(QStringLiteral("onglet"));
      for (int page = 0; page < 3; ++page) {
        QTest::mouseClick(onglet, Qt::LeftButton, {}, onglet->tabRect(page).center());
        capturer(*essai.ip95, QStringLiteral("ip95_page%1").arg(page));
      }
      essai.ip95->reject();
    }
  }
  return 0;
}
CPP

drapeaux_qt="$(pkg-config --cflags --libs Qt6Widgets Qt6Test)"
g++ -std=c++20 -fPIC -O1 -o "$travail/captures" "$travail/captures.cpp" \
  -I"$racine" -I"$racine/tests" \
  "$construction/tests/libqv_test_support.a" "$construction/libqv_ui.a" \
  "$construction/libqv_modele.a" $drapeaux_qt

Xvfb "$affichage" -screen 0 2560x1600x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY="$affichage" "$travail/captures" "$sortie" "_100"
DISPLAY="$affichage" QT_SCALE_FACTOR=2 "$travail/captures" "$sortie" "_200"
echo "captures dans $sortie"
