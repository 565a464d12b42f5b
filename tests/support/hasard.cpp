/*
 * Sets up and drives one seeded random run of the whole program. The set-up is chosen from the
 * seed, and the program's own generator is seeded alongside the student's. Each gesture is
 * followed by the invariant checks, and the run stops at the first fault. The text of the gesture
 * in progress is kept in a fixed buffer for a crash handler.
 */
#include "hasard.h"

#include <QApplication>
#include <QPushButton>
#include <algorithm>
#include <cstring>
#include <deque>
#include <exception>

#include "model/presentation.h"
#include "model/stations.h"
#include "support/hasard_commun.h"
#include "ui/hosts/fenetre_hote.h"
#include "ui/main/fenetre_principale.h"
#include "ui/texte.h"

using eleve_hasard::nom;

namespace {

// A plain char array, so a crash handler can read it without allocating. It holds 511 bytes of
// text and the terminator.
char geste_courant[512] = "";

void noter_geste(const QString& texte) {
  const QByteArray octets = texte.toUtf8();
  // Longer text is cut at 511 bytes, which can split a multi-byte UTF-8 character at the end.
  const std::size_t n = std::min<std::size_t>(octets.size(), sizeof geste_courant - 1);
  std::memcpy(geste_courant, octets.constData(), n);
  geste_courant[n] = '\0';
}

}  // namespace

const char* geste_en_cours() {
  return geste_courant;
}

// The range is [0, 1), so 1 is never returned.
double AleatoireGraine::reel() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(moteur_);
}

int AleatoireGraine::entier(int n) {
  // Draws from 0 to n-1, which needs n of at least 1.
  return std::uniform_int_distribution<int>(0, n - 1)(moteur_);
}

DepartHasard depart_pour_graine(std::uint64_t graine) {
  DepartHasard depart;
  // `graine % 8` picks the exercise file; other residues keep DepartHasard's default list. Graine
  // 11 gives 11 % 8 = 3 (closed list), 11 % 5 = 1 (counter 250) and 11 % 7 = 4 (error count
  // unchanged).
  switch (graine % 8) {
    case 3:  // a closed list: the series ends, then nothing can start
      depart.exercices = QByteArray("1 2 P\r\n3 4 W\r\n4 2 D\r\nFIN\r\n");
      break;
    case 5:  // no exercise file: one random exercise
      depart.exercices.reset();
      break;
    case 6:  // an empty file: random exercises from the start
      depart.exercices = QByteArray();
      break;
    default:
      break;
  }
  if (graine % 5 == 1) depart.compteur_exercices = 250;
  if (graine % 7 == 2) depart.cumul_erreurs = 65500;
  // Cycles 0.2, 0.3, 0.4, 0.5 with `graine % 4`; graine 11 gives 0.2 + 0.1·3 = 0.5.
  depart.part_juste = 0.2 + 0.1 * static_cast<double>(graine % 4);
  return depart;
}

EleveHasard::EleveHasard(ApplicationEssai& essai, std::uint64_t graine, double part_juste)
    : essai_(essai), g_(essai.global), moteur_(graine), part_juste_(part_juste) {
  // However "Réception" is pressed (mouse, keyboard), the button says so.
  for (int h = 1; h <= 4; ++h) {
    auto* bouton = controle<QPushButton>(essai_.application().hote(h), "b_reception");
    // With the button as context object, the connection ends with the button.
    QObject::connect(bouton, &QPushButton::clicked, bouton, [this, h] { reception_hote_ = h; });
  }
  // Only hosts whose profile has the file get text, stored by host number, so index 0 stays empty.
  for (int h = 1; h <= nb_hotes; ++h) {
    if (!profil_hote(h).fichier_inetcfg) continue;
    QStringList lignes;
    for (const auto& ligne : lignes_inetcfg(g_, h)) lignes << vers_qt(ligne);
    inetcfg_.at(static_cast<std::size_t>(h)) = lignes.join(u'\n');
  }
  ip_depart_ = g_.table_ip;
  mac_depart_ = g_.table_mac;
  // The first reference state is taken last, after the counts the caller set on the model.
  avant_ = etat();
  commence_ = false;
}

int EleveHasard::hasard(int n) {
  // Same range as AleatoireGraine::entier but from the student's engine, so the student's choices
  // do not shift the program's draws.
  return std::uniform_int_distribution<int>(0, n - 1)(moteur_);
}

bool EleveHasard::pile(double probabilite) {
  // True with the given probability: the draw is in [0, 1), so pile(0) is never true and pile(1)
  // always.
  return std::uniform_real_distribution<double>(0.0, 1.0)(moteur_) < probabilite;
}

// --- A run ---------------------------------------------------------------------------

ResultatHasard jouer_au_hasard(std::uint64_t graine, long actions, const DepartHasard& depart,
                               bool quitter_a_la_fin) {
  ResultatHasard resultat;
  ApplicationEssai::Options options;
  options.exercices = depart.exercices;
  ApplicationEssai essai(options);
  // The program's own draws (exercises, cache orders) follow the seed too.
  AleatoireGraine aleatoire(graine * 0x9E3779B97F4A7C15ull + 1);
  // The model holds the address of this local generator; the seed differs from the student's, and
  // graine 0 gives 1.
  essai.global.aleatoire = &aleatoire;
  essai.global.compteur_exercices = depart.compteur_exercices;
  essai.global.cumul_erreurs = depart.cumul_erreurs;
  // Counts are set before the student is built, so its reference state already includes them.
  EleveHasard eleve(essai, graine, depart.part_juste);

  std::deque<QString> derniers;
  // The message lists the last twelve passed gestures, oldest first.
  const auto echouer = [&](long index, const QString& geste, const QStringList& fautes) {
    resultat.reussi = false;
    QString texte =
        QStringLiteral("graine %1, geste n° %2 : %3\n  fautes : %4\n  gestes précédents :")
            .arg(graine)
            .arg(index)
            .arg(geste, fautes.join(QStringLiteral(" ; ")));
    for (const QString& avant : derniers) texte += QStringLiteral("\n    ") + avant;
    resultat.echec = texte;
  };
  for (long index = 0; index < actions; ++index) {
    QString geste;
    QStringList fautes;
    try {
      // Noted before acting too, so a crash inside `agir` still shows the index.
      noter_geste(QStringLiteral("graine %1, geste n° %2").arg(graine).arg(index));
      geste = eleve.agir();
      noter_geste(QStringLiteral("graine %1, geste n° %2 : %3").arg(graine).arg(index).arg(geste));
      // Pending events run first, so the checks see the windows after what the gesture queued.
      QCoreApplication::processEvents();
      fautes = eleve.verifier();
    } catch (const std::exception& e) {
      // An exception counts as a fault and ends the run like a failed check.
      fautes << QStringLiteral("exception : ") + QString::fromLocal8Bit(e.what());
    }
    // Counted before the fault test, so `actions` includes the failing gesture.
    ++resultat.actions;
    if (!fautes.isEmpty()) {
      echouer(index, geste, fautes);
      break;
    }
    derniers.push_back(QStringLiteral("%1 : %2").arg(index).arg(geste));
    if (derniers.size() > 12) derniers.pop_front();
  }
  if (resultat.reussi && quitter_a_la_fin) {
    // Yes, at last: the program closes.
    while (QWidget* modale = QApplication::activeModalWidget()) modale->close();
    // This Yes answers the quit confirmation whatever `reponse_par_defaut` holds.
    essai.dialogues.reponses.push_back(true);
    essai.cliquer_menu("Quitter1");
    if (essai.principale().isVisible()) {
      // Reported at index `actions`, one past the last gesture.
      echouer(actions, QStringLiteral("menu Quitter, réponse Oui"),
              {QStringLiteral("la fenêtre principale reste ouverte")});
    }
  }
  // Copied after a failure too, so the counts describe the run up to its fault.
  resultat.exercices_termines = eleve.exercices_termines();
  resultat.receptions_routeur = eleve.receptions_routeur();
  resultat.emissions_routeur = eleve.emissions_routeur();
  resultat.emissions_hote = eleve.emissions_hote();
  resultat.cumul_erreurs = essai.global.cumul_erreurs;
  resultat.compteur_exercices = essai.global.compteur_exercices;
  return resultat;
}
