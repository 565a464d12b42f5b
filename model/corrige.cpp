#include "corrige.h"

#include <array>
#include <stdexcept>

#include "generation.h"
#include "passage.h"
#include "platform/texte_1252.h"
#include "platform/textes.h"
#include "routeur.h"
#include "stations.h"

namespace {

// Any box during the play on the copy means that the rules refused a value
// of the key: a fault of the key, never shown to anyone.
class EcranDuCorrige final : public Ecran {
 public:
  void afficher_cumul(const std::string&) override {}
  void avertissement(const std::string& message) override { refus(message); }
  void erreur(const std::string& message) override { refus(message); }
  void numero_exercice(const std::string&) override {}
  void tracer_segment(int) override {}

 private:
  [[noreturn]] static void refus(const std::string& message) {
    throw std::logic_error("le corrige est refuse : " + cp1252_vers_utf8(message));
  }
};

// "Host 4 (010.105.074.144)".
std::string station_et_ip(const Global& g, int station) {
  return nom_station(g, station) + " (" + g.table_ip[station] + ")";
}

// A cell of the frame to forward, named "couche : row label" (the label as
// the grid shows it, without its trailing blanks); `origine` is already
// Windows-1252.
ValeurCorrigee valeur_routeur(const Trame& recue, const Trame& trame, Couche couche, int ligne,
                              const char* couche_nom, Provenance provenance,
                              const std::string& origine) {
  const std::string_view libelle = sans_blancs(Trame::libelle(couche, ligne), blanc_de_ligne);
  ValeurCorrigee v;
  v.couche = couche;
  v.ligne = ligne;
  v.intitule = utf8_vers_cp1252(std::string(couche_nom) + (libelle.empty() ? "" : " : ") +
                                std::string(libelle));
  v.valeur = trame.cellule(couche, ligne);
  v.recu = recue.cellule(couche, ligne);
  v.provenance = provenance;
  v.origine = origine;
  return v;
}

EtapeCorrigee emission(Global& b, const exercice& ex) {
  const int premier = premier_saut(b);
  AdressesHote& cellules = b.adresses[ex.source];
  cellules.cellule(1, 1) = b.table_ip[ex.destination];
  cellules.cellule(1, 2) = b.table_mac[premier];
  cellules.cellule(2, 1) = b.table_ip[ex.source];
  cellules.cellule(2, 2) = b.table_mac[ex.source];
  const AdressesHote envoyees = cellules;
  if (!emettre_hote(b, ex.source)) throw std::logic_error("emission refusee");

  EtapeCorrigee etape;
  etape.genre = EtapeCorrigee::Genre::emission;
  etape.numero = ex.source;
  etape.titre = nom_station(b, ex.source) + utf8_vers_cp1252(" : émission");
  etape.consigne = utf8_vers_cp1252("Remplir les quatre adresses, puis « Emettre ».");
  const auto ajouter = [&](int colonne, int ligne, std::string_view intitule, Provenance provenance,
                           const std::string& origine) {
    ValeurCorrigee v;
    v.colonne = colonne;
    v.ligne = ligne;
    v.intitule = utf8_vers_cp1252(intitule);
    v.valeur = envoyees.cellule(colonne, ligne);
    v.provenance = provenance;
    v.origine = origine;
    etape.valeurs.push_back(v);
  };
  ajouter(1, 1, "Destination, couche réseau", Provenance::question,
          utf8_vers_cp1252("adresse IP de ") + nom_station(b, ex.destination) +
              utf8_vers_cp1252(", dans la question"));
  ajouter(1, 2, "Destination, couche MAC", Provenance::cache_arp,
          utf8_vers_cp1252(premier == ex.destination ? "la destination elle-même (même réseau), "
                                                     : "le premier routeur, ") +
              station_et_ip(b, premier) + utf8_vers_cp1252(" ; cache ARP"));
  ajouter(2, 1, "Source, couche réseau", Provenance::cache_arp,
          utf8_vers_cp1252("l'hôte lui-même ; cache ARP, sa propre ligne"));
  ajouter(2, 2, "Source, couche MAC", Provenance::cache_arp,
          utf8_vers_cp1252("l'hôte lui-même ; cache ARP, sa propre ligne"));
  return etape;
}

EtapeCorrigee passage_routeur(Global& b, const exercice& ex, int routeur) {
  if (!recevoir_trame(b, routeur)) throw std::logic_error("trame non recue");
  const int saut = b.nb_sauts;
  const int emetteur = emetteur_saut(ex.source, ex.destination, saut);
  const int recepteur = recepteur_saut(ex.source, ex.destination, saut);

  construire_trame_juste(b, routeur);
  const Trame recue = b.routeurs[routeur].recue;
  const Trame a_emettre = b.routeurs[routeur].a_emettre;
  if (!emettre_routeur(b, routeur)) throw std::logic_error("trame refusee");

  EtapeCorrigee etape;
  etape.genre = EtapeCorrigee::Genre::routeur;
  etape.numero = routeur;
  etape.titre = profil_routeur(routeur).nom;
  etape.consigne = utf8_vers_cp1252(
      "« Trame reçue », puis la trame à émettre couche par couche, puis "
      "« Emettre ».");
  const auto copie = [&](Couche couche, int ligne, const char* couche_nom,
                         std::string_view tout_copier_texte) {
    etape.valeurs.push_back(valeur_routeur(recue, a_emettre, couche, ligne, couche_nom,
                                           Provenance::trame_recue,
                                           utf8_vers_cp1252(tout_copier_texte)));
  };
  copie(Couche::application, 0, "Application", "copie de la trame reçue (« Tout copier »)");
  for (int ligne = 0; ligne < Trame::lignes(Couche::transport); ++ligne) {
    copie(Couche::transport, ligne, "Transport", "copie de la trame reçue (« Tout copier »)");
  }
  for (int ligne = 0; ligne < Trame::lignes(Couche::ip); ++ligne) {
    if (ligne == 3) {
      etape.valeurs.push_back(valeur_routeur(
          recue, a_emettre, Couche::ip, 3, "IP", Provenance::calcul,
          utf8_vers_cp1252("durée de vie reçue ") + recue.ip[3] +
              utf8_vers_cp1252(" moins 1, en hexadécimal : double clic pour CALCULER")));
    } else if (ligne == 5) {
      etape.valeurs.push_back(valeur_routeur(
          recue, a_emettre, Couche::ip, 5, "IP", Provenance::calcul,
          utf8_vers_cp1252(
              "total de contrôle IP de la nouvelle durée de vie : double clic, après la durée "
              "de vie")));
    } else {
      copie(Couche::ip, ligne, "IP", "copie de la trame reçue (« Tout copier »)");
    }
  }
  copie(Couche::mac, 1, "MAC", "copie du type de la trame reçue");
  etape.valeurs.push_back(
      valeur_routeur(recue, a_emettre, Couche::mac, 2, "MAC", Provenance::cache_arp,
                     utf8_vers_cp1252("l'interface de sortie, ") + station_et_ip(b, emetteur) +
                         utf8_vers_cp1252(" ; cache ARP")));
  const std::string suivante =
      recepteur == ex.destination
          ? utf8_vers_cp1252("la destination, ") + station_et_ip(b, recepteur) +
                utf8_vers_cp1252(", sur le réseau de l'interface de sortie ; cache ARP")
          : utf8_vers_cp1252("la passerelle (« Via » de la table de routage), ") +
                station_et_ip(b, recepteur) + utf8_vers_cp1252(" ; cache ARP");
  etape.valeurs.push_back(
      valeur_routeur(recue, a_emettre, Couche::mac, 3, "MAC", Provenance::cache_arp, suivante));
  etape.valeurs.push_back(valeur_routeur(
      recue, a_emettre, Couche::mac, 0, "MAC", Provenance::calcul,
      utf8_vers_cp1252(
          "total de contrôle MAC de la trame à émettre : double clic en dernier, toute la "
          "trame remplie")));
  return etape;
}

EtapeCorrigee reception(Global& b, const exercice& ex) {
  if (!accepter_trame_hote(b, ex.destination)) throw std::logic_error("reception refusee");
  EtapeCorrigee etape;
  etape.genre = EtapeCorrigee::Genre::reception;
  etape.numero = ex.destination;
  etape.titre = nom_station(b, ex.destination) + utf8_vers_cp1252(" : réception");
  etape.consigne = utf8_vers_cp1252("« Réception » : la trame est arrivée, l'exercice est fini.");
  return etape;
}

// Where the frame of the real exercise is: the step of the key to play now.
std::size_t etape_de_la_trame(const Global& g, const Corrige& corrige, bool termine) {
  if (termine) return corrige.etapes.size();
  for (std::size_t k = 0; k < corrige.etapes.size(); ++k) {
    const EtapeCorrigee& e = corrige.etapes[k];
    if (e.genre == EtapeCorrigee::Genre::routeur && trame_pour_routeur(g, e.numero)) return k;
    if (e.genre == EtapeCorrigee::Genre::reception && trame_pour_hote(g, e.numero)) return k;
  }
  return 0;  // still at the source
}

}  // namespace

void construire_trame_juste(Global& g, int routeur) {
  const exercice& ex = g.exercice_en_cours();
  const int emetteur = emetteur_saut(ex.source, ex.destination, g.nb_sauts);
  const int recepteur = recepteur_saut(ex.source, ex.destination, g.nb_sauts);
  tout_copier(g, routeur, Couche::application);
  tout_copier(g, routeur, Couche::transport);
  tout_copier(g, routeur, Couche::ip);
  copier_valeur_recue(g, routeur, Couche::mac, 1, 1);
  copier_depuis_tables(g, routeur, g.table_mac[emetteur], Couche::mac, 2, false);
  copier_depuis_tables(g, routeur, g.table_mac[recepteur], Couche::mac, 3, false);
  calculer_ip(g, routeur, 3);
  calculer_ip(g, routeur, 5);
  calculer_mac(g, routeur, 0);
}

void remettre_au_depart(Global& g) {
  g.trame_attendue.remplir(false);
  g.champs_trame.remplir(std::string());
  g.routeurs.remplir(EtatRouteur{});
  for (int hote = 1; hote <= nb_hotes; ++hote) g.adresses[hote].vider();
  g.nb_sauts = 0;
  g.ttl_trame = g.ttl_depart;
}

std::optional<Corrige> corrige_exercice(const Global& g, bool termine) {
  if (g.exercice_courant == 0) return std::nullopt;
  const exercice ex = g.exercice_en_cours();

  // The exercise from its start, on a copy: nothing emitted, nothing
  // received, the frame at its first time-to-live.
  Global b = g;
  EcranDuCorrige ecran;
  b.ecran = &ecran;
  b.explications = false;
  remettre_au_depart(b);

  Corrige corrige;
  corrige.question = ligne_question(g);
  corrige.etapes.push_back(emission(b, ex));
  while (true) {
    int routeur = 0;
    for (int r = 1; r <= nb_routeurs_reseau; ++r) {
      if (trame_pour_routeur(b, r)) routeur = r;
    }
    if (routeur == 0) break;
    corrige.etapes.push_back(passage_routeur(b, ex, routeur));
  }
  corrige.etapes.push_back(reception(b, ex));
  corrige.etape_en_cours = etape_de_la_trame(g, corrige, termine);
  return corrige;
}
