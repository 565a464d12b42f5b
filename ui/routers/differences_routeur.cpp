/*
 * Fixed tables for the two router windows and their four protocol layers. `differences` holds what
 * sets window 1 apart from window 2: object name, border, inner size, grid names, the grids'
 * tooltip, highlighting and bevels. `description_couches` gives each layer's panel, grids, button,
 * prompt label, cell width and texts, in the order application, transport, IP, MAC.
 * `disposition_routeur` places 34 controls, each with a parent name (empty for the window itself)
 * and two rectangles, the first for window 1 and the second for window 2. An empty rectangle, as
 * for the bevels, leaves the control without a place in window 2. Parents come before their
 * children in the list.
 */
#include "differences_routeur.h"

namespace {

// The index is the router number minus one, so the entries must stay in the order 1, 2. The
// tooltips repeat `copier_valeur` and `copier_case` as literals because those constants are
// declared further down. Both windows share the inner size 631 x 452; window 2's sizeable frame
// and caption add 8 pixels across and 27 down, giving 639 x 479.
const std::array<DifferencesRouteur, 2> differences{{
    {
        .routeur = 1,
        .nom_objet = "f_routeur1",
        .bordure_fixe = true,
        .taille = QSize(631, 452),
        .nom_cache = "g_mac1r",
        .nom_table = "table_r1",
        .bulle_tables = "Double click sur la valeur à copier",
        .cache_toujours_surligne = true,
        .biseaux = true,
    },
    {
        .routeur = 2,
        .nom_objet = "f_routeur2",
        .bordure_fixe = false,
        // Outer size 639 x 479 with a sizeable border and a caption bar.
        .taille = QSize(631, 452),
        .nom_cache = "g_mac2r",
        .nom_table = "table_r2",
        .bulle_tables = "Double click sur la case à copier",
        .cache_toujours_surligne = false,
        .biseaux = false,
    },
}};

}  // namespace

const DifferencesRouteur& differences_routeur(int routeur) {
  // The number is checked before it is used as an index; an accepted 2 reads `differences[1]`.
  verifier_routeur(routeur);
  return differences[static_cast<std::size_t>(routeur - 1)];
}

namespace {

// Shared by several layers' entries and compared or shown as text, so one spelling serves every
// layer.
constexpr const char* copier_valeur = "Double click sur la valeur à copier";
constexpr const char* copier_case = "Double click sur la case à copier";
constexpr const char* destinatrice = "Click sur la case destinatrice";
// Used for the IP and MAC layers, where a cell can be computed as well as copied into.
constexpr const char* destinatrice_ou_calcul =
    "Click sur la case destinatrice ou double click sur la case à calculer";

}  // namespace

// The runs of blanks in the prompts lay out their lines.
const std::array<DescriptionCouche, 4> description_couches{{
    {Couche::application,
     "Panel_application",
     "couche application",
     "couche_appli_recue",
     "couche_appli_a_emettre",
     "tout_appli",
     "Label16",
     "Sélection de la case destinatrice               puis double click                 sur  la "
     "valeur à copier ",
     largeur_cellule,
     {copier_valeur, copier_valeur},
     {"Click sur la case destinatrice ", "Click sur la case destinatrice "}},
    {Couche::transport,
     "Panel_UDP_TCP",
     "couche transport (Host to Host)",
     "couche_transport_recue",
     "couche_transport_a_emettre",
     "tout_transport",
     "Label13",
     "        Sélection de la case destinatrice           puis double click sur  la valeur à "
     "copier ",
     largeur_cellule,
     {nullptr, copier_case},
     {destinatrice, destinatrice}},
    {Couche::ip,
     "Panel_IP",
     "couche réseau (Inter Net)",
     "couche_ip_recue",
     "couche_ip_a_emettre",
     "tout_ip",
     "Label10",
     "               Sélection de la case destinatrice              puis double click sur  la "
     "valeur à copier ou CALCULER",
     largeur_cellule_ip,
     {copier_valeur, copier_valeur},
     {destinatrice_ou_calcul, destinatrice_ou_calcul}},
    {Couche::mac,
     "Panel_MAC",
     "couche MAC (Media Access)",
     "couche_mac_recue",
     "couche_mac_a_emettre",
     nullptr,
     "Label6",
     "               Sélection de la case destinatrice              puis double click sur  la "
     "valeur à copier ou CALCULER",
     largeur_cellule,
     {nullptr, copier_case},
     {destinatrice, destinatrice_ou_calcul}},
}};

// The names follow the same order as `description_couches`, so one index selects a layer's entry
// in both arrays.
const std::array<const char*, 4> noms_couches{"Application", "Host to Host", "Inter Net",
                                              "Media Access"};

// The names "g_mac" and "table_r" stand for the cache and routing-table
// grids of either window (g_mac1r / g_mac2r, table_r1 / table_r2).
const std::array<PlaceControle, 34> disposition_routeur{{
    {"Label1", "", QRect(48, 4, 139, 13), QRect(48, 4, 139, 13)},
    {"Label2", "", QRect(368, 4, 81, 13), QRect(368, 4, 81, 13)},
    {"Image1", "", QRect(240, 8, 33, 33), QRect(248, 8, 33, 33)},
    {"Bevel1", "", QRect(289, 48, 1, 76), QRect()},
    {"Bevel2", "", QRect(15, 48, 1, 150), QRect()},
    {"g_mac", "", QRect(16, 20, 205, 178), QRect(16, 18, 206, 203)},
    {"table_r", "", QRect(290, 20, 307, 103), QRect(288, 18, 306, 103)},
    {"bouton_Show", "", QRect(240, 144, 41, 33), QRect(240, 144, 41, 33)},
    {"Config", "", QRect(288, 128, 329, 89), QRect(288, 128, 329, 89)},
    {"bouton_recu", "", QRect(192, 232, 97, 33), QRect(168, 248, 97, 33)},
    {"Panel", "", QRect(0, 224, 633, 228), QRect(0, 224, 630, 228)},
    {"completer", "Panel", QRect(8, 12, 80, 39), QRect(8, 4, 80, 39)},
    {"couches", "Panel", QRect(9, 56, 80, 103), QRect(9, 56, 80, 103)},
    {"Label5", "Panel", QRect(16, 168, 62, 13), QRect(16, 168, 62, 13)},
    {"emettre", "Panel", QRect(8, 192, 73, 25), QRect(8, 192, 73, 25)},
    {"Panel_application", "Panel", QRect(96, 20, 529, 113), QRect(96, 0, 529, 121)},
    {"couche_appli_recue", "Panel_application", QRect(64, 56, 103, 28), QRect(56, 64, 103, 28)},
    {"tout_appli", "Panel_application", QRect(216, 48, 75, 49), QRect(216, 56, 75, 49)},
    {"couche_appli_a_emettre", "Panel_application", QRect(344, 56, 103, 28),
     QRect(344, 64, 103, 28)},
    {"Label16", "Panel_application", QRect(312, 8, 161, 41), QRect(168, 8, 161, 41)},
    {"Panel_UDP_TCP", "Panel", QRect(96, 20, 529, 169), QRect(96, 6, 529, 171)},
    {"couche_transport_recue", "Panel_UDP_TCP", QRect(24, 40, 205, 104), QRect(24, 40, 205, 104)},
    {"tout_transport", "Panel_UDP_TCP", QRect(240, 72, 75, 49), QRect(256, 72, 75, 49)},
    {"couche_transport_a_emettre", "Panel_UDP_TCP", QRect(336, 40, 104, 103),
     QRect(360, 40, 104, 103)},
    {"Label13", "Panel_UDP_TCP", QRect(200, 8, 201, 33), QRect(200, 8, 201, 33)},
    {"Panel_IP", "Panel", QRect(96, 8, 529, 217), QRect(96, 8, 529, 217)},
    {"couche_ip_recue", "Panel_IP", QRect(8, 40, 226, 153), QRect(8, 40, 226, 153)},
    {"tout_ip", "Panel_IP", QRect(248, 104, 75, 49), QRect(248, 88, 75, 49)},
    {"couche_ip_a_emettre", "Panel_IP", QRect(336, 40, 115, 153), QRect(336, 40, 115, 153)},
    {"Label10", "Panel_IP", QRect(256, 8, 257, 33), QRect(160, 8, 257, 33)},
    {"Panel_MAC", "Panel", QRect(96, 50, 534, 177), QRect(96, 56, 534, 169)},
    {"couche_mac_recue", "Panel_MAC", QRect(8, 48, 205, 104), QRect(8, 40, 205, 104)},
    {"couche_mac_a_emettre", "Panel_MAC", QRect(360, 48, 105, 104), QRect(360, 40, 105, 104)},
    {"Label6", "Panel_MAC", QRect(160, 8, 257, 33), QRect(168, 8, 257, 33)},
}};
