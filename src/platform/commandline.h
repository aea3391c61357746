// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace Chirpwise {

// What the program was asked to do on its command line.
struct CommandLine
{
    enum class Action
    {
        // Show the window, opening `sessionFile` when there is one.
        Window,
        // Play `sessionFile` without a window.
        Play,
        // Print the training diary's summary from `since` on (all of it for a
        // null date) on standard output and end.
        Diary,
        // Print `text` (the help or the version) on standard output and end.
        Print,
        // Print `text` (what was wrong and the usage) on standard error and end
        // with UsageErrorStatus.
        Refuse,
    };

    static constexpr int UsageErrorStatus = 2;

    Action action = Action::Window;
    // For the window an absolute path, so that it means the same file to a copy
    // that runs in another folder; empty for none.
    QString sessionFile;
    QString text;
    QDate since{};
};

// Reads the program's arguments, the program's own name first. Needs a
// QCoreApplication, whose name and version the help and version texts give.
CommandLine ParseCommandLine(const QStringList& arguments);

} // namespace Chirpwise
