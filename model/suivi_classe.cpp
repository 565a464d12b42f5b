/*
 * Turns the timestamps of results lines into UTC seconds, local dates and short texts, keeps the
 * lines of one session by date, and judges whether an exercise in progress has been forgotten or
 * is perhaps stuck. Every reader first checks the text with `est_horodatage`, so later
 * `chiffres_fixes` calls on the same fields never return -1. `secondes_utc` reads the characters
 * after the 19th as the offset: none, "Z" or "±HH:MM". `etat_direct` places the last progress line
 * with the teacher's offset and compares it with the teacher's clock.
 */
#include "suivi_classe.h"

namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t jours_depuis_1970(std::int64_t an, unsigned mois, unsigned jour) {
  // January and February count as the last months of the year before, so a leap day falls at the
  // very end of the counted year.
  an -= mois <= 2 ? 1 : 0;
  // Floor division, so a year before 0 falls in the era below rather than rounding toward zero.
  const std::int64_t ere = (an >= 0 ? an : an - 399) / 400;
  const auto annee_ere = static_cast<unsigned>(an - ere * 400);
  // Months counted from March = 0 to February = 11; (153·m + 2) / 5 is the number of days before
  // month m in that year.
  const unsigned jour_annee = (153 * (mois > 2 ? mois - 3 : mois + 9) + 2) / 5 + jour - 1;
  const unsigned jour_ere = annee_ere * 365 + annee_ere / 4 - annee_ere / 100 + jour_annee;
  // 146097 days per 400-year era. Traced for 1970-01-01: an 1969, ere 4, annee_ere 369, jour_annee
  // 306, jour_ere 135080, and 4·146097 + 135080 − 719468 = 0.
  return ere * 146097 + static_cast<std::int64_t>(jour_ere) - 719468;
}

// The number of `n` digits at `texte[debut]`, or -1.
int chiffres_fixes(std::string_view texte, std::size_t debut, std::size_t n) {
  // Too few characters or any non-digit gives -1; otherwise the value is never negative, so
  // callers test `>= 0` to mean "digits there".
  if (debut + n > texte.size()) return -1;
  int valeur = 0;
  for (std::size_t i = debut; i < debut + n; ++i) {
    if (texte[i] < '0' || texte[i] > '9') return -1;
    valeur = valeur * 10 + (texte[i] - '0');
  }
  return valeur;
}

// Checks only the shape "YYYY-MM-DDTHH:MM:SS" at the start, with month and day at least 1. Any
// text may follow the 19th character; `secondes_utc` judges it.
bool est_horodatage(std::string_view h) {
  return h.size() >= 19 && h[4] == '-' && h[7] == '-' && h[10] == 'T' && h[13] == ':' &&
         h[16] == ':' && chiffres_fixes(h, 0, 4) >= 0 && chiffres_fixes(h, 5, 2) >= 1 &&
         chiffres_fixes(h, 8, 2) >= 1 && chiffres_fixes(h, 11, 2) >= 0 &&
         chiffres_fixes(h, 14, 2) >= 0 && chiffres_fixes(h, 17, 2) >= 0;
}

}  // namespace

// Example: "2026-12-17T18:12:00+01:00" gives the seconds of 18:12 minus 3600. A suffix other than
// none, "Z" or six characters of "±HH:MM" gives nothing.
std::optional<std::int64_t> secondes_utc(std::string_view h, std::int64_t decalage_local) {
  if (!est_horodatage(h)) return std::nullopt;
  const std::int64_t jours =
      jours_depuis_1970(chiffres_fixes(h, 0, 4), static_cast<unsigned>(chiffres_fixes(h, 5, 2)),
                        static_cast<unsigned>(chiffres_fixes(h, 8, 2)));
  std::int64_t secondes = jours * 86400 + chiffres_fixes(h, 11, 2) * 3600 +
                          chiffres_fixes(h, 14, 2) * 60 + chiffres_fixes(h, 17, 2);
  const std::string_view decalage = h.substr(19);
  // No offset written: the time is taken in the teacher's zone. With `decalage_local` 3600 (one
  // hour east), 18:12 local becomes 17:12 UTC.
  if (decalage.empty()) return secondes - decalage_local;
  if (decalage == "Z") return secondes;
  if (decalage.size() != 6 || (decalage[0] != '+' && decalage[0] != '-') || decalage[3] != ':')
    return std::nullopt;
  const int heures = chiffres_fixes(decalage, 1, 2), minutes = chiffres_fixes(decalage, 4, 2);
  if (heures < 0 || minutes < 0) return std::nullopt;
  const std::int64_t ecart = heures * 3600 + minutes * 60;
  return decalage[0] == '+' ? secondes - ecart : secondes + ecart;
}

// A view into the caller's text, so it is valid only while that text lives.
std::string_view date_locale(std::string_view horodatage) {
  return est_horodatage(horodatage) ? horodatage.substr(0, 10) : std::string_view();
}

// "2026-12-17T18:12:05Z" gives "17/12 18:12"; seconds and offset are dropped.
std::string texte_date_courte(std::string_view h) {
  if (!est_horodatage(h)) return std::string(h);
  std::string texte;
  texte.append(h.substr(8, 2)).append("/").append(h.substr(5, 2)).append(" ");
  return texte.append(h.substr(11, 5));
}

// Dates of fixed width "YYYY-MM-DD" sort as text in calendar order, so plain string comparison
// suffices. A line whose time cannot be read is dropped only when a bound is set.
bool FiltreSession::garde(std::string_view horodatage) const {
  if (du.empty() && au.empty()) return true;
  const std::string_view date = date_locale(horodatage);
  if (date.empty()) return false;
  return (du.empty() || date >= du) && (au.empty() || date <= au);
}

EtatDirect etat_direct(const EnCours& en_cours, const Moment& maintenant) {
  EtatDirect etat;
  const auto depuis = secondes_utc(en_cours.depuis, maintenant.decalage);
  // A time that cannot be placed: in progress, nothing more said.
  const std::int64_t ecart = depuis ? maintenant.utc - *depuis : 0;
  // Strictly greater: a last progress exactly two hours old still shows as in progress.
  if (ecart > secondes_en_cours_oublie) return etat;
  etat.actif = true;
  // A last progress stamped after the teacher's clock counts as zero seconds without progress.
  etat.secondes_sans_progres = ecart > 0 ? ecart : 0;
  // Either a long pause or many errors on one step is enough; with an unreadable time the pause is
  // 0, so only the errors can mark it.
  etat.bloque = etat.secondes_sans_progres >= secondes_sans_progres_bloque ||
                en_cours.erreurs_max_etape >= erreurs_etape_bloque;
  return etat;
}
