/*
 * Builds the ordered list of places where the teacher's guide is looked for, and binds F1 in a
 * window to open the first one that exists as a file. The shipped place always comes first and is
 * worked out from the program's folder on each call. The added places follow in the order they
 * were added, with no duplicates once cleaned.
 */
#include "aide.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QUrl>
#include <QWidget>
#include <filesystem>

#include "platform/fichiers.h"
#include "platform/guide.h"
#include "ui/dialogues.h"
#include "ui/texte.h"

namespace {

// A function-local static, so the added places last for the whole process and are built on first
// use.
QStringList& emplacements_ajoutes() {
  static QStringList emplacements;
  return emplacements;
}

}  // namespace

QStringList emplacements_guide() {
  const std::filesystem::path programme =
      chemin_utf8(QCoreApplication::applicationDirPath().toStdString());
  return QStringList{QDir::cleanPath(chemin_vers_qt(guide_du_programme(programme)))} +
         emplacements_ajoutes();
}

void ajouter_emplacement_guide(const QString& chemin) {
  const QString propre = QDir::cleanPath(chemin);
  // Cleaning first makes "a/./b" and "a/b" the same place, so adding it twice keeps one entry.
  if (!emplacements_ajoutes().contains(propre)) emplacements_ajoutes() << propre;
}

void installer_aide(QWidget* fenetre, Dialogues& dialogues) {
  auto* f1 = new QShortcut(QKeySequence(QKeySequence::HelpContents), fenetre);
  f1->setObjectName(QStringLiteral("aide"));
  f1->setContext(Qt::WindowShortcut);
  // `dialogues` is captured by reference, so it must outlive `fenetre` and its shortcut.
  QObject::connect(f1, &QShortcut::activated, fenetre, [&dialogues] {
    const QStringList emplacements = emplacements_guide();
    for (const QString& chemin : emplacements) {
      if (!QFileInfo(chemin).isFile()) continue;
      // The first existing file ends the search: when no browser takes it, later places are not
      // tried.
      if (QDesktopServices::openUrl(QUrl::fromLocalFile(chemin))) return;
      dialogues.message(Dialogues::Genre::avertissement,
                        QStringLiteral("Aucun navigateur n'a ouvert le guide de l'enseignant :\n") +
                            QDir::toNativeSeparators(chemin));
      return;
    }
    // Each place as the system writes paths (C:\... on Windows).
    QStringList lieux;
    for (const QString& chemin : emplacements) lieux << QDir::toNativeSeparators(chemin);
    dialogues.message(Dialogues::Genre::avertissement,
                      QStringLiteral("Le guide de l'enseignant est introuvable. Il a été "
                                     "cherché ici :\n") +
                          lieux.join(QLatin1Char('\n')));
  });
}
