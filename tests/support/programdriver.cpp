// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/programdriver.h"

namespace Chirpwise {

// Waits at most 10 seconds. A timeout, a crash or a nonzero exit code all give the same empty
// string as a run that printed nothing.
QString XDoTool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

QStringList Windows(const QProcess& process, const QString& title)
{
    // xdotool's --name takes a regular expression, so the title is anchored at both ends;
    // otherwise it would also match any longer title that contains it. --pid keeps the search to
    // this process's windows.
    const QString found =
        XDoTool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--pid"), QString::number(process.processId()),
                 QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')});
    // xdotool prints one window id per line. Splitting an empty string would give one empty entry
    // instead of no windows.
    return found.isEmpty() ? QStringList() : found.split(QLatin1Char('\n'));
}

QString OtherWindow(const QProcess& process, const QString& title, const QString& known)
{
    for (const QString& window : Windows(process, title)) {
        if (window != known)
            return window;
    }
    return {};
}

void PressIn(const QString& window, const QString& keys)
{
    // --sync waits until the focus has really moved before the keys are sent. --clearmodifiers
    // releases any held modifier keys for the keystrokes.
    XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window, QStringLiteral("key"),
             QStringLiteral("--clearmodifiers"), keys});
}

bool Running(const QProcess& process)
{
    return process.state() != QProcess::NotRunning;
}

bool EndedCleanly(const QProcess& process)
{
    return !Running(process) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

void EndAll(std::vector<std::unique_ptr<QProcess>>& processes)
{
    for (auto& process : processes) {
        if (Running(*process)) {
            // Each kill is waited for up to 5 seconds; clear() then destroys every QProcess
            // through its unique_ptr.
            process->kill();
            process->waitForFinished(5000);
        }
    }
    processes.clear();
}

QString SinkInput(const QProcess& process)
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(10000))
        return {};
    // For process id 4242 this is application.process.id = "4242", the property line pactl prints
    // in each stream's block.
    const QString owner =
        QStringLiteral("application.process.id = \"%1\"").arg(process.processId());
    // Splitting on the header gives one block per stream, and a block is returned whole with all
    // of that stream's properties.
    const QStringList streams = QString::fromUtf8(pactl.readAllStandardOutput())
                                    .split(QStringLiteral("Sink Input #"), Qt::SkipEmptyParts);
    for (const QString& stream : streams) {
        if (stream.contains(owner))
            return stream;
    }
    return {};
}

bool PlaysSound(const QProcess& process)
{
    return !SinkInput(process).isEmpty();
}

} // namespace Chirpwise
