// What every window of the program is given at creation. A window that
// needs another one (a host needs the main window and the TCP/IP dialog) is
// given it by reference at creation: start-up creates them in that order.
#pragma once

#include "model/global.h"
#include "ui/dialogues.h"

struct Contexte {
  Global& global;
  Dialogues& dialogues;
};
