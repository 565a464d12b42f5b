/*
 * Test fixture for the host windows. The constructor starts the whole program with only a settings
 * text and throws if the model did not start. It then points the model's screen and generator at
 * the fixture's witness and counting generator, and the destructor points them back at the mute
 * screen and the system generator. `commencer` writes one exercise into slot 1 of the list and
 * triggers `Nouveau`. The accessors find a host window's widgets by object name, and `remplir`
 * chains them into a student's fill of one address cell.
 */
#include "hotes_essai.h"

#include <QAction>
#include <QPushButton>
#include <QTextEdit>
#include <stdexcept>

#include "support/gestes.h"
#include "ui/grille.h"
#include "ui/hosts/description_hote.h"
#include "ui/main/fenetre_principale.h"

namespace {

ApplicationEssai::Options reglages_seuls(const QByteArray& reglages) {
  ApplicationEssai::Options options;
  options.reglages = reglages;
  return options;
}

}  // namespace

EssaiHotes::EssaiHotes(const QByteArray& reglages) : programme(reglages_seuls(reglages)) {
  // Throwing here stops the test before the fixture's screen and generator are installed in g.
  if (!programme.application().demarree()) throw std::runtime_error("le modele n'a pas demarre");
  g.ecran = &ecran;
  g.aleatoire = &aleatoire;
  dialogue_tcpip = programme.application().dialogue_tcpip();
}

EssaiHotes::~EssaiHotes() {
  // Restores the model's globals so that nothing written later goes to this fixture's witness or
  // counter once they are destroyed.
  g.ecran = &ecran_muet();
  g.aleatoire = &aleatoire_systeme();
}

void EssaiHotes::commencer(int source, int destination, int question) {
  // The exercise is written in slot 1, with the count set to one and the current index to 0,
  // before `Nouveau` is triggered.
  g.liste_exercices[1] =
      exercice{static_cast<std::uint8_t>(source), static_cast<std::uint8_t>(destination),
               static_cast<std::uint8_t>(question)};
  g.nb_exercices = 1;
  g.exercice_courant = 0;
  // `Nouveau` as the main window offers it between exercises.
  programme.principale().activer_nouveau();
  programme.menu("Nouveau")->trigger();
}

QWidget* EssaiHotes::controle(int h, const char* nom) {
  // Searches every descendant of host h's window by object name. A missing control throws
  // logic_error with its name, so the typed accessors below return null only when qobject_cast
  // finds another type.
  auto* trouve = hote(h).findChild<QWidget*>(QString::fromLatin1(nom));
  if (trouve == nullptr) throw std::logic_error(std::string("pas de controle ") + nom);
  return trouve;
}

GrilleChaines* EssaiHotes::cache(int h) {
  // The cache's object name depends on the host and is taken from description_hote.
  return qobject_cast<GrilleChaines*>(controle(h, description_hote(h).objet_cache));
}

GrilleChaines* EssaiHotes::adresses(int h) {
  return qobject_cast<GrilleChaines*>(controle(h, "adresses"));
}

ConsoleHote* EssaiHotes::console(int h) {
  return qobject_cast<ConsoleHote*>(controle(h, "Memo"));
}

ConsoleHote* EssaiHotes::inetcfg() {
  // Looked up in host 3's window only.
  return qobject_cast<ConsoleHote*>(controle(3, "Memo_inetcfg"));
}

QPushButton* EssaiHotes::bouton(int h, const char* nom) {
  return qobject_cast<QPushButton*>(controle(h, nom));
}

bool EssaiHotes::copier_du_cache(int h, const QString& texte) {
  return gestes::double_cliquer_texte(cache(h), texte);
}

void EssaiHotes::remplir(int h, int colonne, int ligne, const QString& texte) {
  gestes::cliquer(adresses(h), colonne, ligne);
  // A value shown in the cache is copied by the double click alone; otherwise the console's text
  // is searched for it.
  if (copier_du_cache(h, texte)) return;
  const QString question = console(h)->toPlainText();
  const qsizetype position = question.indexOf(texte);
  if (position < 0) throw std::logic_error("valeur introuvable dans la fenetre");
  gestes::double_cliquer(console(h), 0, static_cast<int>(position + texte.size() / 2));
}

QStringList EssaiHotes::lignes_cache(int h) {
  QStringList lignes;
  GrilleChaines* grille = cache(h);
  // Row 0 is skipped. Each later row gives column 0 and column 1 joined by '|'.
  for (int ligne = 1; ligne < grille->rowCount(); ++ligne) {
    lignes << grille->texte(0, ligne) + u'|' + grille->texte(1, ligne);
  }
  return lignes;
}

QStringList EssaiHotes::memo() {
  auto* memo = programme.principale().findChild<QTextEdit*>(QStringLiteral("Memo"));
  if (memo == nullptr) throw std::logic_error("pas de memo dans la fenetre principale");
  // An empty memo gives an empty list rather than the single empty string that split would return.
  if (memo->toPlainText().isEmpty()) return {};
  return memo->toPlainText().split(u'\n');
}
