// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace Chirpwise {

// Running a built program on the test display as a user would, and reading from
// /proc what it costs: the benchmarks that compare the real program with a Qt
// hello-world window.

// A program built beside the benchmarks: "chirpwise" or a benchmark's helper.
QString builtProgram(const QString& name);

// The processor time and the voluntary context switches (wake-ups after a
// wait) of a process so far, of its main thread and of all its threads.
struct ProcessorUse
{
    struct Thread
    {
        qint64 ns = 0;
        qint64 wakeups = 0;
    };
    // By thread id; the main thread's is the process id.
    QHash<qint64, Thread> threads;
    qint64 pid = 0;

    qint64 mainNs() const { return threads.value(pid).ns; }
    qint64 allNs() const;
    // What the threads alive at both readings used between `before` and this one.
    ProcessorUse since(const ProcessorUse& before) const;
    qint64 mainWakeups() const { return threads.value(pid).wakeups; }
    qint64 allWakeups() const;
};
ProcessorUse readProcessorUse(qint64 pid);

// A home of its own for one run of the program: its settings, its data and its
// single-instance name, so that it neither meets the user's nor another run's.
class ProgramHome
{
public:
    ProgramHome();

    bool isValid() const { return m_folder.isValid(); }
    // Settings that reopen `session` at start-up without playing it, with no
    // start-up sound and no first-run help.
    void reopenAtStartup(const QString& session);
    // Starts `program` in this home with its output thrown away.
    void start(QProcess& process, const QString& program, const QStringList& arguments = {});

private:
    QTemporaryDir m_folder;
};

// Polls the process until its main thread has used no processor time for
// `quietMs` while it has a visible window, and returns the moment it last ran
// before that (ms since `since`), or -1 when that takes longer than `timeoutMs`.
double waitUntilShownAndIdle(qint64 pid, const QElapsedTimer& since, int quietMs = 250,
                             int timeoutMs = 30000);

// A visible window of the process (xdotool's id), or nothing.
QString visibleWindow(qint64 pid);

// Minimises the window the way a window manager does (there is none on the test
// display): unmaps it and marks it iconic in WM_STATE, which tells the program.
bool iconify(const QString& window);

double median(QList<double> values);

} // namespace Chirpwise
