// What every window of the program shares from the start, the students'
// windows as well as the teacher's results: the application's names, its
// icon, its style, Qt's texts in French, the focus ring and the keyboard's
// trace.
#pragma once

#include <QApplication>
#include <QImage>

// The application's name "QV_routage_IP" (for the taskbar and the message
// boxes) and the program's icon. The window captions stay as designed.
void preparer_application(QApplication& application);

// The program's icon: a router box with its two arrows, `taille` pixels
// square.
QImage icone_programme(int taille);
