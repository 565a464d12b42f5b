#include <windows.h>

#include <cstdlib>

#include "fin_de_session.h"

int surveiller_fin_de_session() {
  return -1;  // the session's end comes as a window message
}

void arreter_surveillance_fin_de_session() {}

int signal_de_fin_recu(int) {
  return 0;
}

bool message_de_fin_de_session(const void* message) {
  const auto* msg = static_cast<const MSG*>(message);
  // WM_QUERYENDSESSION only asks: the session may yet go on. WM_ENDSESSION
  // with wParam TRUE says that it ends, and the process with it.
  return msg != nullptr && msg->message == WM_ENDSESSION && msg->wParam != FALSE;
}

void finir_comme(int signal) {
  std::_Exit(signal);
}
