// The single-instance lock: named after the executable's file name
// (extension kept, no directory) and held for the life of the process.
// A second copy finds it taken and then runs normally; nothing is reported.
// On Linux it is a lock on a file of the user's runtime folder; on Windows a
// named mutex of the user's session, its name compared without case as the
// file system compares the executable's name.
#pragma once

#include <cstdint>
#include <string>

class VerrouInstance {
 public:
  // Takes the lock named `nom`. `deja_pris()` tells whether another
  // process held it.
  explicit VerrouInstance(const std::string& nom);
  ~VerrouInstance();
  VerrouInstance(const VerrouInstance&) = delete;
  VerrouInstance& operator=(const VerrouInstance&) = delete;

  bool deja_pris() const { return deja_pris_; }

  // The lock's name for an executable path, in UTF-8 ("/opt/x/QV.exe", or
  // "C:\\x\\QV.exe" on Windows, gives "QV.exe").
  static std::string nom_pour(const std::string& chemin_executable);

 private:
  // What holds the lock: a file descriptor, or a mutex handle; -1 for none.
  std::intptr_t poignee_ = -1;
  bool deja_pris_ = false;
};
