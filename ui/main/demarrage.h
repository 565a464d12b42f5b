// Start-up of the students' program: its windows, created once in a fixed
// order and kept for the whole run (the application's names and icon are
// ui/application.h).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/contexte.h"
#include "ui/main/fenetre_principale.h"

class QObject;
class DialogueTcpip;

class Application final : public FenetresOuvertes {
 public:
  // Creates the main window, whose creation starts the model in
  // `repertoire` (none: the working directory). Only if the model started,
  // the other windows follow in their order: the TCP/IP dialog, hosts 1, 2,
  // 4, the server, Routeur 1, Routeur 2 and the About box. They are built
  // once the main window has been painted for the first time, one at a time
  // in idle time, so that the student sees the main window as soon as a
  // bare window would be seen; whatever asks for one of them sooner (a
  // click, the menu, a test) has it built at once, the windows before it in
  // the order first.
  Application(Global& global, Dialogues& dialogues,
              const std::optional<std::string>& repertoire = std::nullopt);
  ~Application() override;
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

  FenetrePrincipale& principale() { return *principale_; }
  // The windows below exist only once the model has started (none
  // otherwise); asking for one builds it if it is not built yet.
  DialogueTcpip* dialogue_tcpip();
  FenetreHote* hote(int hote) override;           // 1..nb_hotes (3 is the server)
  FenetreRouteur* routeur(int routeur) override;  // 1..nb_routeurs_reseau
  BoiteAPropos* apropos() override;
  // Every window, in the order of creation (all of them built first).
  std::vector<QWidget*> fenetres();
  // The windows built so far, in the order of creation, building none.
  const std::vector<QWidget*>& fenetres_creees() const { return ordre_; }

 private:
  // Builds the windows that follow the main one, in their order, up to
  // step `etape` of that order included (0: the TCP/IP dialog, then the
  // stations, the About box last).
  void creer_jusqua(std::size_t etape);
  // Builds the window of a station.
  QWidget* creer_station(Station station);
  // Builds the next window of the order; false when every one exists.
  bool creer_suivante();
  // Builds one more window at the next idle turn of the event loop, and so
  // on until every one exists.
  void creer_au_repos();

  Contexte contexte_;
  std::unique_ptr<FenetrePrincipale> principale_;
  std::unique_ptr<DialogueTcpip> dialogue_tcpip_;
  std::array<std::unique_ptr<FenetreHote>, nb_hotes> hotes_;
  std::array<std::unique_ptr<FenetreRouteur>, nb_routeurs_reseau> routeurs_;
  std::unique_ptr<BoiteAPropos> apropos_;
  std::vector<QWidget*> ordre_;
  std::size_t etapes_faites_ = 0;
  // Waits for the main window's first paint, then paces the idle building;
  // gone with the application, so a pending turn never outlives it.
  std::unique_ptr<QObject> repos_;
};
