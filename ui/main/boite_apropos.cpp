/*
 * Builds the fixed-size About dialog by hand. It holds a sunken panel with the program icon, one
 * label for each entry of `textes` in table order, and an OK button that accepts the dialog. Each
 * entry's rectangle decides how its label is sized. A width of 0 puts the label at the rectangle's
 * corner and sizes it to its text. Any other width stays fixed, and the height comes from
 * hauteur_etiquette, so wrapped text is not cut off.
 */
#include "boite_apropos.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "ui/application.h"
#include "ui/disposition.h"
#include "ui/police.h"

namespace {

// One label of the box: its object name, its place in the panel « Panel1 » (a width of
// 0 lets the label take its text's width), its text and its manner.
struct Texte {
  // Read with fromLatin1 as the object name, while `contenu` is read with fromUtf8 and may hold
  // accented letters.
  const char* nom;
  QRect place;
  const char* contenu;
  bool retour_a_la_ligne;
  Qt::Alignment alignement;
  bool italique;
};

const Texte textes[] = {
    {"Version", {88, 8, 0, 0}, "Version 1.3.7  octobre 2001", false, Qt::AlignLeft, false},
    {"Label1", {56, 32, 0, 0}, "Contact : reseaux@exemple.fr", false, Qt::AlignLeft, false},
    {"Label3", {56, 56, 0, 0}, "Équipe pédagogique réseaux", false, Qt::AlignLeft, false},
    {"Label5",
     {48, 80, 188, 26},
     "Écrivez-nous vos remarques et vos idées d'exercices.",
     true,
     Qt::AlignLeft,
     false},
    {"Comments",
     {56, 120, 171, 26},
     "Mises à jour : auprès de votre enseignant.",
     true,
     Qt::AlignLeft,
     false},
    {"Label4",
     {40, 160, 177, 52},
     "Merci aux collègues qui ont essayé les versions successives de ce programme.",
     true,
     Qt::AlignHCenter,
     false},
    {"Label6",
     {24, 224, 0, 0},
     "Merci aussi aux élèves pour leurs retours.",
     false,
     Qt::AlignLeft,
     false},
    {"Label2",
     {16, 264, 0, 0},
     "Libre pour l'enseignement, sans garantie.",
     false,
     Qt::AlignLeft,
     true},
};

}  // namespace

BoiteAPropos::BoiteAPropos(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("QV_router"));
  setFont(police_dialogue());
  // Everything fits inside 302×322: the panel ends at x 8+281 = 289 and y 281, and the OK button
  // spans y 292 to 317.
  setFixedSize(302, 322);
  setSizeGripEnabled(false);

  auto* panneau = new QFrame(this);
  panneau->setObjectName(QStringLiteral("Panel1"));
  panneau->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panneau->setLineWidth(2);
  panneau->setGeometry(8, 0, 281, 281);

  auto* icone = new QLabel(panneau);
  icone->setObjectName(QStringLiteral("ProgramIcon"));
  // The icon is made at 33 pixels for a 33×33 label; scaled contents would stretch any other size
  // to fit.
  icone->setPixmap(QPixmap::fromImage(icone_programme(33)));
  icone->setScaledContents(true);
  icone->setGeometry(8, 8, 33, 33);
  icone->setAccessibleName(QStringLiteral("Icône du programme"));

  for (const Texte& texte : textes) {
    auto* label = new QLabel(QString::fromUtf8(texte.contenu), panneau);
    label->setObjectName(QString::fromLatin1(texte.nom));
    label->setWordWrap(texte.retour_a_la_ligne);
    // AlignTop on every entry keeps the text at the top when the label is taller than its lines.
    label->setAlignment(texte.alignement | Qt::AlignTop);
    if (texte.italique) {
      QFont italique = label->font();
      italique.setItalic(true);
      label->setFont(italique);
    }
    // For example, "Version" {88, 8, 0, 0} is moved to (88, 8), and adjustSize gives it the width
    // of its single line.
    if (texte.place.width() == 0) {
      label->move(texte.place.topLeft());
      label->adjustSize();
    } else {
      // Never clip a wrapped text: the label grows downwards when needed.
      const int hauteur = hauteur_etiquette(*label, texte.place.width(), texte.place.height());
      // Label4 keeps its designed x, y and width of 177; only its height, from the designed 52,
      // may change.
      label->setGeometry(texte.place.x(), texte.place.y(), texte.place.width(), hauteur);
    }
  }

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  // As the default button, OK also accepts the dialog when Return is pressed.
  ok->setDefault(true);
  ok->setGeometry(111, 292, 75, 25);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
