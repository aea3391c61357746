// SPDX-License-Identifier: GPL-3.0-or-later
// Times reading and writing session-sized profile files, to show that both grow
// linearly with the number of subject sections.

#include "core/session/profilefile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <vector>

using namespace Chirpwise;

namespace {

constexpr int Runs = 5;

// The texts that differ from subject to subject, made before the timing starts,
// as a session's grid holds them.
struct SubjectTexts
{
    QString section;
    QString name;
    QString audioFile;
};

std::vector<SubjectTexts> subjectTexts(int subjects)
{
    std::vector<SubjectTexts> texts;
    for (int n = 1; n <= subjects; ++n) {
        const QString number = QString::number(n);
        texts.push_back(
            {QStringLiteral("Subject") + number, QStringLiteral("Hello pretty bird ") + number,
             QStringLiteral("/home/user/sounds/hello") + number + QStringLiteral(".wav")});
    }
    return texts;
}

// Built as the session writer builds it: each section found once, then its keys.
ProfileFile sessionOf(const std::vector<SubjectTexts>& subjects)
{
    ProfileFile profile;
    const qsizetype general = profile.addSection(QStringLiteral("General"));
    profile.setValue(general, QStringLiteral("TrainingSessionName"),
                     QStringLiteral("Benchmark session"));
    profile.setValue(general, QStringLiteral("PlaySetting"), QStringLiteral("1"));
    profile.setValue(general, QStringLiteral("PlayStart"), QStringLiteral("09:11 PM"));
    profile.setValue(general, QStringLiteral("PlayEnd"), QStringLiteral("10:11 PM"));
    profile.setValue(general, QStringLiteral("PlayFor"), QStringLiteral("5"));
    profile.setValue(general, QStringLiteral("SubjectPause"), QStringLiteral("15"));
    profile.setValue(general, QStringLiteral("BreakTime"), QStringLiteral("20"));
    profile.setValue(general, QStringLiteral("TotalSubjects"), QString::number(subjects.size()));
    const QString picture = QStringLiteral("/home/user/pictures/bird.jpg");
    const QString repetitions = QStringLiteral("3");
    const QString pause = QStringLiteral("4");
    const QString length = QStringLiteral("19.5");
    const QString enable = QStringLiteral("Yes");
    for (const SubjectTexts& subject : subjects) {
        const qsizetype section = profile.addSection(subject.section);
        profile.setValue(section, QStringLiteral("SubjectName"), subject.name);
        profile.setValue(section, QStringLiteral("AudioFile"), subject.audioFile);
        profile.setValue(section, QStringLiteral("ImageFile"), picture);
        profile.setValue(section, QStringLiteral("Repetitions"), repetitions);
        profile.setValue(section, QStringLiteral("Pause"), pause);
        profile.setValue(section, QStringLiteral("Length"), length);
        profile.setValue(section, QStringLiteral("Enable"), enable);
    }
    return profile;
}

struct Timing
{
    double wallMs;
    double cpuMs;
};

// Median wall-clock and processor times of a few runs; on a shared machine the
// processor time shows the work itself.
template <typename Work> Timing median(Work work)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const std::clock_t start = std::clock();
        work();
        cpu.push_back(double(std::clock() - start) * 1000 / CLOCKS_PER_SEC);
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[Runs / 2], cpu[Runs / 2]};
}

QString shown(const Timing& timing)
{
    return QStringLiteral("%1 (%2)").arg(timing.wallMs, 0, 'f', 1).arg(timing.cpuMs, 0, 'f', 1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        out << "cannot make a temporary folder\n";
        return 1;
    }
    out << "Median of " << Runs << " runs, wall-clock ms (processor ms)\n";
    out << "subjects  bytes     setValue          parse             save\n";
    for (const int subjects : {8192, 16384, 32767}) {
        const QString path = dir.filePath(QStringLiteral("session%1.chw").arg(subjects));
        const std::vector<SubjectTexts> texts = subjectTexts(subjects);
        ProfileFile profile;
        const Timing build = median([&] { profile = sessionOf(texts); });
        bool saved = true;
        const Timing write = median([&] { saved = saved && !profile.save(path).failed(); });
        QString check;
        const Timing parse = median([&] {
            check =
                ProfileFile::load(path).value(QStringLiteral("Subject%1").arg(subjects), u"Length");
        });
        if (!saved || check != QStringLiteral("19.5")) {
            out << "round trip failed for " << subjects << " subjects\n";
            return 1;
        }
        out << qSetFieldWidth(10) << Qt::left << subjects << profile.toBytes().size()
            << qSetFieldWidth(18) << shown(build) << shown(parse) << shown(write)
            << qSetFieldWidth(0) << "\n";
    }
    return 0;
}
