#include "fenetre_resultats.h"

#include <QApplication>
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
#include <QTableWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <iostream>
#include <string_view>

#include "platform/console.h"
#include "platform/fichiers.h"
#include "ui/annonce.h"
#include "ui/application.h"
#include "ui/dialogues.h"
#include "ui/fenetre_accessible.h"
#include "ui/texte.h"

namespace {

QString texte(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QTableWidget* tableau(QWidget* parent, const char* nom, const QString& accessible,
                      const QStringList& entetes) {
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

QTableWidgetItem* cellule(const QString& valeur, bool nombre = false) {
  auto* item = new QTableWidgetItem(valeur);
  if (nombre) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

// A date and time written as ISO 8601 ("2026-03-02T14:05:09"), read out as
// a date; any other text as it is.
QString date_lisible(const QString& valeur) {
  const QDateTime quand = QDateTime::fromString(valeur, Qt::ISODate);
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
    if (item == nullptr || entete == nullptr) continue;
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
}

void GraphiqueEtapes::montrer(const BilanClasse& bilan) {
  erreurs_ = bilan.erreurs_etapes;
  plus_fautive_ = bilan.etape_la_plus_fautive();
  setAccessibleDescription(plus_fautive_
                               ? QStringLiteral("Étape la plus fautive : %1 (%2 erreurs)")
                                     .arg(texte(description_etape(*plus_fautive_).libelle))
                                     .arg(erreurs_[static_cast<std::size_t>(*plus_fautive_)])
                               : QStringLiteral("Aucune erreur"));
  update();
}

QSize GraphiqueEtapes::sizeHint() const {
  const int ligne = fontMetrics().height() + 6;
  return {
      fontMetrics().horizontalAdvance(QStringLiteral("Routeur 1 : total de contrôle MAC")) + 320,
      static_cast<int>(nb_etapes) * ligne + 8};
}

QSize GraphiqueEtapes::minimumSizeHint() const {
  return {sizeHint().width() / 2, sizeHint().height()};
}

void GraphiqueEtapes::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics fm = fontMetrics();
  const int ligne = fm.height() + 6;
  int marge = 0;
  for (std::size_t rang = 0; rang < nb_etapes; ++rang) {
    marge = std::max(marge, fm.horizontalAdvance(texte(description_etape(rang).libelle)));
  }
  marge += 12;
  const int largeur_max =
      std::max(10, width() - marge - fm.horizontalAdvance(QStringLiteral("00000")) - 12);
  std::uint64_t maximum = 1;
  for (auto n : erreurs_) maximum = std::max(maximum, n);
  const QColor barre = palette().color(QPalette::Highlight);
  const QColor pire(0xB2, 0x22, 0x22);
  for (std::size_t rang = 0; rang < nb_etapes; ++rang) {
    const int y = 4 + static_cast<int>(rang) * ligne;
    const QRect libelle(0, y, marge - 8, ligne - 2);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(libelle, Qt::AlignRight | Qt::AlignVCenter, texte(description_etape(rang).libelle));
    const auto n = erreurs_[rang];
    const int largeur =
        static_cast<int>(static_cast<double>(n) * largeur_max / static_cast<double>(maximum));
    const bool la_plus = plus_fautive_ && static_cast<std::size_t>(*plus_fautive_) == rang;
    p.fillRect(QRect(marge, y + 2, largeur, ligne - 6), la_plus ? pire : barre);
    p.drawText(QRect(marge + largeur + 6, y, 80, ligne - 2), Qt::AlignLeft | Qt::AlignVCenter,
               QString::number(n));
  }
}

// --- The window ------------------------------------------------------------------

const QString FenetreResultats::legende = QStringLiteral("Résultats de la classe");

FenetreResultats::FenetreResultats(Dialogues& dialogues, const std::filesystem::path& dossier,
                                   QWidget* parent)
    : QWidget(parent), dialogues_(dialogues), dossier_(dossier), lecteur_(dossier) {
  (void)resultats_installe;
  setObjectName(QStringLiteral("resultats"));
  setWindowTitle(legende);
  auto* colonne = new QVBoxLayout(this);

  auto* titre = new QLabel(QStringLiteral("Dossier : ") + chemin_vers_qt(dossier_), this);
  titre->setTextFormat(Qt::PlainText);
  titre->setTextInteractionFlags(Qt::TextSelectableByMouse);
  colonne->addWidget(titre);
  etat_ = new QLabel(this);
  etat_->setObjectName(QStringLiteral("etat"));
  etat_->setTextFormat(Qt::PlainText);
  colonne->addWidget(etat_);

  auto* titre_eleves = new QLabel(QStringLiteral("&Par élève"), this);
  colonne->addWidget(titre_eleves);
  eleves_ = tableau(this, "eleves", QStringLiteral("Par élève"),
                    {QStringLiteral("Élève"), QStringLiteral("Finis"), QStringLiteral("Abandonnés"),
                     QStringLiteral("Erreurs"), QStringLiteral("Erreurs par exercice"),
                     QStringLiteral("Temps"), QStringLiteral("Dernière activité"),
                     QStringLiteral("Corrigé vu"), QStringLiteral("En entraînement")});
  titre_eleves->setBuddy(eleves_);
  colonne->addWidget(eleves_, 3);

  auto* titre_etapes = new QLabel(QStringLiteral("Erreurs par é&tape"), this);
  colonne->addWidget(titre_etapes);
  auto* rangee = new QHBoxLayout;
  etapes_ = tableau(this, "etapes", QStringLiteral("Erreurs par étape"),
                    {QStringLiteral("Étape"), QStringLiteral("Erreurs")});
  titre_etapes->setBuddy(etapes_);
  etapes_->setRowCount(static_cast<int>(nb_etapes));
  rangee->addWidget(etapes_, 2);
  // The chart keeps its height; on a small or scaled screen it scrolls.
  auto* defilement = new QScrollArea(this);
  defilement->setWidgetResizable(true);
  defilement->setFocusPolicy(Qt::NoFocus);  // the table beside it says the same
  graphique_ = new GraphiqueEtapes(defilement);
  defilement->setWidget(graphique_);
  rangee->addWidget(defilement, 3);
  colonne->addLayout(rangee, 4);

  auto* titre_illisibles = new QLabel(QStringLiteral("&Non lu"), this);
  colonne->addWidget(titre_illisibles);
  illisibles_ = new QPlainTextEdit(this);
  illisibles_->setObjectName(QStringLiteral("illisibles"));
  illisibles_->setAccessibleName(QStringLiteral("Non lu"));
  illisibles_->setReadOnly(true);
  illisibles_->setTabChangesFocus(true);
  illisibles_->setMaximumHeight(fontMetrics().height() * 5);
  titre_illisibles->setBuddy(illisibles_);
  colonne->addWidget(illisibles_, 1);

  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  enregistrer_ = new QPushButton(QStringLiteral("&Enregistrer…"), this);
  enregistrer_->setObjectName(QStringLiteral("enregistrer"));
  enregistrer_->setAccessibleDescription(
      QStringLiteral("Un fichier CSV (une ligne par élève) ou une page HTML imprimable"));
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
  connect(veilleur_, &QFileSystemWatcher::directoryChanged, regroupement_,
          qOverload<>(&QTimer::start));
  connect(veilleur_, &QFileSystemWatcher::fileChanged, regroupement_, qOverload<>(&QTimer::start));
  minuterie_ = new QTimer(this);
  minuterie_->setInterval(periode_secondes * 1000);
  connect(minuterie_, &QTimer::timeout, this, &FenetreResultats::actualiser);
  minuterie_->start();

  actualiser();
  // Roomy, but never larger than the screen.
  const QRect ecran = screen()->availableGeometry();
  resize(std::min(std::max(sizeHint().width(), 900), ecran.width()),
         std::min(std::max(sizeHint().height(), 640), ecran.height()));
}

void FenetreResultats::surveiller() {
  const QString dossier = chemin_vers_qt(dossier_);
  if (!veilleur_->directories().contains(dossier)) veilleur_->addPath(dossier);
  // The files the last reading listed.
  const QStringList liste = veilleur_->files();
  const QSet<QString> suivis(liste.begin(), liste.end());
  QStringList nouveaux;
  for (const auto& chemin : lecteur_.fichiers()) {
    const QString f = chemin_vers_qt(chemin);
    if (!suivis.contains(f)) nouveaux << f;
  }
  if (!nouveaux.isEmpty()) veilleur_->addPaths(nouveaux);
}

void FenetreResultats::actualiser() {
  // Only what was appended since the last pass is read; with nothing new,
  // the summary and its tables stay as they are.
  const bool nouveau = lecteur_.actualiser() || !montre_;
  if (nouveau) bilan_ = lecteur_.bilan();
  surveiller();
  std::error_code erreur;
  const bool present = std::filesystem::is_directory(dossier_, erreur);
  etat_->setText((present ? QStringLiteral("%1 fichier(s), %2 exercice(s), %3 élève(s)")
                                .arg(lecteur_.nb_fichiers())
                                .arg(bilan_.nb_lignes)
                                .arg(bilan_.eleves.size())
                          : QStringLiteral("Dossier introuvable pour le moment")) +
                 QStringLiteral(" ; relu à ") +
                 QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + enregistre_);
  if (!nouveau) return;
  montre_ = true;
  montrer_eleves();
  montrer_etapes();
  graphique_->montrer(bilan_);
  QStringList non_lu;
  for (const LigneIllisible& i : lecteur_.illisibles()) non_lu << texte(texte_illisible(i));
  const QString texte_non_lu =
      non_lu.isEmpty() ? QStringLiteral("Tout a été lu.") : non_lu.join('\n');
  if (illisibles_->toPlainText() != texte_non_lu) illisibles_->setPlainText(texte_non_lu);
}

void FenetreResultats::keyPressEvent(QKeyEvent* evenement) {
  // Escape closes it, as « Fermer » does.
  if (evenement->key() == Qt::Key_Escape && evenement->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(evenement);
}

void FenetreResultats::montrer_eleves() {
  eleves_->setRowCount(static_cast<int>(bilan_.eleves.size()));
  int ligne = 0;
  for (const BilanEleve& e : bilan_.eleves) {
    eleves_->setItem(ligne, 0, cellule(texte(e.eleve)));
    eleves_->setItem(ligne, 1, cellule(QString::number(e.finis), true));
    eleves_->setItem(ligne, 2, cellule(QString::number(e.abandonnes), true));
    eleves_->setItem(ligne, 3, cellule(QString::number(e.erreurs), true));
    eleves_->setItem(ligne, 4, cellule(texte(texte_decimal(e.erreurs_par_exercice())), true));
    eleves_->setItem(ligne, 5, cellule(texte(texte_duree_resultats(e.duree_secondes)), true));
    eleves_->setItem(ligne, 6, cellule(texte(e.derniere_activite)));
    eleves_->setItem(ligne, 7,
                     cellule(e.corrige_affiche ? QStringLiteral("oui") : QStringLiteral("non")));
    // Practice (explications=1) apart from evaluation: how many of the
    // student's exercises were played with the reasons shown.
    const std::uint64_t exercices = std::uint64_t{e.finis} + e.abandonnes;
    eleves_->setItem(ligne, 8,
                     cellule(e.entrainement == 0 ? QStringLiteral("non")
                             : e.entrainement == exercices
                                 ? QStringLiteral("oui")
                                 : QStringLiteral("%1 sur %2").arg(e.entrainement).arg(exercices)));
    nommer_cellules(eleves_, ligne);
    ++ligne;
  }
}

void FenetreResultats::montrer_etapes() {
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
  // The table keeps its columns whole (the chart beside it scrolls instead),
  // so that a scaled or small screen still shows every step's count.
  etapes_->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
  etapes_->setMinimumWidth(etapes_->horizontalHeader()->length() +
                           etapes_->verticalScrollBar()->sizeHint().width() +
                           2 * etapes_->frameWidth());
}

void FenetreResultats::proposer_enregistrement() {
  const QString propose =
      QDir(chemin_vers_qt(dossier_)).filePath(QStringLiteral("bilan_classe.html"));
  const auto fichier = dialogues_.choisir_fichier_a_ecrire(
      QStringLiteral("Enregistrer les résultats de la classe"), propose,
      QStringLiteral("Page HTML imprimable (*.html);;Tableur CSV, une ligne par élève (*.csv)"));
  if (fichier) enregistrer(*fichier);
}

bool FenetreResultats::enregistrer(const QString& fichier) {
  const QString extension = QFileInfo(fichier).suffix().toLower();
  const bool html = extension == QStringLiteral("html") || extension == QStringLiteral("htm");
  const std::string contenu =
      html ? bilan_html(bilan_, lecteur_.lecture(), texte_du_chemin(dossier_),
                        QDateTime::currentDateTime()
                            .toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                            .toStdString())
           : bilan_csv(bilan_);
  QSaveFile sortie(fichier);
  if (sortie.open(QIODevice::WriteOnly) &&
      sortie.write(contenu.data(), static_cast<qint64>(contenu.size())) ==
          static_cast<qint64>(contenu.size()) &&
      sortie.commit()) {
    // Said where the teacher looks, and to a screen reader.
    enregistre_ = QStringLiteral(" ; Enregistré : %1").arg(QDir::toNativeSeparators(fichier));
    const QString etat = etat_->text();
    const qsizetype avant = etat.indexOf(QStringLiteral(" ; Enregistré : "));
    ecrire_et_annoncer(etat_, (avant < 0 ? etat : etat.left(avant)) + enregistre_);
    return true;
  }
  dialogues_.message(Dialogues::Genre::erreur,
                     QStringLiteral("Le fichier %1 n'a pas pu être écrit : %2")
                         .arg(fichier, sortie.errorString()));
  return false;
}

// --- Start ---------------------------------------------------------------------------

int lancer_resultats(int argc, char** argv, std::optional<std::string> dossier, bool en_texte) {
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
    if (!choisi) return 0;
    dossier = choisi->toStdString();
  }
  FenetreResultats fenetre(dialogues, chemin_utf8(*dossier));
  fenetre.show();
  return application.exec();
}
