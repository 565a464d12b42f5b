// The teacher's guide in HTML, opened in the browser by F1 in the main
// window (the menu bar stays as it is).
#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class Dialogues;

// Where the guide is looked for, in order: where the shipped program keeps
// it (guide_du_programme: beside the program on Windows, the installed tree
// on Linux), then the places added by ajouter_emplacement_guide.
QStringList emplacements_guide();

// One more place for the guide, after the shipped one: the build folder's
// guide, for a program run from its build (a developer's build only, never
// a shipped one) and for the tests.
void ajouter_emplacement_guide(const QString& chemin);

// F1 in `fenetre` (and the windows it owns) opens the first guide found in
// the desktop's browser; without one, or when no browser takes it, a box
// says where the guide was looked for.
void installer_aide(QWidget* fenetre, Dialogues& dialogues);
