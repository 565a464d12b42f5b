/*
 * Sets up what every window of the application shares before any window opens, and draws the
 * program's icon. preparer_application sets the application and desktop names, wraps the current
 * style in StyleApplication, and gives the windows an icon at four sizes unless the system
 * supplies one. It then loads Qt's French texts, installs the focus ring and starts following the
 * keyboard. icone_programme draws one 96-pixel picture, kept in a function-local static, and
 * scales it down to each size asked.
 */
#include "application.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "platform/icone.h"
#include "ui/anneau_focus.h"
#include "ui/couleurs.h"
#include "ui/dialogues.h"
#include "ui/francais.h"
#include "ui/style_application.h"

namespace {

QImage dessiner_icone() {
  // Drawn large, then reduced smoothly: a router box with its two arrows.
  QImage grande(96, 96, QImage::Format_ARGB32_Premultiplied);
  // A new QImage's pixels are undefined, so it is cleared first; the corners outside the rounded
  // box stay see-through.
  grande.fill(Qt::transparent);
  {
    // The painter lives in its own block so that it ends its painting before the image is
    // returned.
    QPainter p(&grande);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(couleurs::contour, 4));
    p.setBrush(couleurs::vert_routeur);
    p.drawRoundedRect(QRectF(4, 14, 88, 68), 8, 8);
    // The shaft stops 16 pixels short of the tip and the head is 18 deep, so the two overlap by 2
    // pixels. For (18, 78, 36): sens is 1, the shaft covers x 18 to 62 and the head runs from x 60
    // to the tip at 78, 26 pixels high. For (78, 18, 60): sens is -1, the shaft covers x 34 to 78
    // and the head runs from x 36 to the tip at 18.
    const auto fleche_epaisse = [&p](double x1, double x2, double y) {
      const double sens = x2 > x1 ? 1 : -1;
      p.fillRect(QRectF(std::min(x1, x2 - 16 * sens), y - 4, std::abs(x2 - 16 * sens - x1), 8),
                 couleurs::contour);
      QPainterPath pointe;
      pointe.moveTo(x2, y);
      pointe.lineTo(x2 - 18 * sens, y - 13);
      pointe.lineTo(x2 - 18 * sens, y + 13);
      pointe.closeSubpath();
      p.fillPath(pointe, couleurs::contour);
    };
    // The upper arrow points right at y 36 and the lower one points left at y 60.
    fleche_epaisse(18, 78, 36);
    fleche_epaisse(78, 18, 60);
  }
  return grande;
}

}  // namespace

QImage icone_programme(int taille) {
  // Drawn once for every size asked.
  static const QImage grande = dessiner_icone();
  // On a square source, KeepAspectRatio still gives taille × taille; the smooth transformation
  // keeps the reduced edges soft.
  return grande.scaled(taille, taille, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void preparer_application(QApplication& application) {
  // Not the display name: Qt would append it to every window caption.
  QCoreApplication::setApplicationName(QStringLiteral("QV_routage_IP"));
  // Lets the desktop match the program's windows to its desktop entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("qv-routage-ip"));
  // The new style wraps the style in use, and QApplication takes ownership of it.
  QApplication::setStyle(new StyleApplication(QApplication::style()));
  if (!icone_donnee_par_le_systeme()) {
    QIcon icone;
    // Four ready-made sizes give the desktop a sharp picture at each common size instead of one
    // picture rescaled.
    for (int taille : {16, 32, 48, 64}) {
      icone.addPixmap(QPixmap::fromImage(icone_programme(taille)));
    }
    application.setWindowIcon(icone);
  }
  charger_textes_qt_francais(application);
  AnneauFocus::installer();
  suivre_le_clavier();
}
