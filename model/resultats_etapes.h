// The steps of an exercise where a wrong answer is counted, one column each
// in a student's results file and one row each in the class summary. Every
// place that counts an error names its step, so that the errors of an
// exercise add up, step by step, to what the running total gained.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class EtapeExercice : std::uint8_t {
  // "Emettre" at the source host: its address grid.
  adresses_source,
  // "Emettre" at Routeur 1, then Routeur 2: one step per layer of the
  // frame to forward, and one per computation left undone where the
  // router counts those on their own (`ComptageEmission::total_avant_messages`).
  r1_application,
  r1_transport,
  r1_ip,
  r1_mac,
  r1_duree_vie,
  r1_total_ip,
  r1_total_mac,
  r2_application,
  r2_transport,
  r2_ip,
  r2_mac,
  r2_duree_vie,
  r2_total_ip,
  r2_total_mac,
  // "Réception" at a host or "Trame reçue" at a router where no frame waits.
  reception_sans_trame,
};

inline constexpr std::size_t nb_etapes =
    static_cast<std::size_t>(EtapeExercice::reception_sans_trame) + 1;

// What a router's "Emettre" finds wrong, in the order of the router's steps.
enum class PartieRouteur : std::uint8_t {
  application,
  transport,
  ip,
  mac,
  duree_vie,
  total_ip,
  total_mac
};
inline constexpr int nb_parties_routeur = 7;

// The step of `partie` at router 1 or 2; any other router is a fault
// (std::out_of_range).
EtapeExercice etape_routeur(int routeur, PartieRouteur partie);

struct DescriptionEtape {
  EtapeExercice etape;
  std::string_view colonne;  // its column in a results file (ASCII)
  std::string_view libelle;  // its French name for the teacher (UTF-8)
};

// The steps in their order.
const DescriptionEtape& description_etape(std::size_t rang);
inline const DescriptionEtape& description_etape(EtapeExercice etape) {
  return description_etape(static_cast<std::size_t>(etape));
}
