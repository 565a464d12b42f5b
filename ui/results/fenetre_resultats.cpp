/*
 * The teacher's window over the class's results folder. lecteur_ reads the files, and actualiser
 * is the single refresh path. It is reached from option changes, from a file-system watcher
 * through a 300 ms single-shot timer, and from a periodic timer. It rebuilds bilan_ when something
 * new was read, or when montre_ is false, then fills the student table, the selected student's
 * detail, the class step table, the chart and the unread page. The selected student is kept across
 * rebuilds through the name and computer stored on each row's first cell. GraphiqueEtapes draws
 * one bar per step and moves labels above their bars when the width is short.
 */
#include "fenetre_resultats.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <iostream>
#include <string_view>

#include "model/resultats_colonnes.h"
#include "platform/console.h"
#include "platform/fichiers.h"
#include "ui/annonce.h"
#include "ui/application.h"
#include "ui/dialogues.h"
#include "ui/fenetre_accessible.h"
#include "ui/texte.h"

namespace {

QString texte(std::string_view utf8) {
  // The length is passed explicitly, so the view need not end with a null byte.
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QTableWidget* tableau(QWidget* parent, const char* nom, const QString& accessible,
                      const QStringList& entetes) {
  // No rows at first, one column per header; callers set the row count.
  auto* t = new QTableWidget(0, static_cast<int>(entetes.size()), parent);
  t->setObjectName(QString::fromLatin1(nom));
  t->setAccessibleName(accessible);
  t->setHorizontalHeaderLabels(entetes);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setTabKeyNavigation(false);  // Tab leaves the table, the arrows move in it
  t->verticalHeader()->setVisible(false);
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  return t;
}

// Screen readers see it as a window named by its caption.
const bool resultats_installe = voir_comme_fenetre("FenetreResultats");

// Number cells are right-aligned, like the step counts.
QTableWidgetItem* cellule(const QString& valeur, bool nombre = false) {
  auto* item = new QTableWidgetItem(valeur);
  if (nombre) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

// A date and time written as ISO 8601 ("2026-03-02T14:05:09"), read out as
// a date; any other text as it is.
QString date_lisible(const QString& valeur) {
  const QDateTime quand = QDateTime::fromString(valeur, Qt::ISODate);
  // A text that does not parse as an ISO date is returned unchanged.
  if (!quand.isValid()) return valeur;
  // The date and time as written, in their own offset.
  return QLocale().toString(quand.date(), QLocale::LongFormat) + QLatin1Char(' ') +
         QLocale().toString(quand.time(), QLocale::ShortFormat);
}

// Each cell of row `ligne` heard with its column's name ("Erreurs : 3"),
// dates readable; what the cells show is unchanged.
void nommer_cellules(QTableWidget* table, int ligne) {
  for (int colonne = 0; colonne < table->columnCount(); ++colonne) {
    QTableWidgetItem* item = table->item(ligne, colonne);
    const QTableWidgetItem* entete = table->horizontalHeaderItem(colonne);
    // A missing item or header is skipped rather than dereferenced.
    if (item == nullptr || entete == nullptr) continue;
    // A blank cell is read as « vide », so a screen reader does not pass over it in silence.
    const QString valeur =
        item->text().trimmed().isEmpty() ? QStringLiteral("vide") : date_lisible(item->text());
    item->setData(Qt::AccessibleTextRole, entete->text() + QStringLiteral(" : ") + valeur);
  }
}

}  // namespace

// --- The chart ---------------------------------------------------------------

GraphiqueEtapes::GraphiqueEtapes(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("graphique"));
  setAccessibleName(QStringLiteral("Graphique des erreurs par étape"));
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  QSizePolicy regle(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Height for width lets the layout give the chart more height when it stacks labels above bars.
  regle.setHeightForWidth(true);
  setSizePolicy(regle);
}

void GraphiqueEtapes::montrer(const BilanClasse& bilan) {
  // The chart only draws pixels, so the most faulty step and its count are also given as the
  // accessible description for screen readers.
  erreurs_ = bilan.erreurs_etapes;
  plus_fautive_ = bilan.etape_la_plus_fautive();
  setAccessibleDescription(plus_fautive_
                               ? QStringLiteral("Étape la plus fautive : %1 (%2 erreurs)")
                                     .arg(texte(description_etape(*plus_fautive_).libelle))
                                     .arg(erreurs_[static_cast<std::size_t>(*plus_fautive_)])
                               : QStringLiteral("Aucune erreur"));
  update();
}

// The bars' least length beside their labels; below it they go under them.
constexpr int barres_minimum = 120;

int GraphiqueEtapes::hauteur_ligne() const {
  // The 6 pixels leave a gap between bars on adjacent rows.
  return fontMetrics().height() + 6;
}

int GraphiqueEtapes::largeur_libelles() const {
  int largeur = 0;
  // The widest step label, plus 12 pixels of margin, sets where the bars start.
  for (std::size_t rang = 0; rang < nb_etapes; ++rang) {
    largeur =
        std::max(largeur, fontMetrics().horizontalAdvance(texte(description_etape(rang).libelle)));
  }
  return largeur + 12;
}

int GraphiqueEtapes::largeur_nombre() const {
  // Room for a count of five digits, plus a margin.
  return fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12;
}

bool GraphiqueEtapes::empile(int largeur) const {
  // For example, with labels 150 px wide and numbers 50 px wide, any width under 320 stacks.
  return largeur < largeur_libelles() + barres_minimum + largeur_nombre();
}

int GraphiqueEtapes::longueur_barres(int largeur) const {
  // Bars are never shorter than 10 px. When stacked, labels sit above, so only the number's room
  // is taken from the width.
  return std::max(10, largeur - (empile(largeur) ? 0 : largeur_libelles()) - largeur_nombre());
}

int GraphiqueEtapes::heightForWidth(int largeur) const {
  // The +8 is the 4-pixel top offset used in paintEvent plus 4 below. For example, a 19-pixel line
  // stacked takes 38 pixels per step.
  return static_cast<int>(nb_etapes) * hauteur_ligne() * (empile(largeur) ? 2 : 1) + 8;
}

QSize GraphiqueEtapes::sizeHint() const {
  // The preferred width leaves bars twice their least length beside the labels.
  const int largeur = largeur_libelles() + 2 * barres_minimum + largeur_nombre() + 60;
  return {largeur, heightForWidth(largeur)};
}

QSize GraphiqueEtapes::minimumSizeHint() const {
  // A label and its number on a line of their own.
  const int largeur = largeur_libelles() - 12 + largeur_nombre();
  return {largeur, heightForWidth(largeur)};
}

void GraphiqueEtapes::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int ligne = hauteur_ligne();
  const bool dessous = empile(width());
  // Where the bars start, and their longest.
  const int marge = dessous ? 0 : largeur_libelles();
  const int largeur_max = longueur_barres(width());
  // Starting at 1 means a class with no errors draws zero-length bars instead of dividing by zero.
  std::uint64_t maximum = 1;
  for (auto n : erreurs_) maximum = std::max(maximum, n);
  const QColor barre = palette().color(QPalette::Highlight);
  const QColor pire(0xB2, 0x22, 0x22);
  for (std::size_t rang = 0; rang < nb_etapes; ++rang) {
    // Each step takes one line, or two when stacked: label line, then bar line.
    const int y = 4 + static_cast<int>(rang) * ligne * (dessous ? 2 : 1);
    const QRect libelle =
        dessous ? QRect(0, y, width(), ligne - 2) : QRect(0, y, marge - 8, ligne - 2);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(libelle, (dessous ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
               texte(description_etape(rang).libelle));
    const int y_barre = dessous ? y + ligne : y;
    const auto n = erreurs_[rang];
    // Lengths are proportional to the largest count. For example, 5 errors with a maximum of 20
    // and 200 px available gives 50 px.
    const int largeur =
        static_cast<int>(static_cast<double>(n) * largeur_max / static_cast<double>(maximum));
    const bool la_plus = plus_fautive_ && static_cast<std::size_t>(*plus_fautive_) == rang;
    p.fillRect(QRect(marge, y_barre + 2, largeur, ligne - 6), la_plus ? pire : barre);
    // The count is written just past the bar's end, so a zero bar has its 0 at the bar's start.
    p.drawText(QRect(marge + largeur + 6, y_barre, largeur_nombre(), ligne - 2),
               Qt::AlignLeft | Qt::AlignVCenter, QString::number(n));
  }
}

// --- The window ------------------------------------------------------------------

namespace {

// A cell sorted by its number when it has one, else by its text.
class CelluleTriee : public QTableWidgetItem {
 public:
  explicit CelluleTriee(const Cellule& c) : QTableWidgetItem(texte(c.texte)) {
    // The number is kept in UserRole so that sorting compares values rather than texts.
    if (c.nombre) setData(Qt::UserRole, *c.nombre);
    if (c.a_droite()) setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  bool operator<(const QTableWidgetItem& autre) const override {
    const QVariant a = data(Qt::UserRole), b = autre.data(Qt::UserRole);
    // For example, 9 sorts before 12 here, though "12" comes first as text.
    if (a.isValid() && b.isValid()) return a.toDouble() < b.toDouble();
    // Text-only cells sort before numbered ones when the two are mixed.
    if (a.isValid() != b.isValid()) return b.isValid();  // the empty ones first
    return QString::localeAwareCompare(text(), autre.text()) < 0;
  }
};

// Where a row keeps its student's name and computer.
constexpr int role_eleve = Qt::UserRole + 1;
constexpr int role_poste = Qt::UserRole + 2;

// The columns of the summary the window shows (all but the export's own).
std::vector<const ColonneBilan*> colonnes_montrees() {
  // The same filtered list gives the headers in creer_page_eleves and the cells in montrer_eleves,
  // so both stay in the same order.
  std::vector<const ColonneBilan*> colonnes;
  for (const ColonneBilan& c : colonnes_bilan()) {
    if (c.usage != UsageColonne::export_csv) colonnes.push_back(&c);
  }
  return colonnes;
}

// A table of steps keeps its columns whole (what is beside it gives way),
// so that a scaled or small screen still shows every step's count.
void garder_colonnes_entieres(QTableWidget* table) {
  // Sections are sized to their contents first, so length() is their true total when the minimum
  // width is computed from it.
  table->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
  table->setMinimumWidth(table->horizontalHeader()->length() +
                         table->verticalScrollBar()->sizeHint().width() + 2 * table->frameWidth());
}

Moment moment(const QDateTime& ici) {
  // Seconds since the epoch with the UTC offset, for etat_direct's "now".
  return {ici.toSecsSinceEpoch(), ici.offsetFromUtc()};
}

QString date_iso(const QDate& date) {
  // The yyyy-MM-dd form used for the session bounds in OptionsBilan.
  return date.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

const QString FenetreResultats::legende = QStringLiteral("Résultats de la classe");

FenetreResultats::FenetreResultats(Dialogues& dialogues, const std::filesystem::path& dossier,
                                   QWidget* parent)
    : QWidget(parent), dialogues_(dialogues), dossier_(dossier), lecteur_(dossier) {
  (void)resultats_installe;
  setObjectName(QStringLiteral("resultats"));
  setWindowTitle(legende);
  auto* colonne = new QVBoxLayout(this);

  // As plain text, a path with angle brackets is shown as it is.
  auto* titre = new QLabel(QStringLiteral("Dossier : ") + chemin_vers_qt(dossier_), this);
  titre->setTextFormat(Qt::PlainText);
  titre->setTextInteractionFlags(Qt::TextSelectableByMouse);
  titre->setWordWrap(true);
  colonne->addWidget(titre);
  etat_ = new QLabel(this);
  etat_->setObjectName(QStringLiteral("etat"));
  etat_->setTextFormat(Qt::PlainText);
  etat_->setWordWrap(true);
  colonne->addWidget(etat_);
  // The options row must exist before changer_options runs at the end, since that call reads
  // seance_, du_, au_ and par_nom_.
  creer_options(colonne);

  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("pages"));
  pages_->addTab(creer_page_eleves(), QStringLiteral("É&lèves"));
  pages_->addTab(creer_page_classe(), QStringLiteral("Erreurs de la classe par é&tape"));
  illisibles_ = new QPlainTextEdit(this);
  illisibles_->setObjectName(QStringLiteral("illisibles"));
  illisibles_->setAccessibleName(QStringLiteral("Non lu"));
  illisibles_->setReadOnly(true);
  illisibles_->setTabChangesFocus(true);
  // The unread page must be the third tab: actualiser renames tab index 2.
  pages_->addTab(illisibles_, QStringLiteral("&Non lu"));
  colonne->addWidget(pages_, 1);

  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  enregistrer_ = new QPushButton(QStringLiteral("&Enregistrer…"), this);
  enregistrer_->setObjectName(QStringLiteral("enregistrer"));
  enregistrer_->setAccessibleDescription(QStringLiteral(
      "La séance choisie : un fichier CSV (une ligne par élève) ou une page HTML imprimable"));
  fermer_ = new QPushButton(QStringLiteral("&Fermer"), this);
  fermer_->setObjectName(QStringLiteral("fermer"));
  boutons->addWidget(enregistrer_);
  boutons->addWidget(fermer_);
  colonne->addLayout(boutons);
  connect(enregistrer_, &QPushButton::clicked, this, &FenetreResultats::proposer_enregistrement);
  connect(fermer_, &QPushButton::clicked, this, &QWidget::close);

  veilleur_ = new QFileSystemWatcher(this);
  regroupement_ = new QTimer(this);
  regroupement_->setSingleShot(true);
  regroupement_->setInterval(300);  // a burst of changes read once
  connect(regroupement_, &QTimer::timeout, this, &FenetreResultats::actualiser);
  // Each change restarts the single-shot timer, so a burst of changes leads to one reading 300 ms
  // after the last.
  connect(veilleur_, &QFileSystemWatcher::directoryChanged, regroupement_,
          qOverload<>(&QTimer::start));
  connect(veilleur_, &QFileSystemWatcher::fileChanged, regroupement_, qOverload<>(&QTimer::start));
  minuterie_ = new QTimer(this);
  // The periodic pass runs even with no file event. It keeps the in-progress times current and
  // notices a folder that has become unreachable.
  minuterie_->setInterval(periode_secondes * 1000);
  connect(minuterie_, &QTimer::timeout, this, &FenetreResultats::actualiser);
  minuterie_->start();

  // montre_ is false at this point, so this first pass builds the whole summary.
  changer_options();
  // Roomy, but never larger than the screen.
  const QRect ecran = screen()->availableGeometry();
  // At least 900×640, or the size hint when larger, but never larger than the available screen.
  resize(std::min(std::max(sizeHint().width(), 900), ecran.width()),
         std::min(std::max(sizeHint().height(), 640), ecran.height()));
}

void FenetreResultats::creer_options(QVBoxLayout* colonne) {
  auto* rangee = new QHBoxLayout;
  auto* titre_seance = new QLabel(QStringLiteral("&Séance :"), this);
  seance_ = new QComboBox(this);
  seance_->setObjectName(QStringLiteral("seance"));
  // The indices matter: 0 is today, 1 is the date range, 2 is all sessions. changer_options,
  // refaire_bilan and texte_seance all test them.
  seance_->addItems({QStringLiteral("Aujourd'hui"), QStringLiteral("Du … au …"),
                     QStringLiteral("Toutes les séances")});
  seance_->setAccessibleName(QStringLiteral("Séance"));
  seance_->setAccessibleDescription(
      QStringLiteral("Les exercices comptés partout dans cette fenêtre et dans ses exports"));
  titre_seance->setBuddy(seance_);
  const QDate aujourd_hui = horloge_().date();
  // aujourd_hui is captured by reference, so the lambda is used only within this function.
  auto date = [this, &aujourd_hui](const char* nom, const QString& accessible) {
    auto* d = new QDateEdit(aujourd_hui, this);
    d->setObjectName(QString::fromLatin1(nom));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setAccessibleName(accessible);
    return d;
  };
  du_ = date("du", QStringLiteral("Du"));
  au_ = date("au", QStringLiteral("Au"));
  auto* titre_du = new QLabel(QStringLiteral("&du"), this);
  titre_du->setBuddy(du_);
  auto* titre_au = new QLabel(QStringLiteral("&au"), this);
  titre_au->setBuddy(au_);
  par_nom_ = new QCheckBox(QStringLiteral("&Réunir les postes d'un même nom"), this);
  par_nom_->setObjectName(QStringLiteral("par_nom"));
  par_nom_->setAccessibleDescription(QStringLiteral(
      "Une ligne par nom d'élève, quel que soit le poste ; sinon une ligne par élève et poste"));
  rangee->addWidget(titre_seance);
  rangee->addWidget(seance_);
  rangee->addWidget(titre_du);
  rangee->addWidget(du_);
  rangee->addWidget(titre_au);
  rangee->addWidget(au_);
  rangee->addStretch();
  colonne->addLayout(rangee);
  colonne->addWidget(par_nom_);
  // Every option change goes through changer_options, which ends with a refresh.
  connect(seance_, &QComboBox::currentIndexChanged, this, &FenetreResultats::changer_options);
  connect(du_, &QDateEdit::dateChanged, this, &FenetreResultats::changer_options);
  connect(au_, &QDateEdit::dateChanged, this, &FenetreResultats::changer_options);
  connect(par_nom_, &QCheckBox::toggled, this, &FenetreResultats::changer_options);
}

QWidget* FenetreResultats::creer_page_eleves() {
  auto* page = new QWidget(this);
  auto* colonne = new QVBoxLayout(page);
  QStringList entetes;
  for (const ColonneBilan* c : colonnes_montrees()) entetes << texte(c->entete);
  auto* titre_eleves = new QLabel(QStringLiteral("&Par élève"), page);
  colonne->addWidget(titre_eleves);
  eleves_ = tableau(page, "eleves", QStringLiteral("Par élève"), entetes);
  eleves_->setSelectionMode(QAbstractItemView::SingleSelection);
  eleves_->setSortingEnabled(true);
  eleves_->horizontalHeader()->setSortIndicatorShown(true);
  // The first column, ascending, is the starting order.
  eleves_->sortByColumn(0, Qt::AscendingOrder);
  eleves_->setAccessibleDescription(QStringLiteral(
      "Un élève par ligne : son exercice en cours, puis ses chiffres de la séance. Les en-têtes "
      "trient les colonnes."));
  titre_eleves->setBuddy(eleves_);
  colonne->addWidget(eleves_, 3);
  // No splitter here: the focus ring, a child of the focused widget's
  // parent, would become one of its panes.
  auto* detail = new QWidget(page);
  auto* colonne_detail = new QVBoxLayout(detail);
  colonne_detail->setContentsMargins(0, 0, 0, 0);
  titre_detail_ = new QLabel(detail);
  titre_detail_->setObjectName(QStringLiteral("titre_detail"));
  titre_detail_->setTextFormat(Qt::PlainText);
  colonne_detail->addWidget(titre_detail_);
  auto* rangee = new QHBoxLayout;
  etapes_eleve_ = tableau(detail, "etapes_eleve", QStringLiteral("Erreurs de l'élève par étape"),
                          {QStringLiteral("Étape"), QStringLiteral("Erreurs")});
  // One fixed row per step; montrer_detail replaces the items.
  etapes_eleve_->setRowCount(static_cast<int>(nb_etapes));
  QStringList entetes_exercices;
  for (const ColonneFichier* c : colonnes_exercices()) entetes_exercices << texte(c->entete);
  exercices_ =
      tableau(detail, "exercices", QStringLiteral("Exercices de l'élève"), entetes_exercices);
  exercices_->setAccessibleDescription(
      QStringLiteral("Le plus récent d'abord. Les en-têtes trient les colonnes."));
  // Only the indicator is set here. Turning sorting on in montrer_detail sorts by it, so the
  // latest exercise comes first.
  exercices_->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
  rangee->addWidget(etapes_eleve_, 2);
  rangee->addWidget(exercices_, 3);
  colonne_detail->addLayout(rangee);
  colonne->addWidget(detail, 2);
  // A change of selection refreshes the detail below the table.
  connect(eleves_, &QTableWidget::itemSelectionChanged, this, &FenetreResultats::montrer_detail);
  return page;
}

QWidget* FenetreResultats::creer_page_classe() {
  auto* page = new QWidget(this);
  auto* rangee = new QHBoxLayout(page);
  etapes_ = tableau(page, "etapes", QStringLiteral("Erreurs de la classe par étape"),
                    {QStringLiteral("Étape"), QStringLiteral("Erreurs")});
  etapes_->setRowCount(static_cast<int>(nb_etapes));
  rangee->addWidget(etapes_, 2);
  // The chart keeps its height; on a small or scaled screen it scrolls.
  auto* defilement = new QScrollArea(page);
  defilement->setWidgetResizable(true);
  defilement->setFocusPolicy(Qt::NoFocus);  // the table beside it says the same
  graphique_ = new GraphiqueEtapes(defilement);
  defilement->setWidget(graphique_);
  rangee->addWidget(defilement, 3);
  return page;
}

void FenetreResultats::surveiller() {
  const QString dossier = chemin_vers_qt(dossier_);
  // The folder is added once; later passes find it already watched.
  if (!veilleur_->directories().contains(dossier)) veilleur_->addPath(dossier);
  // The files the last reading listed.
  const QStringList liste = veilleur_->files();
  const QSet<QString> suivis(liste.begin(), liste.end());
  QStringList nouveaux;
  for (const auto& chemin : lecteur_.fichiers()) {
    const QString f = chemin_vers_qt(chemin);
    // Only files the last reading listed that are not yet watched are added.
    if (!suivis.contains(f)) nouveaux << f;
  }
  if (!nouveaux.isEmpty()) veilleur_->addPaths(nouveaux);
}

void FenetreResultats::regler_horloge(Horloge horloge) {
  // A new clock moves both dates to its today, then recomputes everything.
  horloge_ = std::move(horloge);
  const QDate aujourd_hui = horloge_().date();
  du_->setDate(aujourd_hui);
  au_->setDate(aujourd_hui);
  changer_options();
}

void FenetreResultats::changer_options() {
  const int choix = seance_->currentIndex();
  // The date fields can be changed only for the date range.
  du_->setEnabled(choix == 1);
  au_->setEnabled(choix == 1);
  OptionsBilan options;
  options.par_nom = par_nom_->isChecked();
  // For choice 2, the session bounds stay as a default OptionsBilan has them.
  if (choix == 0) {
    options.session.du = options.session.au = date_iso(horloge_().date()).toStdString();
  } else if (choix == 1) {
    options.session.du = date_iso(du_->date()).toStdString();
    options.session.au = date_iso(au_->date()).toStdString();
  }
  options_ = options;
  montre_ = false;  // the summary made again at once
  actualiser();
}

void FenetreResultats::refaire_bilan() {
  // « Aujourd'hui » follows the calendar past midnight.
  if (seance_->currentIndex() == 0) {
    // Recomputed on every rebuild, so after midnight the summary moves to the new day.
    options_.session.du = options_.session.au = date_iso(horloge_().date()).toStdString();
  }
  bilan_ = lecteur_.bilan(options_);
}

void FenetreResultats::actualiser() {
  // Only what was appended since the last pass is read; with nothing new,
  // the summary stays as it is, but for the times of the class at work.
  const bool nouveau = lecteur_.actualiser() || !montre_;
  // The folder is missing: the figures are those of the last reading that reached it.
  const bool ancien = !lecteur_.dossier_present();
  if (nouveau) refaire_bilan();
  if (!ancien) surveiller();
  const QString heure = horloge_().time().toString(QStringLiteral("HH:mm:ss"));
  // The time of the last successful reading is kept, for the stale-figures message.
  if (!ancien) dernier_releve_ = heure;
  QString etat = QStringLiteral("%1 fichier(s), %2 exercice(s), %3 élève(s)")
                     .arg(lecteur_.nb_fichiers())
                     .arg(bilan_.nb_lignes)
                     .arg(bilan_.eleves.size());
  etat += ancien ? QStringLiteral(" ; dossier injoignable : chiffres anciens, du relevé de %1")
                       .arg(dernier_releve_.isEmpty() ? QStringLiteral("—") : dernier_releve_)
                 : QStringLiteral(" ; relu à ") + heure;
  // The last "Enregistré" note stays at the end of the status across refreshes.
  etat += enregistre_;
  if (ancien != ancien_) {
    // Said once when the figures become old, and when they are new again.
    ancien_ = ancien;
    // A screen reader hears the status only when reachability changes, either way. At other times
    // the text is replaced silently.
    ecrire_et_annoncer(etat_, etat);
  } else {
    etat_->setText(etat);
  }
  eleves_->setAccessibleDescription(
      (ancien ? QStringLiteral("Chiffres anciens : le dossier est injoignable. ") : QString()) +
      QStringLiteral("Un élève par ligne : son exercice en cours, puis ses chiffres de la séance. "
                     "Les en-têtes trient les colonnes."));
  // In-progress times change with the clock, so the student table is rebuilt even when no data is
  // new.
  const bool au_travail = std::ranges::any_of(
      bilan_.eleves, [](const BilanEleve& e) { return e.en_cours.has_value(); });
  if (nouveau || au_travail) montrer_eleves();
  // The detail, steps, chart and unread page change only with new data.
  if (!nouveau) return;
  montre_ = true;
  montrer_detail();
  montrer_etapes();
  graphique_->montrer(bilan_);
  QStringList non_lu;
  for (const LigneIllisible& i : lecteur_.illisibles()) non_lu << texte(texte_illisible(i));
  const QString texte_non_lu =
      non_lu.isEmpty() ? QStringLiteral("Tout a été lu.") : non_lu.join('\n');
  // The text is set only when it differs, so a teacher reading it does not lose their place.
  if (illisibles_->toPlainText() != texte_non_lu) illisibles_->setPlainText(texte_non_lu);
  pages_->setTabText(2, non_lu.isEmpty() ? QStringLiteral("&Non lu")
                                         : QStringLiteral("&Non lu (%1)").arg(non_lu.size()));
}

void FenetreResultats::keyPressEvent(QKeyEvent* evenement) {
  // Escape closes it, as « Fermer » does.
  if (evenement->key() == Qt::Key_Escape && evenement->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(evenement);
}

QString FenetreResultats::texte_seance() const {
  const QString format = QStringLiteral("dd/MM/yyyy");
  switch (seance_->currentIndex()) {
    case 0:
      return QStringLiteral("aujourd'hui, ") + horloge_().date().toString(format);
    case 1:
      return QStringLiteral("du %1 au %2")
          .arg(du_->date().toString(format), au_->date().toString(format));
    default:
      return QStringLiteral("toutes les séances");
  }
}

std::optional<std::pair<std::string, std::string>> FenetreResultats::selection() const {
  const QList<QTableWidgetItem*> choisis = eleves_->selectedItems();
  if (choisis.isEmpty()) return std::nullopt;
  // Column 0 of the selected row holds the name and computer roles, whatever column was clicked.
  const QTableWidgetItem* premier = eleves_->item(choisis.front()->row(), 0);
  if (premier == nullptr) return std::nullopt;
  return std::pair{premier->data(role_eleve).toString().toStdString(),
                   premier->data(role_poste).toString().toStdString()};
}

void FenetreResultats::montrer_eleves() {
  // The student selected stays selected, wherever the rows go.
  const auto choisi = selection();
  const int rangee_courante = eleves_->currentRow();
  const int colonne_courante = std::max(0, eleves_->currentColumn());
  // With signals blocked, rebuilding the rows does not fire itemSelectionChanged for each change.
  // actualiser calls montrer_detail itself after a rebuild with new data.
  const QSignalBlocker silence(eleves_);
  // With sorting on, each setItem could move rows while the table is being filled. Turning it on
  // again at the end sorts by the header's current indicator.
  eleves_->setSortingEnabled(false);
  eleves_->clearSelection();
  eleves_->setRowCount(static_cast<int>(bilan_.eleves.size()));
  const Moment ici = moment(horloge_());
  const auto colonnes = colonnes_montrees();
  QSet<QString> bloques;
  QStringList nouveaux_bloques;
  int ligne = 0;
  for (const BilanEleve& e : bilan_.eleves) {
    // Stuck is judged by etat_direct at this pass's time.
    if (e.en_cours && etat_direct(*e.en_cours, ici).bloque) {
      const QString qui = QStringLiteral("%1 (%2)").arg(texte(e.eleve), texte(e.poste));
      bloques << qui;
      if (!bloques_.contains(qui)) nouveaux_bloques << qui;
    }
    for (std::size_t rang = 0; rang < colonnes.size(); ++rang) {
      auto* item = new CelluleTriee(colonnes[rang]->montrer(e, ici));
      // Only the state cell showing the stuck text is made bold and coloured.
      if (colonnes[rang]->nom == "etat" && item->text() == texte(texte_bloque)) {
        QFont gras = font();
        gras.setBold(true);
        item->setFont(gras);
        item->setForeground(QColor(0xB2, 0x22, 0x22));
      }
      if (rang == 0) {
        // The identity is stored in the first cell, which selection and the search below read.
        item->setData(role_eleve, texte(e.eleve));
        item->setData(role_poste, texte(e.poste));
      }
      eleves_->setItem(ligne, static_cast<int>(rang), item);
    }
    // Every cell gets its spoken text first. The last-activity cell is then given its full date in
    // place of the short one.
    nommer_cellules(eleves_, ligne);
    // The short time shown (« 17/12 18:12 ») heard as a whole date.
    for (std::size_t rang = 0; rang < colonnes.size(); ++rang) {
      if (colonnes[rang]->nom != "derniere_activite" || e.derniere_activite.empty()) continue;
      eleves_->item(ligne, static_cast<int>(rang))
          ->setData(Qt::AccessibleTextRole, texte(colonnes[rang]->entete) + QStringLiteral(" : ") +
                                                date_lisible(texte(e.derniere_activite)));
    }
    ++ligne;
  }
  eleves_->setSortingEnabled(true);
  // A student newly perhaps stuck is said at once, wherever the keyboard is
  // (but not for those already so when the window opens).
  if (!nouveaux_bloques.isEmpty() && montre_) {
    // montre_ is false on the first display and after an option change, so those already stuck are
    // not announced. bloques_ still records them, so they are not announced later either.
    annoncer(this, nouveaux_bloques.join(QStringLiteral(", ")) + QStringLiteral(" : ") +
                       texte(texte_bloque));
  }
  bloques_ = bloques;
  // The same row; else (the rows merged by name, or no longer) the first of
  // that name.
  int retrouvee = -1, meme_nom = -1;
  // For example, if the chosen entry was name X on computer P2, the row with X on P2 is taken. If
  // rows are merged by name, any X row matches. If none matches, the lowest-numbered X row is
  // taken.
  for (int r = 0; choisi && r < eleves_->rowCount(); ++r) {
    const QTableWidgetItem* premier = eleves_->item(r, 0);
    if (premier->data(role_eleve).toString().toStdString() != choisi->first) continue;
    if (meme_nom < 0 || r < meme_nom) meme_nom = r;
    if (options_.par_nom || premier->data(role_poste).toString().toStdString() == choisi->second)
      retrouvee = r;
  }
  if (retrouvee < 0) retrouvee = meme_nom;
  if (retrouvee >= 0) {
    // The row is selected in the column the keyboard was in, so focus does not jump columns.
    eleves_->setCurrentCell(retrouvee, colonne_courante,
                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  } else if (rangee_courante >= 0 && choisi) {
    // Nothing of that name remains, so the current cell is cleared rather than left on another
    // student.
    eleves_->setCurrentItem(nullptr);
  }
}

void FenetreResultats::montrer_detail() {
  const auto choisi = selection();
  const BilanEleve* eleve = nullptr;
  // The same matching rule as in montrer_eleves: with rows merged by name, the computer is
  // ignored.
  for (const BilanEleve& e : bilan_.eleves) {
    if (choisi && e.eleve == choisi->first && (options_.par_nom || e.poste == choisi->second))
      eleve = &e;
  }
  // No student chosen: step labels stay, counts are blank and the exercise list is emptied.
  if (eleve == nullptr) {
    titre_detail_->setText(
        QStringLiteral("Choisissez un élève pour voir ses erreurs par étape "
                       "et ses exercices."));
    for (std::size_t rang = 0; rang < nb_etapes; ++rang) {
      etapes_eleve_->setItem(static_cast<int>(rang), 0,
                             cellule(texte(description_etape(rang).libelle)));
      etapes_eleve_->setItem(static_cast<int>(rang), 1, cellule(QString(), true));
    }
    garder_colonnes_entieres(etapes_eleve_);
    exercices_->setRowCount(0);
    return;
  }
  titre_detail_->setText(QStringLiteral("%1 (%2) : erreurs par étape et exercices de la séance")
                             .arg(texte(eleve->eleve), texte(eleve->poste)));
  titre_detail_->setAccessibleName(titre_detail_->text());
  std::optional<std::size_t> plus;
  // The first step with the strictly largest positive count. For example, counts 0, 3, 3, 1 mark
  // the second step. All zeros mark none.
  for (std::size_t rang = 0; rang < nb_etapes; ++rang) {
    if (eleve->erreurs_etapes[rang] > 0 &&
        (!plus || eleve->erreurs_etapes[rang] > eleve->erreurs_etapes[*plus]))
      plus = rang;
  }
  for (std::size_t rang = 0; rang < nb_etapes; ++rang) {
    const bool la_plus = plus == rang;
    auto* nom = cellule(
        texte(description_etape(rang).libelle) +
        (la_plus ? QStringLiteral(" (%1)").arg(texte(mention_la_plus_fautive)) : QString()));
    auto* nombre = cellule(QString::number(eleve->erreurs_etapes[rang]), true);
    QFont gras = font();
    gras.setBold(la_plus);
    nom->setFont(gras);
    nombre->setFont(gras);
    etapes_eleve_->setItem(static_cast<int>(rang), 0, nom);
    etapes_eleve_->setItem(static_cast<int>(rang), 1, nombre);
    nommer_cellules(etapes_eleve_, static_cast<int>(rang));
  }
  garder_colonnes_entieres(etapes_eleve_);
  // The student's weak step in view.
  if (plus) etapes_eleve_->scrollToItem(etapes_eleve_->item(static_cast<int>(*plus), 0));
  // The student's exercises, filtered by the same session and merging options as the summary.
  const std::vector<LigneResultat> lignes = exercices_de(lecteur_.morceaux(), *eleve, options_);
  // Filled unsorted, then sorted as the teacher last chose (the latest
  // first until then).
  exercices_->setSortingEnabled(false);
  // Sorting is off while rows are filled. Turning it on again sorts by the header's last choice.
  exercices_->setRowCount(static_cast<int>(lignes.size()));
  const auto colonnes = colonnes_exercices();
  for (std::size_t l = 0; l < lignes.size(); ++l) {
    for (std::size_t rang = 0; rang < colonnes.size(); ++rang) {
      exercices_->setItem(static_cast<int>(l), static_cast<int>(rang),
                          new CelluleTriee(colonnes[rang]->montrer(lignes[l])));
    }
    nommer_cellules(exercices_, static_cast<int>(l));
    // The first column is spoken as a full date from the line's timestamp.
    exercices_->item(static_cast<int>(l), 0)
        ->setData(Qt::AccessibleTextRole, texte(colonnes[0]->entete) + QStringLiteral(" : ") +
                                              date_lisible(texte(lignes[l].horodatage)));
  }
  exercices_->setSortingEnabled(true);
}

void FenetreResultats::montrer_etapes() {
  // Marked the same way as in the student detail, but from the class totals.
  const auto plus = bilan_.etape_la_plus_fautive();
  for (std::size_t rang = 0; rang < nb_etapes; ++rang) {
    const bool la_plus = plus && static_cast<std::size_t>(*plus) == rang;
    auto* nom = cellule(
        texte(description_etape(rang).libelle) +
        (la_plus ? QStringLiteral(" (%1)").arg(texte(mention_la_plus_fautive)) : QString()));
    auto* nombre = cellule(QString::number(bilan_.erreurs_etapes[rang]), true);
    QFont gras = font();
    gras.setBold(la_plus);
    nom->setFont(gras);
    nombre->setFont(gras);
    etapes_->setItem(static_cast<int>(rang), 0, nom);
    etapes_->setItem(static_cast<int>(rang), 1, nombre);
    nommer_cellules(etapes_, static_cast<int>(rang));
  }
  garder_colonnes_entieres(etapes_);
}

void FenetreResultats::proposer_enregistrement() {
  const QString propose =
      QDir(chemin_vers_qt(dossier_)).filePath(QStringLiteral("bilan_classe.html"));
  const auto fichier = dialogues_.choisir_fichier_a_ecrire(
      QStringLiteral("Enregistrer les résultats de la classe"), propose,
      QStringLiteral("Page HTML imprimable (*.html);;Tableur CSV, une ligne par élève (*.csv)"));
  // A cancelled dialog writes nothing.
  if (fichier) enregistrer(*fichier);
}

bool FenetreResultats::enregistrer(const QString& fichier) {
  const QString extension = QFileInfo(fichier).suffix().toLower();
  // Only .html or .htm gives the HTML page; any other suffix gives CSV.
  const bool html = extension == QStringLiteral("html") || extension == QStringLiteral("htm");
  const std::string contenu =
      html ? bilan_html(bilan_, lecteur_.lecture(), texte_du_chemin(dossier_),
                        horloge_().toString(QStringLiteral("dd/MM/yyyy HH:mm")).toStdString(),
                        texte_seance().toStdString())
           : bilan_csv(bilan_);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves any existing file as it was.
  QSaveFile sortie(fichier);
  if (sortie.open(QIODevice::WriteOnly) &&
      sortie.write(contenu.data(), static_cast<qint64>(contenu.size())) ==
          static_cast<qint64>(contenu.size()) &&
      sortie.commit()) {
    // Said where the teacher looks, and to a screen reader.
    enregistre_ = QStringLiteral(" ; Enregistré : %1").arg(QDir::toNativeSeparators(fichier));
    const QString etat = etat_->text();
    // Any earlier "Enregistré" note is cut off first, so only the latest file is named.
    const qsizetype avant = etat.indexOf(QStringLiteral(" ; Enregistré : "));
    ecrire_et_annoncer(etat_, (avant < 0 ? etat : etat.left(avant)) + enregistre_);
    return true;
  }
  // Qt's error text says why the file could not be written.
  dialogues_.message(Dialogues::Genre::erreur,
                     QStringLiteral("Le fichier %1 n'a pas pu être écrit : %2")
                         .arg(fichier, sortie.errorString()));
  return false;
}

// --- Start ---------------------------------------------------------------------------

int lancer_resultats(int argc, char** argv, std::optional<std::string> dossier, bool en_texte) {
  // Text mode, or no display: the summary is printed to standard output, and this path needs a
  // folder given on the command line.
  if (en_texte || !affichage_disponible()) {
    SortieConsole sortie(stdout), erreurs(stderr);
    if (!dossier) {
      erreurs << "--resultats --texte : donnez le dossier des résultats (pas de clé resultats "
                 "dans les réglages du dossier de travail).\n";
      return resultats_absents;
    }
    return imprimer_bilan(chemin_utf8(*dossier), sortie);
  }
  QApplication application(argc, argv);
  preparer_application(application);
  QGuiApplication::setDesktopFileName(QStringLiteral("qv-routage-ip-resultats"));
  DialoguesQt dialogues;
  if (!dossier) {
    const auto choisi =
        dialogues.choisir_dossier(QStringLiteral("Dossier des résultats de la classe"));
    // Cancelling the folder choice ends the program without error.
    if (!choisi) return 0;
    dossier = choisi->toStdString();
  }
  FenetreResultats fenetre(dialogues, chemin_utf8(*dossier));
  fenetre.show();
  // The window lives until the event loop returns.
  return application.exec();
}
