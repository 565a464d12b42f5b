// Start-up of the program: the application's names and icon, and the nine
// windows, created once in a fixed order and kept for the whole run.
#pragma once

#include <QApplication>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/contexte.h"

class Tprincipale;
class TF_ip95;
class Tf_host;
class Tf_routeur;
class TAboutBox;

// The application's name "QV_routage_IP" (for the taskbar and the message
// boxes) and the program's icon. The window captions stay as designed.
void preparer_application(QApplication& application);

class Application {
 public:
  // Creates the windows in order: the main window first, whose creation
  // starts the model in `repertoire` (none: the working directory); then,
  // only if the model started, the TCP/IP dialog, hosts 1, 2, 4, the
  // server, Routeur 1, Routeur 2 and the About box.
  Application(Global& global, Dialogues& dialogues,
              const std::optional<std::string>& repertoire = std::nullopt);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Whether the model started: false when it refused (settings file
  // missing...), its message shown; the program then ends with nothing
  // shown.
  bool demarree() const;
  // Shows the main window; the others stay hidden until opened.
  void montrer();
  // Back to a sound state after an internal fault: the exercise in
  // progress abandoned, the station windows back to their waiting state and
  // hidden, `Nouveau` enabled (unless the series is over), as at the end of
  // an exercise.
  void abandonner_exercice();

  Tprincipale& principale() { return *principale_; }
  // The windows below exist only once the model has started.
  TF_ip95* ip95() { return ip95_.get(); }
  Tf_host* hote(int hote);           // 1..4 (3 is the server)
  Tf_routeur* routeur(int routeur);  // 1, 2
  TAboutBox* apropos() { return apropos_.get(); }
  // Every window, in the order of creation.
  std::vector<QWidget*> fenetres() const { return ordre_; }

 private:
  Contexte contexte_;
  std::unique_ptr<Tprincipale> principale_;
  std::unique_ptr<TF_ip95> ip95_;
  std::array<std::unique_ptr<Tf_host>, 4> hotes_;
  std::array<std::unique_ptr<Tf_routeur>, 2> routeurs_;
  std::unique_ptr<TAboutBox> apropos_;
  std::vector<QWidget*> ordre_;
};
