// The student's side of the results: who plays, and one line per exercise
// in the class's results folder (`[parametres] resultats=`), written when
// the exercise ends and, for the one in progress, when the program closes.
// A line that cannot be written waits and is written with the next one; the
// memo says so once.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/resultats.h"
#include "ui/contexte.h"
#include "ui/results/fin_de_session.h"

class EnregistrementResultats {
 public:
  // Only when the settings name a results folder: nothing otherwise. With
  // `nom=demander` the student's name is asked here, through the seam; a
  // refused name is asked again with the reason, an empty or cancelled
  // answer leaves the login name. `memo`
  // receives what the student must be told. `repertoire` is the folder the
  // program started in (a relative results folder starts there).
  static std::unique_ptr<EnregistrementResultats> creer(Contexte& contexte,
                                                        const std::string& repertoire,
                                                        std::function<void(const QString&)> memo);

  EnregistrementResultats(Contexte& contexte, const std::string& repertoire, QString eleve,
                          std::function<void(const QString&)> memo);

  const QString& eleve() const { return eleve_; }
  const QString& poste() const { return poste_; }
  const FileAttenteResultats& file() const { return file_; }

  // `Nouveau` started an exercise; the answer key is on screen or not. A
  // line of progress says so to the teacher's window.
  void debut_exercice(bool corrige_visible);
  // The exercise goes on: a line of progress when the station the student
  // plays or the exercise's errors changed since the last one (a station
  // passed, an error counted), so that the teacher sees who works on what
  // and who is stuck.
  void progres();
  // The answer key was shown during the exercise.
  void corrige_montre();
  // The destination took the frame, or the exercise was abandoned (after
  // an internal fault, or at closing): its line, then every waiting line.
  void fin_exercice(Issue issue);
  bool exercice_en_cours() const { return en_cours_; }
  // A demonstration takes the exercise in progress over: no result for
  // it, only a line of progress saying it stopped, so that the teacher does
  // not see it still in progress (and soon « bloqué ? »).
  void interrompre_exercice();

  // What the close confirmation must say first: the lines that could not
  // be written (an attempt is made first), the exercise in progress
  // counted; empty when nothing would be lost.
  QString avant_fermeture();
  // The program closes: the exercise in progress is abandoned; what still
  // cannot be written is kept in the reserve of the student's account
  // (`dossier_reserve`), for the next start that reaches the folder, and
  // told on standard error.
  // The end of the session (a signal, the system's end-of-session message,
  // the display lost) does the same, then the program ends.
  void fermeture();
  SurveillanceFinDeSession& fin_de_session() { return fin_de_session_; }

  // Where the lines not written at exit wait: a folder of the user's data.
  static std::filesystem::path dossier_reserve();

  // The login name (the environment's, else the account's as the system
  // keeps it) and the computer's name.
  static QString nom_de_connexion();
  static QString nom_du_poste();

 private:
  void dire(const FileAttenteResultats::Compte& compte);
  // The line of the exercise in progress as it stands now.
  LigneResultat ligne(Issue issue) const;

  Contexte& contexte_;
  QString eleve_;
  QString poste_;
  std::function<void(const QString&)> memo_;
  FileAttenteResultats file_;
  bool en_cours_ = false;
  bool corrige_ = false;
  double debut_ = 0.0;  // floating-point days, from the model's clock
  // What the last line of progress said.
  std::string station_dite_;
  std::uint64_t erreurs_dites_ = 0;
  SurveillanceFinDeSession fin_de_session_{[this] { fermeture(); }};
};
