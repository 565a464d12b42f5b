// Whether the system already gives every window the program's icon.
#pragma once

// Windows: yes when the executable carries its icon as the resource
// IDI_ICON1, which Qt gives every window class it registers; the program
// then draws none and sets none (each icon set on a window is converted for
// it when the window is made). Linux: no, each window is given the icon.
bool icone_donnee_par_le_systeme();
