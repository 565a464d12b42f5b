// The fonts of the program's windows.
#pragma once

#include <QFont>

// The dialog font of every window: 8-point sans-serif, taken among faces
// close to the widths and the 13-pixel line height that the layouts were
// designed with.
QFont police_dialogue();

// A bold sans-serif face of `pixels` pixels, for the diagram's names.
QFont police_schema(int pixels);
