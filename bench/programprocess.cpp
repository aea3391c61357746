// SPDX-License-Identifier: GPL-3.0-or-later
#include "programprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QThread>

#include <algorithm>
#include <xcb/xcb.h>

namespace Chirpwise {

namespace {

QByteArray readProcFile(const QString& path)
{
    QFile file(path);
    // An unreadable file, such as one belonging to a thread that has already ended, yields an
    // empty array, which the callers below parse as 0.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first field of a thread's schedstat: nanoseconds on a processor.
qint64 threadNs(const QString& task)
{
    return readProcFile(task + QStringLiteral("/schedstat")).split(' ').value(0).toLongLong();
}

qint64 threadWakeups(const QString& task)
{
    const QByteArray status = readProcFile(task + QStringLiteral("/status"));
    // The leading newline anchors the match to the start of a line, so
    // "nonvoluntary_ctxt_switches" cannot match.
    const QByteArray key = "\nvoluntary_ctxt_switches:";
    const qsizetype at = status.indexOf(key);
    if (at < 0)
        return 0;
    const qsizetype end = status.indexOf('\n', at + key.size());
    return status.mid(at + key.size(), end - at - key.size()).trimmed().toLongLong();
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    // only_if_exists is 0, so the server creates the atom if needed. A null reply becomes
    // XCB_ATOM_NONE, and the reply is released with free.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, quint16(qstrlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return found;
}

} // namespace

QString builtProgram(const QString& name)
{
    const QDir benchFolder(QCoreApplication::applicationDirPath());
    // The main program sits one folder above the benchmark executables, and every other program
    // sits beside them.
    if (name == QLatin1String("chirpwise"))
        return benchFolder.absoluteFilePath(QStringLiteral("../chirpwise"));
    return benchFolder.absoluteFilePath(name);
}

qint64 ProcessorUse::allNs() const
{
    qint64 sum = 0;
    for (const Thread& thread : threads)
        sum += thread.ns;
    return sum;
}

qint64 ProcessorUse::allWakeups() const
{
    qint64 sum = 0;
    for (const Thread& thread : threads)
        sum += thread.wakeups;
    return sum;
}

ProcessorUse ProcessorUse::since(const ProcessorUse& before) const
{
    ProcessorUse used;
    used.pid = pid;
    // Only threads found in both snapshots are kept, so a thread that started or ended between
    // them drops out of the difference.
    for (auto thread = threads.cbegin(); thread != threads.cend(); ++thread) {
        const auto earlier = before.threads.constFind(thread.key());
        if (earlier != before.threads.cend())
            used.threads.insert(thread.key(),
                                {thread->ns - earlier->ns, thread->wakeups - earlier->wakeups});
    }
    return used;
}

ProcessorUse readProcessorUse(qint64 pid)
{
    ProcessorUse use;
    use.pid = pid;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    // Each directory under /proc/PID/task is named after a thread id, which becomes the key. If
    // the process is gone, the result has no threads and sums to 0.
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        use.threads.insert(task.toLongLong(),
                           {threadNs(tasks.filePath(task)), threadWakeups(tasks.filePath(task))});
    return use;
}

ProgramHome::ProgramHome()
{
    // These folders sit under the temporary folder, which start() passes to the program as
    // XDG_CONFIG_HOME and XDG_DATA_HOME, so a run never touches the user's own settings.
    QDir(m_folder.path()).mkpath(QStringLiteral("config/Chirpwise"));
    QDir(m_folder.path()).mkpath(QStringLiteral("data"));
}

void ProgramHome::reopenAtStartup(const QString& session)
{
    // The values are written to the INI file when settings goes out of scope, before start() can
    // run the program.
    QSettings settings(m_folder.filePath(QStringLiteral("config/Chirpwise/Chirpwise.conf")),
                       QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("General"));
    settings.setValue(QStringLiteral("LastEntry"), QStringLiteral("2026-01-01T08:00:00"));
    settings.setValue(QStringLiteral("PlaySoundAtStartup"), QStringLiteral("No"));
    settings.setValue(QStringLiteral("OpenLastSession"), QStringLiteral("Yes"));
    settings.setValue(QStringLiteral("RunLastSession"), QStringLiteral("No"));
    settings.setValue(QStringLiteral("LastSession"), session);
}

void ProgramHome::start(QProcess& process, const QString& program, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       m_folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_folder.filePath(QStringLiteral("data")));
    // The folder name without its dots gives each home its own instance value.
    environment.insert(QStringLiteral("CHIRPWISE_INSTANCE"),
                       QDir(m_folder.path()).dirName().remove(QLatin1Char('.')));
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    // Output is discarded so that the child cannot block on a full pipe.
    process.waitForStarted();
}

double waitUntilShownAndIdle(qint64 pid, const QElapsedTimer& since, int quietMs, int timeoutMs)
{
    // On Linux the main thread's task id equals the process id.
    const QString main = QStringLiteral("/proc/%1/task/%1").arg(pid);
    qint64 ranNs = -1;
    double ranAt = 0;
    // The loop polls every 0.5 ms and records when the main thread's processor time last changed.
    // After quietMs without a change it checks for a visible window.
    while (since.elapsed() < timeoutMs) {
        const qint64 ns = threadNs(main);
        const double now = double(since.nsecsElapsed()) / 1e6;
        if (ns != ranNs) {
            ranNs = ns;
            ranAt = now;
        } else if (now - ranAt >= quietMs) {
            if (!visibleWindow(pid).isEmpty())
                return ranAt;
            // With no window yet, the quiet timer restarts, so xdotool runs at most once per
            // quietMs while the thread stays idle.
            ranAt = now;
        }
        QThread::usleep(500);
    }
    // A timeout returns -1.
    return -1;
}

QString visibleWindow(qint64 pid)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                   QStringLiteral("--pid"), QString::number(pid)});
    // A non-zero exit, which also happens when no window matches, gives an empty id. Otherwise the
    // first decimal window id is returned.
    if (!xdotool.waitForFinished(10000) || xdotool.exitCode() != 0)
        return {};
    return QString::fromLatin1(xdotool.readAllStandardOutput()).split(QLatin1Char('\n')).value(0);
}

bool iconify(const QString& window)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    const xcb_window_t id = window.toUInt();
    const xcb_atom_t wmState = atom(connection, "WM_STATE");
    // IconicState, no icon window.
    const quint32 state[2] = {3, 0};
    // The window is unmapped, then WM_STATE is set to IconicState.
    xcb_unmap_window(connection, id);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, wmState, wmState, 32, 2, state);
    // The focus query is a round trip, so the queued requests reach the server before the
    // disconnect.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
    return wmState != XCB_ATOM_NONE;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace Chirpwise
