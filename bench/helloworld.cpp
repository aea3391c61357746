// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the window benchmarks: the least a Qt Widgets program does,
// one label in a window.

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Hello, world!"));
    label.setWindowTitle(QStringLiteral("Hello"));
    label.resize(320, 120);
    label.show();
    return QApplication::exec();
}
