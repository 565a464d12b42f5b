#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel provisoire(QStringLiteral("QV_routage_IP"));
  provisoire.show();
  return application.exec();
}
