/*
 * Uses a self-pipe: the handler writes the signal number as one byte into a non-blocking pipe that
 * the event loop reads. The pipe is made on the first call and kept for later ones. finir_comme
 * restores the default action and raises the signal again, so the parent sees it.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "fin_de_session.h"

namespace {

// -1 means the pipe is not made yet; both ends are set together.
int tube[2] = {-1, -1};

// Only async-signal-safe calls here: one write, errno kept.
void au_signal(int signal) {
  const int errno_avant = errno;
  const auto octet = static_cast<unsigned char>(signal);
  // The write end is non-blocking, so a full pipe drops the byte instead of blocking the handler.
  [[maybe_unused]] const auto ecrit = ::write(tube[1], &octet, 1);
  errno = errno_avant;
}

constexpr int signaux_de_fin[] = {SIGTERM, SIGHUP, SIGINT};

}  // namespace

int surveiller_fin_de_session() {
  if (tube[0] < 0) {
    // On failure, both ends are reset to -1 so that a later call tries again, and the caller gets
    // -1.
    if (::pipe(tube) != 0) return tube[0] = tube[1] = -1;
    for (int bout : tube) {
      ::fcntl(bout, F_SETFD, FD_CLOEXEC);
      ::fcntl(bout, F_SETFL, ::fcntl(bout, F_GETFL) | O_NONBLOCK);
    }
  }
  struct sigaction action {};
  action.sa_handler = au_signal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART makes slow system calls interrupted by the signal start again instead of failing.
  action.sa_flags = SA_RESTART;
  for (int signal : signaux_de_fin) ::sigaction(signal, &action, nullptr);
  return tube[0];
}

void arreter_surveillance_fin_de_session() {
  for (int signal : signaux_de_fin) std::signal(signal, SIG_DFL);
}

int signal_de_fin_recu(int descripteur) {
  unsigned char octet = 0;
  // On an empty non-blocking pipe, read returns -1, which gives 0.
  return ::read(descripteur, &octet, 1) == 1 ? octet : 0;
}

bool message_de_fin_de_session(const void*) {
  return false;
}

void finir_comme(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t signaux;
  sigemptyset(&signaux);
  sigaddset(&signaux, signal);
  ::sigprocmask(SIG_UNBLOCK, &signaux, nullptr);
  std::raise(signal);
  // This is reached only if raise returns, and exits with 128 + signal as shells report it.
  std::_Exit(128 + signal);
}
