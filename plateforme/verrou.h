// The single-instance lock: named after the executable's file name
// (extension kept, no directory) and held for the life of the process.
// A second copy finds it taken and then runs normally; nothing is reported.
#pragma once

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

  // The lock's name for an executable path as started ("/opt/x/QV.exe"
  // gives "QV.exe").
  static std::string nom_pour(const std::string& chemin_executable);

 private:
  int descripteur_ = -1;
  bool deja_pris_ = false;
};
