// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Chirpwise {

// The pages and panels of the program's help that requests can open.
enum class HelpTopic
{
    Contents,
    // The welcome page shown on the first run.
    Welcome,
    OptionsDialog,
    SubjectDialog,
    // The keyword search beside the page shown.
    Search,
    HelpOnHelp,
};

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
    // The buttons of a question.
    enum class Choices
    {
        YesNo,
        YesNoCancel,
        OkCancel
    };
    enum class Answer
    {
        Ok,
        Cancel,
        Yes,
        No
    };
    // Whether an open dialog accepts only the names of files that exist.
    enum class FileMustExist : bool
    {
        No,
        Yes
    };
    // Whether a save dialog asks before it returns the name of an existing file.
    enum class ConfirmOverwrite : bool
    {
        No,
        Yes
    };

    struct FileDialog
    {
        QString title;
        // "Description|pattern[|Description|pattern...]", patterns separated by ';'.
        QString filter;
        QString initialName;
        // Where the dialog starts; empty for wherever the dialog likes.
        QString folder;
    };

    virtual ~Prompts() = default;

    // Shows a message with an OK button. Line breaks in `text` may be "\r", "\n"
    // or "\r\n", here and in questions.
    virtual void warn(const QString& text, const QString& title, Icon icon) = 0;
    // Asks a question with the question icon and returns the button chosen.
    virtual Answer ask(const QString& text, const QString& title, Choices choices) = 0;
    // Return the chosen file name, or an empty string when the user cancelled.
    virtual QString openFile(const FileDialog& dialog, FileMustExist mustExist) = 0;
    virtual QString saveFile(const FileDialog& dialog, ConfirmOverwrite confirm) = 0;
    // Brings the help forward at `topic`.
    virtual void showHelp(HelpTopic topic) = 0;
    virtual void beep() = 0;
};

// The program's name, the title of every box that states none of its own.
QString ProgramTitle();

} // namespace Chirpwise
