// What the teacher sees of the class as it works: the times of the results
// lines as instants, the session a line belongs to, and when a student at
// work is perhaps stuck (« bloqué ? »).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// No progress for this long on the exercise in progress: perhaps stuck.
inline constexpr std::int64_t secondes_sans_progres_bloque = 5 * 60;
// This many errors on one step of the exercise in progress: perhaps stuck.
inline constexpr std::uint32_t erreurs_etape_bloque = 5;
// No progress for this long: the program ended without a word (a crash, a
// computer switched off); the exercise is no longer shown as in progress.
inline constexpr std::int64_t secondes_en_cours_oublie = 2 * 3600;

// Now, as the teacher's computer tells it: seconds since 1970-01-01 UTC,
// and its offset from UTC, which a time written without one is taken in.
struct Moment {
  std::int64_t utc = 0;
  std::int64_t decalage = 0;  // seconds east of UTC
};

// The instant of a time as `lire_horodatage` gives it (with or without its
// offset), in seconds since 1970-01-01 UTC; nothing when it is not one.
std::optional<std::int64_t> secondes_utc(std::string_view horodatage, std::int64_t decalage_local);

// The local date of a time as `lire_horodatage` gives it ("2026-12-17"), as
// the student's computer wrote it; empty when there is none.
std::string_view date_locale(std::string_view horodatage);

// « 17/12 18:12 »: the day, month, hours and minutes as written; the text
// as it is when it is not a time.
std::string texte_date_courte(std::string_view horodatage);

// The session a summary is made of: the lines whose local date lies from
// `du` to `au` ("2026-12-17", both included); an empty bound is open.
struct FiltreSession {
  std::string du;
  std::string au;
  bool garde(std::string_view horodatage) const;
  friend bool operator==(const FiltreSession&, const FiltreSession&) = default;
};

// The exercise a student plays now, as the last line of its progress says.
struct EnCours {
  std::uint32_t exercice = 0;
  std::string question;
  std::string station;                  // where the student works now
  std::string depuis;                   // the time of that line: the last progress
  std::uint64_t erreurs = 0;            // so far in this exercise
  std::uint32_t erreurs_max_etape = 0;  // the most on one step
  friend bool operator==(const EnCours&, const EnCours&) = default;
};

struct EtatDirect {
  bool actif = false;  // in progress, and not forgotten
  std::int64_t secondes_sans_progres = 0;
  bool bloque = false;  // perhaps stuck
};

// How `en_cours` stands at `maintenant`.
EtatDirect etat_direct(const EnCours& en_cours, const Moment& maintenant);
