// The results files under real processes: many writers at once, a writer
// killed in the middle of its series, a disk that fills up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "model/resultats.h"
#include "platform/fichiers.h"
#include "support/dossier_temporaire.h"

extern char** environ;

namespace {

pid_t lancer(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(QV_ECRIVAIN));
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int erreur = posix_spawn(&pid, QV_ECRIVAIN, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (erreur != 0) throw std::runtime_error("posix_spawn");
  return pid;
}

int attendre(pid_t pid) {
  int statut = 0;
  waitpid(pid, &statut, 0);
  return statut;
}

// The exercise numbers each student's lines carry, in file order.
std::map<std::string, std::vector<std::uint32_t>> numeros(const LectureResultats& lecture) {
  std::map<std::string, std::vector<std::uint32_t>> parEleve;
  for (const auto& l : lecture.lignes) parEleve[l.eleve].push_back(l.exercice);
  return parEleve;
}

std::vector<std::uint32_t> de_1_a(std::uint32_t n) {
  std::vector<std::uint32_t> v;
  for (std::uint32_t i = 1; i <= n; ++i) v.push_back(i);
  return v;
}

TEST(Concurrence, trente_ecrivains_cent_lignes_chacun) {
  const DossierTemporaire dossier;
  // Thirty students' programs at once in one folder, each with its file.
  std::vector<pid_t> pids;
  for (int k = 0; k < 30; ++k) {
    pids.push_back(lancer({dossier.texte(), "eleve" + std::to_string(k), "100", "0"}));
  }
  for (pid_t pid : pids) EXPECT_EQ(attendre(pid), 0);
  std::size_t nb_fichiers = 0;
  const LectureResultats lecture = lire_dossier_resultats(dossier.chemin(), &nb_fichiers);
  EXPECT_EQ(nb_fichiers, 30u);
  EXPECT_TRUE(lecture.illisibles.empty()) << lecture.illisibles.front().cause;
  EXPECT_EQ(lecture.lignes.size(), 3000u);
  for (const auto& [eleve, suite] : numeros(lecture)) EXPECT_EQ(suite, de_1_a(100)) << eleve;
}

TEST(Concurrence, deux_copies_du_programme_sur_un_meme_fichier) {
  // A student who started the program several times on one computer: one
  // file, several writers; appends meet and none is mixed with another.
  const DossierTemporaire dossier;
  std::vector<pid_t> pids;
  for (int k = 0; k < 4; ++k) pids.push_back(lancer({dossier.texte(), "Jo", "250", "0"}));
  for (pid_t pid : pids) EXPECT_EQ(attendre(pid), 0);
  std::size_t nb_fichiers = 0;
  const LectureResultats lecture = lire_dossier_resultats(dossier.chemin(), &nb_fichiers);
  EXPECT_EQ(nb_fichiers, 1u);
  EXPECT_TRUE(lecture.illisibles.empty()) << lecture.illisibles.front().cause;
  EXPECT_EQ(lecture.lignes.size(), 1000u);
}

TEST(Concurrence, ecrivain_tue_au_milieu_de_sa_serie) {
  const DossierTemporaire dossier;
  const pid_t pid = lancer({dossier.texte(), "Jo", "100000", "0"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(pid, SIGKILL);
  const int statut = attendre(pid);
  ASSERT_TRUE(WIFSIGNALED(statut));
  const LectureResultats lecture = lire_dossier_resultats(dossier.chemin());
  ASSERT_FALSE(lecture.lignes.empty());
  // Every line before the kill is whole and in order; at most the very
  // last one is cut, and it is named.
  EXPECT_LE(lecture.illisibles.size(), 1u);
  EXPECT_EQ(numeros(lecture)["Jo"], de_1_a(static_cast<std::uint32_t>(lecture.lignes.size())));
}

TEST(Concurrence, fin_de_session_au_milieu_d_un_exercice) {
  // The session ends (logout, shutdown, the program told to stop) while an
  // exercise is in progress: its « abandonné » line is written after the
  // finished ones, then the process ends as the signal says.
  for (const int signal : {SIGTERM, SIGHUP}) {
    const DossierTemporaire dossier;
    const pid_t pid = lancer({dossier.texte(), "Jo", "3", "0", "session"});
    const auto fichier = dossier.chemin() / nom_fichier_resultats("Jo", "poste");
    // The three finished exercises are there: the exercise in progress has
    // begun, and the watch of the session with it.
    LectureResultats lecture;
    for (int essai = 0; essai < 500 && lecture.lignes.size() < 3; ++essai) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      lecture = lire_resultats(lire_octets(fichier).value_or(""), "Jo");
    }
    ASSERT_EQ(lecture.lignes.size(), 3u);
    kill(pid, signal);
    const int statut = attendre(pid);
    ASSERT_TRUE(WIFSIGNALED(statut)) << signal;
    EXPECT_EQ(WTERMSIG(statut), signal);
    lecture = lire_resultats(lire_octets(fichier).value_or(""), "Jo");
    EXPECT_TRUE(lecture.illisibles.empty());
    EXPECT_EQ(numeros(lecture)["Jo"], de_1_a(4)) << signal;
    ASSERT_EQ(lecture.lignes.size(), 4u);
    EXPECT_EQ(lecture.lignes.back().issue, Issue::abandonne);
  }
}

TEST(Concurrence, disque_plein_aucune_ligne_a_moitie) {
  const DossierTemporaire dossier;
  // Room for the header and a little more than ten lines.
  const std::string debut = debut_fichier_resultats();
  const pid_t pid = lancer({dossier.texte(), "Jo", "40", "0", std::to_string(debut.size() + 2500)});
  EXPECT_EQ(attendre(pid), 0);
  const auto contenu = lire_octets(dossier.chemin() / nom_fichier_resultats("Jo", "poste"));
  ASSERT_TRUE(contenu);
  EXPECT_LE(contenu->size(), debut.size() + 2500);
  const LectureResultats lecture = lire_resultats(*contenu, "Jo");
  EXPECT_TRUE(lecture.illisibles.empty());
  ASSERT_FALSE(lecture.lignes.empty());
  EXPECT_LT(lecture.lignes.size(), 40u);
  EXPECT_EQ(numeros(lecture)["Jo"], de_1_a(static_cast<std::uint32_t>(lecture.lignes.size())));
  EXPECT_TRUE(contenu->ends_with("\r\n"));
}

}  // namespace
