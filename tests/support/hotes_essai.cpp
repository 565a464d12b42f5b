#include "hotes_essai.h"

#include <QPushButton>
#include <stdexcept>

#include "model/generation.h"
#include "model/parametres.h"
#include "support/gestes.h"
#include "ui/grille.h"
#include "ui/texte.h"

void PrincipaleEnregistree::activer_nouveau() {
  actif = true;
  appels << (observateur ? QStringLiteral("activer_nouveau ") + observateur()
                         : QStringLiteral("activer_nouveau"));
}

void PrincipaleEnregistree::FIN() {
  appels << (observateur ? QStringLiteral("FIN ") + observateur() : QStringLiteral("FIN"));
}

EssaiHotes::EssaiHotes(const QByteArray& reglages) : dossier(reglages) {
  g.ecran = &ecran;
  g.aleatoire = &aleatoire;
  if (!initialiser_modele(g, dossier.chemin_std())) {
    throw std::runtime_error("le modele n'a pas demarre");
  }
  ip95 = std::make_unique<TF_ip95>();
  QObject::connect(ip95.get(), &TF_ip95::ligneCopiee, ip95.get(),
                   [this](const QString& ligne) { principale.ajouter_memo(ligne); });
  for (int h = 1; h <= 4; ++h) {
    hotes_.at(static_cast<std::size_t>(h - 1)) =
        std::make_unique<Tf_host>(contexte, principale, *ip95, h);
  }
}

EssaiHotes::~EssaiHotes() {
  // The windows go before the dialog they point to.
  for (auto& fenetre : hotes_) fenetre.reset();
}

void EssaiHotes::commencer(int source, int destination, int question) {
  g.liste_exercices[1] =
      exercice{static_cast<std::uint8_t>(source), static_cast<std::uint8_t>(destination),
               static_cast<std::uint8_t>(question)};
  g.nb_exercices = 1;
  g.exercice_courant = 0;
  principale.actif = false;
  nouvel_exercice(g);
  for (int h = 1; h <= 4; ++h) hote(h).preparer_exercice(vers_qt(legende_hote(g, h)));
  hote(source).ouvrir_emission();
}

QWidget* EssaiHotes::controle(int h, const char* nom) {
  auto* trouve = hote(h).findChild<QWidget*>(QString::fromLatin1(nom));
  if (trouve == nullptr) throw std::logic_error(std::string("pas de controle ") + nom);
  return trouve;
}

GrilleChaines* EssaiHotes::cache(int h) {
  return qobject_cast<GrilleChaines*>(controle(h, description_hote(h).objet_cache));
}

GrilleChaines* EssaiHotes::adresses(int h) {
  return qobject_cast<GrilleChaines*>(controle(h, "adresses"));
}

ConsoleHote* EssaiHotes::console(int h) {
  return qobject_cast<ConsoleHote*>(controle(h, "Memo"));
}

ConsoleHote* EssaiHotes::inetcfg() {
  return qobject_cast<ConsoleHote*>(controle(3, "Memo_inetcfg"));
}

QPushButton* EssaiHotes::bouton(int h, const char* nom) {
  return qobject_cast<QPushButton*>(controle(h, nom));
}

bool EssaiHotes::copier_du_cache(int h, const QString& texte) {
  GrilleChaines* grille = cache(h);
  for (int ligne = 1; ligne < grille->rowCount(); ++ligne) {
    for (int colonne = 0; colonne < grille->columnCount(); ++colonne) {
      if (grille->texte(colonne, ligne) == texte) {
        gestes::double_cliquer(grille, colonne, ligne);
        return true;
      }
    }
  }
  return false;
}

void EssaiHotes::remplir(int h, int colonne, int ligne, const QString& texte) {
  gestes::cliquer(adresses(h), colonne, ligne);
  if (copier_du_cache(h, texte)) return;
  const QString question = console(h)->toPlainText();
  const qsizetype position = question.indexOf(texte);
  if (position < 0) throw std::logic_error("valeur introuvable dans la fenetre");
  gestes::double_cliquer(console(h), 0, static_cast<int>(position + texte.size() / 2));
}

QStringList EssaiHotes::lignes_cache(int h) {
  QStringList lignes;
  GrilleChaines* grille = cache(h);
  for (int ligne = 1; ligne < grille->rowCount(); ++ligne) {
    lignes << grille->texte(0, ligne) + u'|' + grille->texte(1, ligne);
  }
  return lignes;
}
