// A bare window: one label, the size of the program's main window.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel fenetre(QStringLiteral("Fenêtre nue"));
  fenetre.setWindowTitle(QStringLiteral("Fenetre nue"));
  fenetre.resize(640, 480);
  fenetre.show();
  return application.exec();
}
