/*
 * Supplies the default implementations of Aleatoire, Horloge and Ecran: a Mersenne Twister seeded
 * from the system clock, the system clock read as fractional days, and a screen whose every call
 * does nothing. Each is a function-local static, built on its first call and shared by every later
 * caller.
 */
#include "services.h"

#include <chrono>
#include <random>

namespace {

class AleatoireSysteme final : public Aleatoire {
 public:
  AleatoireSysteme() { reinitialiser(); }

  void reinitialiser() override {
    // XOR-ing the high half of the tick count into the low half lets both halves reach the seed,
    // which the engine keeps to 32 bits.
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    moteur_.seed(static_cast<std::mt19937::result_type>(ticks ^ (ticks >> 32)));
  }

  // 32 random bits over 2^32: always strictly below 1, unlike some
  // library distributions that can round up to 1.0.
  double reel() override { return static_cast<double>(moteur_()) / 4294967296.0; }

  // An n of 1 or less returns 0 without drawing; for n of 0 or below this also avoids building a
  // distribution over an empty range.
  int entier(int n) override {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(moteur_);
  }

 private:
  std::mt19937 moteur_;
};

class HorlogeSysteme final : public Horloge {
 public:
  double maintenant() override {
    using namespace std::chrono;
    const auto secondes = duration<double>(system_clock::now().time_since_epoch()).count();
    // There are 86400 seconds in a day, so noon of any day gives a fraction of 0.5.
    return secondes / 86400.0;
  }
};

class EcranMuet final : public Ecran {
 public:
  void afficher_cumul(const std::string&) override {}
  void avertissement(const std::string&) override {}
  void erreur(const std::string&) override {}
  void numero_exercice(const std::string&) override {}
  void tracer_segment(int) override {}
};

}  // namespace

Aleatoire& aleatoire_systeme() {
  static AleatoireSysteme instance;
  return instance;
}

Horloge& horloge_systeme() {
  static HorlogeSysteme instance;
  return instance;
}

Ecran& ecran_muet() {
  static EcranMuet instance;
  return instance;
}
