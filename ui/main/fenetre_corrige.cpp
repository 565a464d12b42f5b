/*
 * Shows the answer key for the exercise in progress and keeps it current by polling the model
 * every 300 ms while shown. `rafraichir` fetches `corrige_exercice` and rebuilds the list through
 * `remplir` only when the exercise, the step or the finished flag has changed. `remplir` lays
 * every row out at one level, tagging each with its step and rank in item data.
 * `RetraitDesValeurs` indents value rows, `montrer_raison` fills the reason panel from the chosen
 * row, and `ligne` and `nombre_de_valeurs` find rows by their tags.
 */
#include "fenetre_corrige.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>
#include <utility>

#include "model/explications.h"
#include "ui/annonce.h"
#include "ui/fenetre_accessible.h"
#include "ui/police.h"
#include "ui/texte.h"

namespace {

// The model tells no one when the frame moves: the window looks again
// this often while it is shown.
constexpr int intervalle_ms = 300;

// Screen readers see it as a window named by its caption.
const bool corrige_installe = voir_comme_fenetre("FenetreCorrige");

// Plain text, so the model's strings are never read as markup. The text can be selected from the
// keyboard as well as the mouse.
QLabel* etiquette_a_lire(QWidget* parent, const char* nom) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(nom));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  return label;
}

// Each row knows its step, and its rank among the step's values (-1 for
// the step's own row).
constexpr int role_etape = Qt::UserRole;
// Both roles are stored on column 0. A rank of -1 marks a step's own row, and ranks from 0 mark
// its values.
constexpr int role_rang = Qt::UserRole + 1;

// The rows are all at one level, so that no row is a branch that can be
// opened or closed: a screen reader reading a station's row said
// « étendu » of its first cell and « réduit » of the others. A value's
// first cell is drawn one step in, under its station, as a tree would.
class RetraitDesValeurs final : public QStyledItemDelegate {
 public:
  // The tree is the delegate's parent, so the delegate is deleted along with it.
  explicit RetraitDesValeurs(QTreeWidget* arbre) : QStyledItemDelegate(arbre), arbre_(arbre) {}

  void paint(QPainter* peintre, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem retrait(option);
    // Only the drawing rectangle moves right by one indentation; the item itself stays top-level.
    if (en_retrait(index)) retrait.rect.adjust(arbre_->indentation(), 0, 0, 0);
    QStyledItemDelegate::paint(peintre, retrait, index);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize taille = QStyledItemDelegate::sizeHint(option, index);
    // The hint is widened by the same indentation, so `resizeColumnToContents` leaves room for the
    // shifted text.
    if (en_retrait(index)) taille.rwidth() += arbre_->indentation();
    return taille;
  }

 private:
  static bool en_retrait(const QModelIndex& index) {
    // Only the first column of value rows is indented, since step rows carry -1.
    return index.column() == 0 && index.data(role_rang).toInt() >= 0;
  }
  QTreeWidget* arbre_;
};

}  // namespace

FenetreCorrige::FenetreCorrige(Contexte& contexte, std::function<bool()> exercice_fini,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), contexte_(contexte), exercice_fini_(std::move(exercice_fini)) {
  (void)corrige_installe;
  setObjectName(QStringLiteral("corrige"));
  setWindowTitle(QStringLiteral("Corrigé"));
  setFont(police_dialogue());

  auto* colonne = new QVBoxLayout(this);
  question_ = etiquette_a_lire(this, "question");
  etat_ = etiquette_a_lire(this, "etat");
  QFont gras = police_dialogue();
  gras.setBold(true);
  etat_->setFont(gras);
  colonne->addWidget(question_);
  colonne->addWidget(etat_);

  valeurs_ = new QTreeWidget(this);
  valeurs_->setObjectName(QStringLiteral("valeurs"));
  valeurs_->setColumnCount(4);
  valeurs_->setHeaderLabels({QStringLiteral("Case"), QStringLiteral("Valeur"),
                             QStringLiteral("D'où elle vient"), QStringLiteral("Pourquoi")});
  valeurs_->setAccessibleName(QStringLiteral("Valeurs à saisir, dans l'ordre du jeu"));
  valeurs_->setAccessibleDescription(QStringLiteral(
      "Une ligne par station du chemin, puis une par valeur ; chacune donne la case, la valeur "
      "que le programme accepte, d'où elle vient et pourquoi ; la raison de la ligne choisie "
      "est lue en entier sous la liste"));
  // No row has children, so the decoration column would be empty.
  valeurs_->setRootIsDecorated(false);
  valeurs_->setItemDelegate(new RetraitDesValeurs(valeurs_));
  valeurs_->setAlternatingRowColors(true);
  valeurs_->setUniformRowHeights(true);
  valeurs_->header()->setStretchLastSection(true);
  colonne->addWidget(valeurs_, 1);

  // The reason of the chosen row, whole and wrapped: the column is too
  // narrow for it, the more so at a large scale.
  raison_ = etiquette_a_lire(this, "raison");
  raison_->setAccessibleName(QStringLiteral("Pourquoi"));
  // At least four lines tall, so a long reason fits without resizing the window.
  raison_->setMinimumHeight(raison_->fontMetrics().lineSpacing() * 4);
  raison_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  raison_->setFrameShape(QFrame::StyledPanel);
  colonne->addWidget(raison_);
  connect(valeurs_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { montrer_raison(item); });

  auto* bas = new QHBoxLayout;
  bas->addStretch(1);
  auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);
  fermer->setObjectName(QStringLiteral("fermer"));
  bas->addWidget(fermer);
  colonne->addLayout(bas);
  connect(fermer, &QPushButton::clicked, this, &QWidget::close);
  // Escape closes the window just as Fermer does.
  auto* echappe = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(echappe, &QShortcut::activated, this, &QWidget::close);

  resize(960, 600);
  // The timer only starts in `showEvent`, so a hidden window does not poll.
  minuterie_.setInterval(intervalle_ms);
  connect(&minuterie_, &QTimer::timeout, this, &FenetreCorrige::rafraichir);
  setTabOrder(valeurs_, raison_);
  setTabOrder(raison_, fermer);
}

void FenetreCorrige::showEvent(QShowEvent* event) {
  // Refreshed before the window appears, so its first frame shows the current state.
  rafraichir();
  minuterie_.start();
  QWidget::showEvent(event);
  // Heard as it opens, once the keyboard has reached it: the question and
  // where the exercise stands.
  QTimer::singleShot(0, this, [this] {
    // The window may have been hidden before this queued call runs; nothing is announced then.
    if (!isVisible()) return;
    QStringList a_dire{question_->text()};
    if (!etat_->text().isEmpty()) a_dire << etat_->text();
    annoncer(this, a_dire.join(QLatin1Char(' ')));
  });
}

void FenetreCorrige::hideEvent(QHideEvent* event) {
  // Polling stops while hidden, and `showEvent` refreshes on return.
  minuterie_.stop();
  QWidget::hideEvent(event);
}

void FenetreCorrige::rafraichir() {
  const Global& g = contexte_.global;
  const bool termine = exercice_fini_();
  corrige_ = corrige_exercice(g, termine);
  // The change key is (exercise counter, current step, finished). It is empty when the model gives
  // no answer key.
  const auto vu = corrige_ ? std::make_optional(std::make_tuple(g.compteur_exercices,
                                                                corrige_->etape_en_cours, termine))
                           : std::nullopt;
  // Skipping an unchanged refresh keeps the row the teacher chose, since `remplir` clears the
  // list. The check only skips when a key was shown before and matches.
  if (montre_ && vu == montre_) return;
  montre_ = vu;
  remplir();
}

void FenetreCorrige::remplir() {
  valeurs_->clear();
  raison_->clear();
  if (!corrige_) {
    question_->setText(QStringLiteral("Aucun exercice en cours : choisir « Nouvel exercice »."));
    etat_->clear();
    return;
  }
  const Corrige& c = *corrige_;
  question_->setText(QStringLiteral("Question : ") + vers_qt(c.question));
  // Past the last step there is no step to name, so `etapes` is only indexed when it is not
  // finished.
  const bool fini = c.etape_en_cours >= c.etapes.size();
  etat_->setText(fini ? QStringLiteral("Exercice terminé.")
                      : QStringLiteral("En cours : ") + vers_qt(c.etapes[c.etape_en_cours].titre));

  // The reason of each value, by its step and its rank; the reception's
  // goes on its step.
  std::map<std::pair<std::size_t, std::size_t>, const PasExplique*> raisons;
  // The map holds pointers into `pas`, which lives until the end of `remplir`. A repeated (step,
  // rank) pair keeps the last entry.
  const std::vector<PasExplique> pas = explications_exercice(contexte_.global);
  for (const PasExplique& p : pas) raisons[{p.etape, p.rang}] = &p;
  const auto mettre_raison = [&raisons](QTreeWidgetItem* item, std::size_t etape,
                                        std::size_t rang) {
    const auto trouve = raisons.find({etape, rang});
    if (trouve == raisons.end()) return;
    const PasExplique& p = *trouve->second;
    // The reason is the rule and the place joined by a space. It goes in column 3 as text and
    // tooltip, and on column 0 as the row's accessible description.
    const QString raison = vers_qt(p.regle) + QStringLiteral(" ") + vers_qt(p.ou);
    item->setText(3, raison);
    item->setToolTip(3, raison);
    item->setData(0, Qt::AccessibleDescriptionRole, QStringLiteral("Pourquoi : ") + raison);
  };

  QFont gras = valeurs_->font();
  gras.setBold(true);
  QTreeWidgetItem* en_cours = nullptr;
  for (std::size_t k = 0; k < c.etapes.size(); ++k) {
    const EtapeCorrigee& etape = c.etapes[k];
    // Display numbers start at 1. For example, with etape_en_cours 2, rows "1." and "2." read
    // "(fait)" and row "3." reads "(en cours)".
    const QString etat = k < c.etape_en_cours    ? QStringLiteral(" (fait)")
                         : k == c.etape_en_cours ? QStringLiteral(" (en cours)")
                                                 : QString();
    auto* branche = new QTreeWidgetItem(
        valeurs_, {QString::number(k + 1) + QStringLiteral(". ") + vers_qt(etape.titre) + etat,
                   QString(), vers_qt(etape.consigne)});
    branche->setData(0, role_etape, static_cast<int>(k));
    branche->setData(0, role_rang, -1);
    // A reception step has no values, so its reason, filed under rank 0, goes on the step's own
    // row.
    if (etape.genre == EtapeCorrigee::Genre::reception) mettre_raison(branche, k, 0);
    if (k == c.etape_en_cours) {
      for (int colonne = 0; colonne < 4; ++colonne) branche->setFont(colonne, gras);
      en_cours = branche;
    }
    // Value rows are added at top level straight after their step's row, not as its children.
    for (std::size_t rang = 0; rang < etape.valeurs.size(); ++rang) {
      const ValeurCorrigee& v = etape.valeurs[rang];
      auto* ligne = new QTreeWidgetItem(
          valeurs_, {vers_qt(v.intitule), vers_qt(v.valeur), vers_qt(v.origine)});
      ligne->setData(0, role_etape, static_cast<int>(k));
      ligne->setData(0, role_rang, static_cast<int>(rang));
      ligne->setToolTip(2, ligne->text(2));
      mettre_raison(ligne, k, rang);
    }
  }
  // Only the first three columns are fitted; the last one stretches to the window's edge.
  for (int colonne = 0; colonne < 3; ++colonne) valeurs_->resizeColumnToContents(colonne);
  // With the exercise finished there is no current step, so nothing is selected or scrolled.
  if (en_cours != nullptr) {
    valeurs_->setCurrentItem(en_cours);
    valeurs_->scrollToItem(en_cours, QAbstractItemView::PositionAtTop);
  }
  // `setCurrentItem` already updates the panel through `currentItemChanged`. This call also covers
  // the case where no row is current, where it shows the prompt.
  montrer_raison(valeurs_->currentItem());
}

void FenetreCorrige::montrer_raison(QTreeWidgetItem* item) {
  // A row with a reason shows "first cell : reason". Otherwise the panel shows a prompt when there
  // is an answer key, or nothing when there is none.
  raison_->setText(item != nullptr && !item->text(3).isEmpty()
                       ? item->text(0) + QStringLiteral(" : ") + item->text(3)
                   : corrige_ ? QStringLiteral("Choisir une valeur : pourquoi elle est ainsi "
                                               "s'affiche ici.")
                              : QString());
}

// Linear search on both tags. The default rank of -1 finds the step's own row.
QTreeWidgetItem* FenetreCorrige::ligne(int etape, int rang) const {
  for (int i = 0; i < valeurs_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = valeurs_->topLevelItem(i);
    if (item->data(0, role_etape).toInt() == etape && item->data(0, role_rang).toInt() == rang) {
      return item;
    }
  }
  return nullptr;
}

int FenetreCorrige::nombre_de_valeurs(int etape) const {
  int nombre = 0;
  for (int i = 0; i < valeurs_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = valeurs_->topLevelItem(i);
    // Counts only the value rows of step `etape`; its own row, with rank -1, is left out.
    if (item->data(0, role_etape).toInt() == etape && item->data(0, role_rang).toInt() >= 0) {
      ++nombre;
    }
  }
  return nombre;
}
