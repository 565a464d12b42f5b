// Our top-level windows as screen readers should see them.
#pragma once

// Makes every widget of the class named `classe` (its meta-object's class
// name) a window to screen readers, a frame named by its caption, where a
// plain QWidget subclass would be an anonymous pane ("filler"). Called when
// the program's static objects are made, before any window exists: a
// widget's accessible interface is made, and kept, as soon as it is asked
// for. Returns true, for a namespace-scope constant to hold.
bool voir_comme_fenetre(const char* classe);
