// SPDX-License-Identifier: GPL-3.0-or-later
// Times a session file's way in and out of the session's values for large
// subject lists: reading the bytes and making them, then the same with a file
// on disk, which adds the file's reading, its atomic save and the rename; and
// summing the session length.
#include "core/session/sessionfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

using namespace Chirpwise;

namespace {

TrainingSession SessionWith(int subjects)
{
    TrainingSession session;
    session.name = QStringLiteral("Morning words");
    session.schedule = {PlayMode::Between, QStringLiteral("5"), QStringLiteral("07:30 AM"),
                        QStringLiteral("09:15 AM")};
    session.subjectPause = QStringLiteral("15");
    session.breakTime = QStringLiteral("20");
    session.subjects.reserve(subjects);
    for (int i = 0; i < subjects; ++i) {
        const QString number = QString::number(i);
        session.subjects.append(
            {QStringLiteral("Subject ") + number,
             QStringLiteral("/home/bird/sounds/") + number + QStringLiteral(".wav"),
             QStringLiteral("/home/bird/pictures/") + number + QStringLiteral(".jpg"), 15, 3,
             QStringLiteral("52.50"), i % 7 != 0});
    }
    return session;
}

constexpr int Runs = 15;

// Wall-clock times of the runs of one step: the median, and the best, which
// varies least on a machine shared with other work.
struct Timing
{
    double medianMs;
    double bestMs;
};

template <typename Step> Timing Time(Step step)
{
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[Runs / 2], times[0]};
}

// "8.3 8.0 x2.02 x2.01": median and best ms, and the growth of both over the
// previous size.
QByteArray Shown(const Timing& timing, const Timing* previous)
{
    QByteArray text = QByteArray::number(timing.medianMs, 'f', 1) + " " +
                      QByteArray::number(timing.bestMs, 'f', 1);
    if (previous) {
        text += " x" + QByteArray::number(timing.medianMs / previous->medianMs, 'f', 2) + " x" +
                QByteArray::number(timing.bestMs / previous->bestMs, 'f', 2);
    }
    return text;
}

// Keeps the results alive, so that no step is optimised away.
qsizetype Sink = 0;

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const SessionDefaults defaults;
    // Other list sizes may be given on the command line, e.g. to profile one.
    QList<int> sizes = {4096, 8192, 16384, 32767};
    if (argc > 1) {
        sizes.clear();
        for (int i = 1; i < argc; ++i)
            sizes.append(std::clamp(QByteArray(argv[i]).toInt(), 1, 32767));
    }
    constexpr int Steps = 5;
    std::printf("Of %d runs, the median and the best ms, then each one's growth over the "
                "previous size\n%8s  %-24s %-24s %-24s %-24s %-24s\n",
                Runs, "subjects", "read bytes", "make bytes", "read file", "write file", "length");
    Timing previous[Steps];
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const int subjects = sizes[i];
        const TrainingSession session = SessionWith(subjects);
        const QByteArray bytes = SessionFileBytes(session);
        const QString path = folder.filePath(QStringLiteral("bench-%1.chw").arg(subjects));
        if (WriteSessionFile(path, session).failed()) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
            return 1;
        }
        const Timing times[Steps] = {
            Time([&] { Sink += ReadSessionBytes(bytes, defaults).subjects.size(); }),
            Time([&] { Sink += SessionFileBytes(session).size(); }),
            Time([&] { Sink += ReadSessionFile(path, defaults).subjects.size(); }),
            Time([&] { Sink += WriteSessionFile(path, session).failed() ? 1 : 0; }),
            Time([&] { Sink += qsizetype(SessionLengthSeconds(session)); }),
        };
        std::printf("%8d ", subjects);
        for (int k = 0; k < Steps; ++k)
            std::printf(" %-24s", Shown(times[k], i > 0 ? &previous[k] : nullptr).constData());
        std::printf("\n");
        std::copy(std::begin(times), std::end(times), std::begin(previous));
    }
    return Sink > 0 ? 0 : 1;
}
