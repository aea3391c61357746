// SPDX-License-Identifier: GPL-3.0-or-later
// How long the subject dialog takes to map: from the moment the subject is
// handed to it until its window has been shown and painted, for a subject with
// a small picture and one without. The first opening (which also makes the
// dialog's window) is shown apart from the median of the later ones. The goal:
// under 50 ms.
//
// Usage: bench_subjectdialog [runs, 9]. Without a display it draws off screen.

#include "bigsession.h"

#include "core/session/sessionfile.h"
#include "gui/picture/photowindow.h"
#include "gui/subject/subjectdialog.h"
#include "offscreen.h"
#include "platform/sound/pulsemediadevice.h"
#include "platform/sound/pulseserver.h"
#include "platform/systemclock.h"
#include "platform/widgetprompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace Chirpwise;

namespace {

// Ends the loop once the watched window's first paint is over.
class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget& window, QEventLoop& loop) : m_loop(loop)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, &m_loop, &QEventLoop::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& m_loop;
    bool m_painted = false;
};

// Milliseconds from handing `subject` to the dialog until it has been painted.
double mapOnce(SubjectDialog& dialog, const Subject& subject)
{
    QElapsedTimer timer;
    timer.start();
    QEventLoop loop;
    PaintWatch watch(dialog, loop);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    dialog.load(subject);
    dialog.show();
    loop.exec();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    dialog.done(SubjectDialog::Rejected);
    // Let the closing and anything it started finish before the next opening.
    QEventLoop settle;
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    DrawOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    const int runs = qMax(2, QCoreApplication::arguments().value(1, QStringLiteral("9")).toInt());
    QTemporaryDir folder;
    const QString sessionPath = writeBigSession(folder.path(), 2);
    if (sessionPath.isEmpty()) {
        std::fprintf(stderr, "could not write the session\n");
        return 1;
    }
    const TrainingSession session = ReadSessionFile(sessionPath, {});

    SystemClock clock;
    WidgetPrompts prompts;
    PulseServer soundServer;
    PulseMediaDevice device(soundServer);
    const DataFolders folders(folder.path());
    QWidget main;
    main.resize(800, 600);
    main.show();
    PhotoWindow photo(clock, folders, &main);
    SubjectDialog dialog(device, prompts, clock, folders, photo, &main);

    std::printf("subject dialog until mapped and painted (ms)\n");
    for (const auto& [name, subject] : {std::pair{"with a picture", session.subjects.at(0)},
                                        std::pair{"without a picture", session.subjects.at(1)}}) {
        QList<double> later;
        const double first = mapOnce(dialog, subject);
        for (int run = 1; run < runs; ++run)
            later << mapOnce(dialog, subject);
        std::sort(later.begin(), later.end());
        std::printf("%-18s first %6.1f, median of %lld later openings %6.1f\n", name, first,
                    later.size(), later.at(later.size() / 2));
    }
    return 0;
}
