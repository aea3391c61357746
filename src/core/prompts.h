// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Chirpwise {

// Every message box, file dialog and help request goes through this interface,
// so that tests can script the answers and check the exact texts.
class Prompts
{
public:
    enum class Icon
    {
        None,
        Information,
        Question,
        Exclamation,
        Critical
    };
    enum class Buttons
    {
        Ok,
        OkCancel,
        YesNo,
        YesNoCancel
    };
    enum class Answer
    {
        Ok,
        Cancel,
        Yes,
        No
    };

    // File dialog options, combined into one flag word.
    enum FileOption : unsigned
    {
        OverwritePrompt = 0x2,
        HideReadOnly = 0x4,
        NoChangeDir = 0x8,
        PathMustExist = 0x800,
        FileMustExist = 0x1000,
        NoReadOnlyReturn = 0x8000,
    };

    struct FileDialog
    {
        QString title;
        // "Description|pattern[|Description|pattern...]", patterns separated by ';'.
        QString filter;
        QString initialName;
        unsigned options = 0;
        // Where the dialog starts; empty for wherever the dialog likes.
        QString folder;
    };

    // Help viewer commands.
    enum HelpCommand : int
    {
        HelpContext = 1,
        HelpQuit = 2,
        HelpContents = 3,
        HelpOnHelp = 4,
        HelpPartialKey = 0x105,
    };

    virtual ~Prompts() = default;

    // Shows a message box. Line breaks in `text` may be "\r", "\n" or "\r\n".
    virtual Answer message(const QString& text, const QString& title, Icon icon,
                           Buttons buttons) = 0;
    // Returns the chosen file name, or an empty string when the user cancelled.
    virtual QString openFileName(const FileDialog& dialog) = 0;
    virtual QString saveFileName(const FileDialog& dialog) = 0;
    virtual void showHelp(int command, int context) = 0;
    virtual void beep() = 0;
};

// The program's name, the title of every box that states none of its own.
QString ProgramTitle();

} // namespace Chirpwise
