/*
 * Appends lines on POSIX through a descriptor opened in append mode. The file's length is read
 * first, and a separate read of the last byte tells whether a line end is missing. The whole
 * buffer is written in a loop, then fsync and close confirm it. Any failure cuts the file back to
 * the length read at the start and returns a French reason from `cause`.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ajout.h"

namespace {

// Maps errno values to the phrases shown to the teacher; unknown codes fall back to the system's
// own message.
std::string cause(int erreur) {
  switch (erreur) {
    case ENOENT:
      return "dossier introuvable";
    case ENOTDIR:
      return "un élément du chemin n'est pas un dossier";
    case EACCES:
    case EPERM:
      return "écriture refusée";
    case EROFS:
      return "dossier en lecture seule";
    case ENOSPC:
      return "disque plein";
    case EDQUOT:
      return "quota dépassé";
    case EISDIR:
      return "un dossier porte le nom du fichier";
    case EIO:
      return "erreur d'entrée-sortie (partage réseau perdu ?)";
    default:
      return std::strerror(erreur);
  }
}

class Descripteur {
 public:
  explicit Descripteur(int fd) : fd_(fd) {}
  ~Descripteur() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descripteur(const Descripteur&) = delete;
  Descripteur& operator=(const Descripteur&) = delete;
  int get() const { return fd_; }
  // Closes now: a network file system reports some write errors only here.
  int fermer() {
    const int resultat = ::close(fd_);
    fd_ = -1;
    return resultat;
  }

 private:
  int fd_;
};

}  // namespace

std::string ajouter_et_synchroniser(const std::filesystem::path& fichier, std::string_view debut,
                                    std::string_view lignes) {
  // O_APPEND makes every write land at the current end; mode 0644 applies only when the file is
  // created.
  Descripteur fd(::open(fichier.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
  if (fd.get() < 0) return cause(errno);
  struct stat etat {};
  if (::fstat(fd.get(), &etat) != 0) return cause(errno);
  if (!S_ISREG(etat.st_mode)) return "ce n'est pas un fichier ordinaire";
  // This is the length before this call, and the point that truncation returns to on failure.
  const off_t longueur = etat.st_size;

  std::string tampon;
  if (longueur == 0) {
    tampon.append(debut);
  } else {
    // A line cut short by a crash keeps to itself.
    Descripteur lecture(::open(fichier.c_str(), O_RDONLY | O_CLOEXEC));
    // Starting at '\n' means an unreadable last byte adds no line end.
    char dernier = '\n';
    if (lecture.get() >= 0 && ::pread(lecture.get(), &dernier, 1, longueur - 1) == 1 &&
        dernier != '\n') {
      tampon.append("\r\n");
    }
  }
  tampon.append(lignes);

  std::size_t ecrit = 0;
  int erreur = 0;
  while (ecrit < tampon.size()) {
    const ssize_t n = ::write(fd.get(), tampon.data() + ecrit, tampon.size() - ecrit);
    if (n < 0) {
      // A write interrupted by a signal before any byte is retried; a short write loops on with
      // the rest.
      if (errno == EINTR) continue;
      erreur = errno;
      break;
    }
    ecrit += static_cast<std::size_t>(n);
  }
  if (erreur == 0 && ::fsync(fd.get()) != 0) erreur = errno;
  if (erreur == 0 && fd.fermer() != 0) erreur = errno;
  if (erreur != 0) {
    // Nothing of this write stays: the lines wait and will be written whole.
    if (fd.get() >= 0) {
      if (::ftruncate(fd.get(), longueur) == 0) ::fsync(fd.get());
    } else {
      ::truncate(fichier.c_str(), longueur);
    }
    return cause(erreur);
  }
  return {};
}
