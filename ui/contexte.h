// What every window of the program is given at creation.
#pragma once

#include "model/global.h"
#include "ui/dialogues.h"

class Principale;
class TF_ip95;

struct Contexte {
  Global& global;
  Dialogues& dialogues;
  Principale* principale = nullptr;  // set once the main window exists
  TF_ip95* ip95 = nullptr;           // set once the TCP/IP dialog exists
};
