// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/prompts.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace Chirpwise {

// Records every box, dialog and help request and answers from a script, so that
// tests never block on a modal window.
class FakePrompts : public Prompts
{
public:
    struct Message
    {
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
    };
    struct FileRequest
    {
        bool save;
        FileDialog dialog;
    };
    struct HelpRequest
    {
        int command;
        int context;
        friend bool operator==(const HelpRequest&, const HelpRequest&) = default;
    };

    // Answers for the next questions, in order. A box with only an OK button needs
    // no scripted answer; any other unscripted box stops the test.
    void answer(Answer answer) { m_answers << answer; }
    // Names the next file dialogs return, in order; unscripted dialogs are cancelled.
    void chooseFile(const QString& name) { m_files << name; }
    // Runs while the next box is "open", as a user acting at that moment would.
    void onNextMessage(std::function<void()> action) { m_duringMessage = std::move(action); }

    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
    QString openFileName(const FileDialog& dialog) override;
    QString saveFileName(const FileDialog& dialog) override;
    void showHelp(int command, int context) override;
    void beep() override { ++beeps; }

    QList<Message> messages;
    QList<FileRequest> fileRequests;
    QList<HelpRequest> helpRequests;
    int beeps = 0;

    QStringList messageTexts() const;

private:
    QList<Answer> m_answers;
    QStringList m_files;
    std::function<void()> m_duringMessage;
};

} // namespace Chirpwise
