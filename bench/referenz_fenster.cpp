// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the whole-process figures (bench/messen.sh): the least a
// Qt Widgets program with a menu costs on this machine. A main window of the
// title window's size with one menu, nothing else; it idles until closed.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow fenster;
  fenster.setWindowTitle(QStringLiteral("Referenzfenster"));
  QMenu* menue = fenster.menuBar()->addMenu(QStringLiteral("&Datei"));
  QObject::connect(menue->addAction(QStringLiteral("&Ende")), &QAction::triggered, &fenster,
                   &QMainWindow::close);
  // The title window's client size with its menu bar (580 x 412).
  fenster.setFixedSize(580, 412);
  fenster.show();
  return app.exec();
}
