#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "verrou.h"

namespace {

// The lock is a file of the user's runtime folder (or of /tmp, with the
// user's number in its name so that two users never share it). The name is
// reduced to one plain file name: a '/' or a NUL byte cannot lead it
// elsewhere, and an overlong name is cut to what a file system accepts.
std::string chemin_du_verrou(const std::string& nom) {
  std::string fichier;
  for (char c : nom.substr(0, 200)) fichier += (c == '/' || c == '\0') ? '_' : c;

  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') {
    return std::string(runtime) + "/" + fichier + ".verrou";
  }
  return "/tmp/" + fichier + "." + std::to_string(::getuid()) + ".verrou";
}

}  // namespace

VerrouInstance::VerrouInstance(const std::string& nom) {
  const std::string chemin = chemin_du_verrou(nom);
  const int descripteur = ::open(chemin.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (descripteur < 0) return;  // no lock to be had: run as if alone
  int resultat;
  do {
    resultat = ::flock(descripteur, LOCK_EX | LOCK_NB);
  } while (resultat != 0 && errno == EINTR);
  if (resultat != 0) {
    deja_pris_ = (errno == EWOULDBLOCK);
    ::close(descripteur);
    return;
  }
  poignee_ = descripteur;
}

VerrouInstance::~VerrouInstance() {
  if (poignee_ >= 0) ::close(static_cast<int>(poignee_));
}
