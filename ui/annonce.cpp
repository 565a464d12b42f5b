/*
 * Speaks text to screen readers through hidden, zero-size child widgets that a factory, installed
 * at static initialisation, exposes as accessibility notifications. annoncer takes a window's next
 * notifier in turn, stores the text as its accessible name and emits ObjectShow. derniere_annonce
 * reads back the current notifier's name. A global counter, raised for the lifetime of each
 * SilenceAnnonces, suppresses every announcement, including label text changes and zone
 * appearances.
 */
#include "annonce.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace {

// The window's notification: no size, never shown; only its accessible
// name and its appearance reach screen readers.
class Annonceur final : public QWidget {
  Q_OBJECT

 public:
  explicit Annonceur(QWidget* fenetre) : QWidget(fenetre) {
    setObjectName(QStringLiteral("annonce"));
    setFixedSize(0, 0);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }
};

// Qt queries the factory with each object's class name. Only Annonceur objects get the
// Notification role; returning null leaves other objects to the default interfaces.
QAccessibleInterface* fabrique_annonceur(const QString& classe, QObject* objet) {
  if (classe == QLatin1String("Annonceur")) {
    if (auto* annonceur = qobject_cast<Annonceur*>(objet)) {
      return new QAccessibleWidget(annonceur, QAccessible::Notification);
    }
  }
  return nullptr;
}

// Running this at static initialisation registers the factory before any notifier exists.
const bool annonceur_installe = [] {
  QAccessible::installFactory(fabrique_annonceur);
  return true;
}();

// A few notifications per window, used in turn: screen readers drop a
// notification's appearance when the same object appeared a moment
// before (a step's copy, then its reason), not another object's.
constexpr int nb_annonceurs = 4;

Annonceur* annonceur_de(const QWidget* pres_de, bool creer) {
  QWidget* fenetre = pres_de->window();
  const QList<Annonceur*> annonceurs =
      fenetre->findChildren<Annonceur*>(QString(), Qt::FindDirectChildrenOnly);
  Annonceur* dernier = nullptr;
  // The last child named "annonce" is the current one; earlier ones are "annonce_passee".
  for (Annonceur* a : annonceurs) {
    if (a->objectName() == QLatin1String("annonce")) dernier = a;
  }
  // Lookup only, without creating or rotating; derniere_annonce uses this.
  if (!creer) return dernier;
  // The next one in turn becomes the window's « annonce ».
  Annonceur* suivant = nullptr;
  if (annonceurs.size() < nb_annonceurs) {
    suivant = new Annonceur(fenetre);
  } else {
    // With four notifiers and the current one at index 3, the next is (3+1)%4 = 0. If none is
    // current, indexOf gives -1 and the next is index 0.
    const auto ici = annonceurs.indexOf(dernier);
    suivant = annonceurs[(ici + 1) % annonceurs.size()];
  }
  if (dernier != nullptr && dernier != suivant)
    dernier->setObjectName(QStringLiteral("annonce_passee"));
  suivant->setObjectName(QStringLiteral("annonce"));
  return suivant;
}

// A count rather than a flag, so nested SilenceAnnonces objects keep silence until the outermost
// one ends.
int silences = 0;

}  // namespace

bool annonces_en_silence() {
  return silences > 0;
}

SilenceAnnonces::SilenceAnnonces() {
  ++silences;
}

SilenceAnnonces::~SilenceAnnonces() {
  --silences;
}

void ecrire_et_annoncer(QLabel* label, const QString& texte) {
  // Compared before setText, so writing the same text again announces nothing.
  const bool change = label->text() != texte;
  label->setText(texte);
  if (!change || !QAccessible::isActive() || annonces_en_silence()) return;
  QAccessibleEvent nom(label, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&nom);
}

void annoncer_apparition(QWidget* zone) {
  if (!QAccessible::isActive() || annonces_en_silence()) return;
  QAccessibleEvent apparition(zone, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&apparition);
  // ObjectShow is followed by Alert for the same zone.
  QAccessibleEvent alerte(zone, QAccessible::Alert);
  QAccessible::updateAccessibility(&alerte);
}

void annoncer(QWidget* pres_de, const QString& texte) {
  (void)annonceur_installe;
  // Silence is checked before rotating, so a silenced call leaves the current notifier unchanged.
  if (pres_de == nullptr || texte.isEmpty() || annonces_en_silence()) return;
  Annonceur* annonceur = annonceur_de(pres_de, true);
  annonceur->setAccessibleName(texte);
  // The name is stored even with no accessibility client active, so derniere_annonce still returns
  // it.
  if (!QAccessible::isActive()) return;
  QAccessibleEvent apparition(annonceur, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&apparition);
}

QString derniere_annonce(const QWidget* pres_de) {
  const Annonceur* annonceur = pres_de != nullptr ? annonceur_de(pres_de, false) : nullptr;
  return annonceur != nullptr ? annonceur->accessibleName() : QString();
}

#include "annonce.moc"
