// Test doubles for the model's services: a screen that records what it is
// asked to show, a generator that plays a given sequence, a clock that says
// what it is told.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/services.h"

class EcranEnregistre final : public Ecran {
 public:
  enum class Genre { cumul, avertissement, erreur, numero, segment };
  struct Evenement {
    Genre genre;
    std::string texte;       // the label, the message, or the network number
    std::string libelle_vu;  // the error label as shown when a box appeared
    friend bool operator==(const Evenement&, const Evenement&) = default;
  };

  void afficher_cumul(const std::string& libelle) override {
    libelle_ = libelle;
    evenements.push_back({Genre::cumul, libelle, libelle_});
  }
  void avertissement(const std::string& message) override {
    evenements.push_back({Genre::avertissement, message, libelle_});
  }
  void erreur(const std::string& message) override {
    evenements.push_back({Genre::erreur, message, libelle_});
  }
  void numero_exercice(const std::string& texte) override {
    evenements.push_back({Genre::numero, texte, libelle_});
  }
  void tracer_segment(int reseau) override {
    evenements.push_back({Genre::segment, std::to_string(reseau), libelle_});
  }

  // The texts of the events of one kind, in order.
  std::vector<std::string> textes(Genre genre) const {
    std::vector<std::string> resultat;
    for (const auto& e : evenements)
      if (e.genre == genre) resultat.push_back(e.texte);
    return resultat;
  }
  // The message boxes (warnings and errors), in order.
  std::vector<Evenement> boites() const {
    std::vector<Evenement> resultat;
    for (const auto& e : evenements)
      if (e.genre == Genre::avertissement || e.genre == Genre::erreur) resultat.push_back(e);
    return resultat;
  }
  void oublier() { evenements.clear(); }

  std::vector<Evenement> evenements;

 private:
  std::string libelle_;
};

// Plays the values it was given: `reels` for reel(), `entiers` for
// entier(n) (each must lie in 0..n-1). Running out is a test fault.
class AleatoireFixe final : public Aleatoire {
 public:
  void reinitialiser() override { ++reinitialisations; }
  double reel() override {
    if (reels.empty()) throw std::logic_error("AleatoireFixe: plus de réels");
    const double v = reels.front();
    reels.pop_front();
    return v;
  }
  int entier(int n) override {
    if (entiers.empty()) throw std::logic_error("AleatoireFixe: plus d'entiers");
    const int v = entiers.front();
    entiers.pop_front();
    if (v < 0 || v >= n) throw std::logic_error("AleatoireFixe: valeur hors de 0..n-1");
    return v;
  }

  std::deque<double> reels;
  std::deque<int> entiers;
  int reinitialisations = 0;
};

class HorlogeFixe final : public Horloge {
 public:
  double maintenant() override { return jours; }
  double jours = 45000.0;
};
