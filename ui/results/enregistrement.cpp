/*
 * Keeps one student's result lines for the class folder. creer decides whether anything is
 * recorded and under what name. The constructor flushes lines kept from an earlier session and
 * checks the results file. The exercise calls (start, progress, answer key shown, end,
 * interruption) share en_cours_, corrige_ and debut_, build lines through ligne, and hand them to
 * the queue file_. avant_fermeture and fermeture deal with what the queue still holds at exit.
 * Every queue result goes through dire, which passes a non-empty message to the memo.
 */
#include "enregistrement.h"

#include <QDateTime>
#include <QStandardPaths>
#include <QSysInfo>
#include <QtGlobal>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "model/reserve_resultats.h"
#include "platform/ajout.h"
#include "platform/compte.h"
#include "platform/fichiers.h"
#include "ui/texte.h"

namespace {

// Local time with its offset, always written as one ("+00:00", never "Z"),
// so that every line sorts and reads alike.
QString horodatage() {
  const QDateTime maintenant = QDateTime::currentDateTime();
  // Seconds to minutes, then hours and minutes. For example, an offset of −12600 s gives −210,
  // written "-03:30". An offset of 0 gives "+00:00".
  const int decalage = maintenant.offsetFromUtc() / 60;
  const int absolu = decalage < 0 ? -decalage : decalage;
  return maintenant.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
         (decalage < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
         QStringLiteral("%1:%2")
             .arg(absolu / 60, 2, 10, QLatin1Char('0'))
             .arg(absolu % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString EnregistrementResultats::nom_de_connexion() {
  // The first non-blank of these three variables, in this order, wins.
  for (const char* variable : {"USER", "USERNAME", "LOGNAME"}) {
    const QString nom = qEnvironmentVariable(variable).trimmed();
    if (!nom.isEmpty()) return nom;
  }
  // A session started without them (a service, a kiosk): the account's own
  // name, as the system keeps it.
  const QString compte = QString::fromStdString(nom_du_compte()).trimmed();
  return compte.isEmpty() ? QStringLiteral("inconnu") : compte;
}

std::filesystem::path EnregistrementResultats::dossier_reserve() {
  const QString donnees = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  // No writable data location gives an empty path, which every caller reads as "no reserve".
  if (donnees.isEmpty()) return {};
  return chemin_utf8(donnees.toStdString()) / "resultats_en_attente";
}

QString EnregistrementResultats::nom_du_poste() {
  const QString nom = QSysInfo::machineHostName().trimmed();
  return nom.isEmpty() ? QStringLiteral("poste") : nom;
}

std::unique_ptr<EnregistrementResultats> EnregistrementResultats::creer(
    Contexte& contexte, const std::string& repertoire, std::function<void(const QString&)> memo) {
  const Global& g = contexte.global;
  // No results folder in the settings means no recording at all.
  if (g.repertoire_resultats.empty()) return nullptr;
  QString eleve = nom_de_connexion();
  if (g.demander_nom) {
    // A refused name is asked again, with the reason; an empty or cancelled
    // answer leaves the login name, said in the question.
    QString question = QStringLiteral("Votre nom");
    // The loop ends only on a cancelled or blank answer, which keeps the login name, or on a name
    // that nom_eleve_valide accepts.
    for (;;) {
      const auto saisi = contexte.dialogues.demander_texte(
          QStringLiteral("QV routage IP"), question, static_cast<int>(longueur_max_nom));
      if (!saisi || saisi->trimmed().isEmpty()) break;
      if (const auto nom = nom_eleve_valide(saisi->toStdString())) {
        eleve = QString::fromStdString(*nom);
        break;
      }
      // The %2 here is still the login name, since eleve changes only when a name is accepted.
      question =
          QStringLiteral(
              "Ce nom ne peut pas servir (1 à %1 caractères, sans caractère de contrôle). "
              "Tapez-le autrement, ou laissez vide pour être noté au nom de %2.\n\nVotre nom")
              .arg(longueur_max_nom)
              .arg(eleve);
    }
  }
  return std::make_unique<EnregistrementResultats>(contexte, repertoire, eleve, std::move(memo));
}

// file_ is built from eleve_ and poste_, so those two must be initialized before it. This holds
// because they are declared before file_.
EnregistrementResultats::EnregistrementResultats(Contexte& contexte, const std::string& repertoire,
                                                 QString eleve,
                                                 std::function<void(const QString&)> memo)
    : contexte_(contexte),
      eleve_(std::move(eleve)),
      poste_(nom_du_poste()),
      memo_(std::move(memo)),
      file_(texte_du_chemin(contexte.global.repertoire_resultats), chemin_utf8(repertoire),
            nom_fichier_resultats(eleve_.toStdString(), poste_.toStdString()),
            ajouter_et_synchroniser) {
  // What an earlier session could not write goes first, when its folder
  // can be reached now.
  if (const auto reserve = dossier_reserve();
      !reserve.empty() && vider_la_reserve(reserve, ajouter_et_synchroniser) && memo_) {
    memo_(
        QStringLiteral("Résultats d'une séance précédente, gardés sur ce poste, écrits dans "
                       "le dossier de la classe."));
  }
  // Whatever the start-up check of the results file reports reaches the student through the memo.
  dire(file_.verifier_au_demarrage());
}

// debut_ is in days of the model's clock. Clearing station_dite_ makes the following progres call
// always write a first line.
void EnregistrementResultats::debut_exercice(bool corrige_visible) {
  en_cours_ = true;
  corrige_ = corrige_visible;
  debut_ = contexte_.global.horloge->maintenant();
  station_dite_.clear();
  erreurs_dites_ = 0;
  progres();
}

void EnregistrementResultats::progres() {
  if (!en_cours_) return;
  LigneResultat l = ligne(Issue::en_cours);
  // A line is skipped only when neither the station nor the error total changed. An empty
  // station_dite_, as right after debut_exercice, always writes.
  if (!station_dite_.empty() && l.station == station_dite_ && l.total == erreurs_dites_) return;
  station_dite_ = l.station;
  erreurs_dites_ = l.total;
  dire(file_.ajouter_passagere(ligne_csv(l)));
}

LigneResultat EnregistrementResultats::ligne(Issue issue) const {
  const Global& g = contexte_.global;
  LigneResultat l = ligne_de_l_exercice(g);
  l.horodatage = horodatage().toStdString();
  l.eleve = eleve_.toStdString();
  l.poste = poste_.toStdString();
  // The difference in days times 86400 gives seconds, so 0.01 day gives 864 s. A zero or negative
  // span, such as a clock set back, is recorded as 0.
  const double secondes = (g.horloge->maintenant() - debut_) * 86400.0;
  l.duree_secondes = secondes > 0 ? static_cast<std::uint64_t>(std::llround(secondes)) : 0;
  l.corrige_affiche = corrige_;
  l.issue = issue;
  // Only a progress line names the station the student is on.
  if (issue == Issue::en_cours) l.station = station_en_cours(g);
  l.version = std::string(version_programme());
  return l;
}

void EnregistrementResultats::corrige_montre() {
  // Outside an exercise the call changes nothing, so the next exercise starts from the flag
  // debut_exercice gives.
  if (en_cours_) corrige_ = true;
}

void EnregistrementResultats::fin_exercice(Issue issue) {
  if (!en_cours_) return;
  // An end line goes through ajouter, unlike the progress and interruption lines, which use
  // ajouter_passagere.
  const LigneResultat fin = ligne(issue);
  en_cours_ = false;
  dire(file_.ajouter(ligne_csv(fin)));
}

void EnregistrementResultats::interrompre_exercice() {
  if (!en_cours_) return;
  const LigneResultat l = ligne(Issue::interrompu);
  en_cours_ = false;
  dire(file_.ajouter_passagere(ligne_csv(l)));
}

void EnregistrementResultats::dire(const FileAttenteResultats::Compte& compte) {
  if (!compte.message.empty() && memo_) memo_(QString::fromStdString(compte.message));
}

QString EnregistrementResultats::avant_fermeture() {
  dire(file_.tenter());
  // With no line waiting, the exercise in progress is lost all the same
  // when its folder cannot be reached.
  std::error_code erreur;
  // The error_code keeps is_directory from throwing when the folder cannot be reached; the check
  // then just reads as false.
  const bool joignable =
      file_.en_attente() == 0 &&
      std::filesystem::is_directory(file_.chemin_fichier().parent_path(), erreur);
  // Nothing to say when everything was written and the folder answers, or when nothing waits and
  // no exercise is running.
  if (joignable || (file_.en_attente() == 0 && !en_cours_)) return {};
  // For example, 2 waiting lines with an exercise in progress gives 3.
  const std::size_t perdues = file_.en_attente() + (en_cours_ ? 1 : 0);
  const QString fichier = chemin_vers_qt(file_.chemin_fichier());
  // Without a data folder there is no reserve, so the warning says the lines will be lost, not
  // kept.
  if (dossier_reserve().empty()) {
    return QStringLiteral(
               "%1 ligne(s) de résultats n'ont pas pu être écrites dans %2 et seront "
               "perdues si vous quittez maintenant.")
        .arg(perdues)
        .arg(fichier);
  }
  return QStringLiteral(
             "%1 ligne(s) de résultats n'ont pas pu être écrites dans %2 : elles seront "
             "gardées sur ce poste et écrites au prochain démarrage qui atteindra ce dossier.")
      .arg(perdues)
      .arg(fichier);
}

void EnregistrementResultats::fermeture() {
  // This closes the exercise in progress as abandoned (it does nothing when none runs), then makes
  // one more attempt to write.
  fin_exercice(Issue::abandonne);
  dire(file_.tenter());
  if (file_.en_attente() == 0) return;
  const auto reserve = dossier_reserve();
  // An empty cause means the lines were kept in the reserve. Otherwise it holds the reason they
  // were not.
  const std::string cause =
      reserve.empty()
          ? std::string("pas de dossier de données")
          : garder_dans_la_reserve(reserve, file_.chemin_fichier(), file_.lignes_en_attente());
  // Said on standard error too, the last place they can still be read when
  // the reserve fails.
  std::cerr << "QV_routage_IP : résultats non écrits dans "
            << texte_du_chemin(file_.chemin_fichier())
            << (cause.empty()
                    ? " ; gardés dans " + texte_du_chemin(reserve) + " pour le prochain démarrage"
                    : " ni gardés sur ce poste (" + cause + ")")
            << " :\n";
  // Each waiting line is printed as the queue holds it, with nothing added between lines.
  for (const std::string& ligne : file_.lignes_en_attente()) std::cerr << ligne;
}
