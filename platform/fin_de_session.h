// The end of the user's session as the system announces it (logout,
// shutdown, the program told to stop), so that the exercise in progress is
// written before the program ends. On POSIX systems it comes as a signal
// (SIGTERM, SIGHUP, SIGINT), which a handler turns into a byte on a pipe
// (the one thing a handler may safely do) for the event loop to read; on
// Windows as the window message WM_ENDSESSION.
#pragma once

// Installs the handlers (the pipe is made once per process); returns the
// descriptor that becomes readable when a signal comes, or -1 where there
// is none (Windows, or the pipe could not be made).
int surveiller_fin_de_session();

// Gives the signals back their default action, once nothing reads the
// descriptor any more (a signal would otherwise be swallowed).
void arreter_surveillance_fin_de_session();

// The signal read from that descriptor; 0 when nothing was there.
int signal_de_fin_recu(int descripteur);

// Whether a native message (an MSG on Windows) says that the session ends
// now: WM_ENDSESSION with its "ends" flag set. Always false elsewhere.
bool message_de_fin_de_session(const void* message);

// Ends the process as `signal` would have, had no handler taken it (the
// parent sees it so); on Windows, ends it with that code.
[[noreturn]] void finir_comme(int signal);
