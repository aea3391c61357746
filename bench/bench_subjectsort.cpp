// SPDX-License-Identifier: GPL-3.0-or-later
// Times sorting the largest subject list a session can hold by each sortable
// column, up and down, in the subject list model, with a current row and a
// selection held as a view holds them.
#include "core/session/subjectlistmodel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPersistentModelIndex>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace Chirpwise;

namespace {

// Processor time of this thread, which other work on a busy machine does not inflate.
double CpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

// Names with many shared beginnings and plenty of repeated numbers, as a long
// list made by copying subjects would have.
QList<Subject> RandomSubjects(int count)
{
    QRandomGenerator random(7);
    QList<Subject> subjects;
    subjects.reserve(count);
    for (int i = 0; i < count; ++i) {
        const quint32 n = random.bounded(5000u);
        Subject subject;
        subject.name = QStringLiteral("Subject number %1").arg(n);
        subject.soundFile = QStringLiteral("/sounds/%1.wav").arg(n);
        subject.pictureFile = QStringLiteral("/pictures/%1.png").arg(n);
        subject.repetitions = qint16(random.bounded(1, 100));
        subject.pauseSeconds = qint16(random.bounded(0, 30));
        subject.length = QString::number(random.bounded(100, 6000) / 100.0, 'f', 2);
        subject.enabled = random.bounded(2) == 1;
        subjects << subject;
    }
    return subjects;
}

struct Timing
{
    double median = 0;
    double best = 0;
};

Timing Summarise(QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms.at(ms.size() / 2), ms.first()};
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    constexpr int largest = 32767;
    constexpr int runs = 9;
    const QList<Subject> subjects = RandomSubjects(largest);
    SubjectListModel model;

    const struct
    {
        const char* name;
        int column;
    } columns[] = {
        {"Enabled", SubjectListModel::EnabledColumn},
        {"Subject", SubjectListModel::NameColumn},
        {"Repetitions", SubjectListModel::RepetitionsColumn},
        {"Pause", SubjectListModel::PauseColumn},
        {"Length", SubjectListModel::LengthColumn},
    };
    std::printf("sorting %d subjects, %d runs each from the unsorted list: "
                "median / best wall-clock ms, processor ms per sort\n",
                largest, runs);
    QElapsedTimer timer;
    for (const auto& column : columns) {
        Timing timings[2];
        double cpu = 0;
        for (int descending = 0; descending < 2; ++descending) {
            QList<double> wall;
            for (int run = 0; run < runs; ++run) {
                model.setSubjects(subjects);
                // The current row and a selection of whole rows, all of them
                // kept on their subjects by the sort.
                QList<QPersistentModelIndex> held;
                for (int row = 0; row < largest; row += largest / 64) {
                    for (int c = 0; c < SubjectListModel::ColumnCount; ++c)
                        held << QPersistentModelIndex(model.index(row, c));
                }
                const double cpuStart = CpuMs();
                timer.start();
                model.sort(column.column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
                wall << double(timer.nsecsElapsed()) / 1e6;
                cpu += CpuMs() - cpuStart;
            }
            timings[descending] = Summarise(wall);
        }
        std::printf("by %-12s ascending %6.2f / %6.2f, descending %6.2f / %6.2f, "
                    "processor %6.2f\n",
                    column.name, timings[0].median, timings[0].best, timings[1].median,
                    timings[1].best, cpu / (2 * runs));
    }
    return 0;
}
