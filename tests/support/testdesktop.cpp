// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/testdesktop.h"

#include <QProcess>
#include <QSignalSpy>

namespace Chirpwise {

bool RunTestDesktop(const QString& action)
{
    QProcess desktop;
    // The script's output goes straight to the test's own.
    desktop.setProcessChannelMode(QProcess::ForwardedChannels);
    // QSignalSpy::wait keeps the event loop running for up to 60 seconds, where waitForFinished
    // would block it.
    QSignalSpy finished(&desktop, &QProcess::finished);
    desktop.start(QStringLiteral(CHIRPWISE_DESKTOP_SCRIPT),
                  {action, qEnvironmentVariable("CHIRPWISE_TEST_DESKTOP")});
    return finished.wait(60000) && desktop.exitStatus() == QProcess::NormalExit &&
           desktop.exitCode() == 0;
}

std::optional<QString> Pactl(const QStringList& arguments)
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), arguments);
    // A timeout, a crash or a nonzero exit gives nullopt, which a caller can tell apart from empty
    // output.
    if (!pactl.waitForFinished(10000) || pactl.exitStatus() != QProcess::NormalExit ||
        pactl.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
}

} // namespace Chirpwise
