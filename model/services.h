// What the exercise model needs from the world around it: chance, the time
// of day, and a screen. Each comes in through a small interface so that a
// test chooses the random draws, the clock and records what would be shown.
#pragma once

#include <string>

// The one random generator of the program.
class Aleatoire {
 public:
  virtual ~Aleatoire() = default;
  // Reseeds from the clock (at start-up and at each new exercise).
  virtual void reinitialiser() = 0;
  // A uniform real number in [0, 1).
  virtual double reel() = 0;
  // Random(n): a uniform integer in 0..n-1 (n >= 1).
  virtual int entier(int n) = 0;
};

// The current date-time as floating-point days (whole days since an epoch,
// the fraction the time of day).
class Horloge {
 public:
  virtual ~Horloge() = default;
  virtual double maintenant() = 0;
};

// What the model shows through the windows. The model never draws or opens
// anything itself: the main window implements this, tests record it.
// Every text is Windows-1252, as the model keeps it.
class Ecran {
 public:
  virtual ~Ecran() = default;
  // New text of the main window's error label ("Cumul erreurs = " ...).
  virtual void afficher_cumul(const std::string& libelle) = 0;
  // Modal warning box with one OK button; returns once it is dismissed.
  virtual void avertissement(const std::string& message) = 0;
  // Modal error box with one OK button; returns once it is dismissed.
  virtual void erreur(const std::string& message) = 0;
  // New text of the main window's exercise label `Num_exo`.
  virtual void numero_exercice(const std::string& texte) = 0;
  // Draws network `reseau` (1..3) of the diagram in red, pen 2 pixels wide.
  virtual void tracer_segment(int reseau) = 0;
};

// Default services: a clock-seeded generator, the system clock, and a screen
// that shows nothing. A fresh `Global` uses them until told otherwise.
Aleatoire& aleatoire_systeme();
Horloge& horloge_systeme();
Ecran& ecran_muet();
