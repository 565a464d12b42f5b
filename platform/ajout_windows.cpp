/*
 * Appends lines on Windows through a handle shared for reading and writing, so a viewer may read
 * the file meanwhile. The size taken at open gives the place of the last byte, which is checked
 * for a line end. It is also the point the file is cut back to when writing or flushing fails.
 * Errors map to French phrases in `cause`.
 */
#include <windows.h>

#include <string>

#include "ajout.h"

namespace {

// Several Windows codes share one phrase; the others are reported by their number.
std::string cause(DWORD erreur) {
  switch (erreur) {
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return "dossier introuvable";
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return "écriture refusée";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "disque plein";
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_NETWORK_UNREACHABLE:
      return "partage réseau perdu";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "fichier occupé par un autre programme";
    default:
      return "erreur Windows " + std::to_string(erreur);
  }
}

class Poignee {
 public:
  explicit Poignee(HANDLE h) : h_(h) {}
  ~Poignee() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  Poignee(const Poignee&) = delete;
  Poignee& operator=(const Poignee&) = delete;
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

// Moves the handle's position to an absolute offset; false when the system refuses.
bool aller_a(HANDLE h, LONGLONG position) {
  LARGE_INTEGER p;
  p.QuadPart = position;
  return SetFilePointerEx(h, p, nullptr, FILE_BEGIN) != 0;
}

}  // namespace

std::string ajouter_et_synchroniser(const std::filesystem::path& fichier, std::string_view debut,
                                    std::string_view lignes) {
  // The teacher's view may read the file meanwhile. The file has one writer
  // (one file per student and computer): the end is where this one left it.
  Poignee h(CreateFileW(fichier.c_str(), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (h.get() == INVALID_HANDLE_VALUE) return cause(GetLastError());
  LARGE_INTEGER taille;
  if (!GetFileSizeEx(h.get(), &taille)) return cause(GetLastError());
  const LONGLONG longueur = taille.QuadPart;

  std::string tampon;
  if (longueur == 0) {
    tampon.append(debut);
  } else {
    // When the last byte cannot be read, the file is taken as ending a line and nothing is added.
    char dernier = '\n';
    DWORD lu = 0;
    if (aller_a(h.get(), longueur - 1) && ReadFile(h.get(), &dernier, 1, &lu, nullptr) && lu == 1 &&
        dernier != '\n') {
      tampon.append("\r\n");
    }
  }
  tampon.append(lignes);

  DWORD erreur = 0;
  // The one-byte read moved the position; this puts it back at the end before writing.
  if (!aller_a(h.get(), longueur)) erreur = GetLastError();
  std::size_t ecrit = 0;
  while (erreur == 0 && ecrit < tampon.size()) {
    DWORD n = 0;
    const auto reste = static_cast<DWORD>(tampon.size() - ecrit);
    if (!WriteFile(h.get(), tampon.data() + ecrit, reste, &n, nullptr)) {
      erreur = GetLastError();
      break;
    }
    // A call that succeeds yet writes nothing would loop forever, so it is reported as a full
    // disk.
    if (n == 0) {
      erreur = ERROR_DISK_FULL;
      break;
    }
    ecrit += n;
  }
  if (erreur == 0 && !FlushFileBuffers(h.get())) erreur = GetLastError();
  if (erreur != 0) {
    // Nothing of this write stays: the lines wait and will be written whole.
    if (aller_a(h.get(), longueur)) SetEndOfFile(h.get());
    return cause(erreur);
  }
  return {};
}
