#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "compte.h"

std::string nom_du_compte() {
  // The reentrant call, with room for what the database holds.
  const long suggere = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> tampon(suggere > 0 ? static_cast<std::size_t>(suggere) : 16384);
  struct passwd entree {};
  struct passwd* trouve = nullptr;
  if (::getpwuid_r(::geteuid(), &entree, tampon.data(), tampon.size(), &trouve) != 0 ||
      trouve == nullptr || trouve->pw_name == nullptr) {
    return {};
  }
  return trouve->pw_name;
}
