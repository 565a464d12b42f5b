#include "aide.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QUrl>
#include <QWidget>

#include "ui/dialogues.h"

namespace {

constexpr char nom_guide[] = "guide-enseignant.html";

}  // namespace

QStringList emplacements_guide() {
  QStringList emplacements;
  const QDir programme(QCoreApplication::applicationDirPath());
  emplacements << QDir::cleanPath(
      programme.filePath(QStringLiteral("../share/doc/qv-routage-ip/")) + QLatin1Char('/') +
      QLatin1String(nom_guide));
#ifdef QV_GUIDE_CONSTRUIT
  emplacements << QStringLiteral(QV_GUIDE_CONSTRUIT);
#endif
  return emplacements;
}

void installer_aide(QWidget* fenetre, Dialogues& dialogues) {
  auto* f1 = new QShortcut(QKeySequence(QKeySequence::HelpContents), fenetre);
  f1->setObjectName(QStringLiteral("aide"));
  f1->setContext(Qt::WindowShortcut);
  QObject::connect(f1, &QShortcut::activated, fenetre, [&dialogues] {
    const QStringList emplacements = emplacements_guide();
    for (const QString& chemin : emplacements) {
      if (!QFileInfo(chemin).isFile()) continue;
      if (QDesktopServices::openUrl(QUrl::fromLocalFile(chemin))) return;
      dialogues.message(
          Dialogues::Genre::avertissement,
          QStringLiteral("Aucun navigateur n'a ouvert le guide de l'enseignant :\n") + chemin);
      return;
    }
    dialogues.message(Dialogues::Genre::avertissement,
                      QStringLiteral("Le guide de l'enseignant est introuvable. Il a été "
                                     "cherché ici :\n") +
                          emplacements.join(QLatin1Char('\n')));
  });
}
