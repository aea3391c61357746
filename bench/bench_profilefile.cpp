// SPDX-License-Identifier: GPL-3.0-or-later
// Times reading and writing session-sized profile files, to show that both grow
// linearly with the number of subject sections.

#include "core/files/atomicsave.h"
#include "core/session/profilefile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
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

// Written as the session writer writes it: each section, then its keys, line by line.
QByteArray sessionOf(const std::vector<SubjectTexts>& subjects)
{
    ProfileFile::LineWriter lines;
    lines.section(u"General");
    lines.key(u"TrainingSessionName", u"Benchmark session");
    lines.key(u"PlaySetting", u"1");
    lines.key(u"PlayStart", u"09:11 PM");
    lines.key(u"PlayEnd", u"10:11 PM");
    lines.key(u"PlayFor", u"5");
    lines.key(u"SubjectPause", u"15");
    lines.key(u"BreakTime", u"20");
    lines.key(u"TotalSubjects", QString::number(subjects.size()));
    for (const SubjectTexts& subject : subjects) {
        lines.section(subject.section);
        lines.key(u"SubjectName", subject.name);
        lines.key(u"AudioFile", subject.audioFile);
        lines.key(u"ImageFile", u"/home/user/pictures/bird.jpg");
        lines.key(u"Repetitions", u"3");
        lines.key(u"Pause", u"4");
        lines.key(u"Length", u"19.5");
        lines.key(u"Enable", u"Yes");
    }
    return lines.takeBytes();
}

// Reads the file at `path` as the session reader does and gives the value of
// the key in the section.
QString readValue(const QString& path, QStringView section, QStringView key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const ProfileFile profile = ProfileFile::fromBytes(file.readAll());
    return profile.valueView(profile.findSection(section), key).toString();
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
    out << "subjects  bytes     write lines       parse             save\n";
    for (const int subjects : {8192, 16384, 32767}) {
        const QString path = dir.filePath(QStringLiteral("session%1.chw").arg(subjects));
        const std::vector<SubjectTexts> texts = subjectTexts(subjects);
        QByteArray bytes;
        const Timing build = median([&] { bytes = sessionOf(texts); });
        bool saved = true;
        const Timing write =
            median([&] { saved = saved && !SaveAtomically(path, bytes).failed(); });
        QString check;
        const Timing parse = median(
            [&] { check = readValue(path, QStringLiteral("Subject%1").arg(subjects), u"Length"); });
        if (!saved || check != QStringLiteral("19.5")) {
            out << "round trip failed for " << subjects << " subjects\n";
            return 1;
        }
        out << qSetFieldWidth(10) << Qt::left << subjects << bytes.size() << qSetFieldWidth(18)
            << shown(build) << shown(parse) << shown(write) << qSetFieldWidth(0) << "\n";
    }
    return 0;
}
