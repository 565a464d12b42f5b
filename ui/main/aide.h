// The teacher's guide in HTML, opened in the browser by F1 in the main
// window (the menu bar stays as it is).
#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class Dialogues;

// Where the guide is looked for, in order: beside an installed program
// (../share/doc/qv-routage-ip from its folder), then in the build folder it
// was built in (a program run from its build).
QStringList emplacements_guide();

// F1 in `fenetre` (and the windows it owns) opens the first guide found in
// the desktop's browser; without one, or when no browser takes it, a box
// says where the guide was looked for.
void installer_aide(QWidget* fenetre, Dialogues& dialogues);
