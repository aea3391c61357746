// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/prompts.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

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
        // Question for every question.
        Icon icon;
        // The buttons of a question; none for a message with only OK.
        std::optional<Choices> choices;
    };
    struct FileRequest
    {
        bool save;
        FileDialog dialog;
        // Only for open dialogs.
        FileMustExist mustExist = FileMustExist::No;
        // Only for save dialogs.
        ConfirmOverwrite confirm = ConfirmOverwrite::No;
    };

    // Answers for the next questions, in order; an unscripted question stops the
    // test.
    void answer(Answer answer) { m_answers << answer; }
    // Names the next file dialogs return, in order; unscripted dialogs are cancelled.
    void chooseFile(const QString& name) { m_files << name; }
    // Runs while the next box is "open", as a user acting at that moment would.
    void onNextMessage(std::function<void()> action) { m_duringMessage = std::move(action); }

    void warn(const QString& text, const QString& title, Icon icon) override;
    Answer ask(const QString& text, const QString& title, Choices choices) override;
    QString openFile(const FileDialog& dialog, FileMustExist mustExist) override;
    QString saveFile(const FileDialog& dialog, ConfirmOverwrite confirm) override;
    void showHelp(HelpTopic topic) override { helpRequests << topic; }
    void beep() override { ++beeps; }

    QList<Message> messages;
    QList<FileRequest> fileRequests;
    QList<HelpTopic> helpRequests;
    int beeps = 0;

    QStringList messageTexts() const;

private:
    void record(const Message& message);

    QList<Answer> m_answers;
    QStringList m_files;
    std::function<void()> m_duringMessage;
};

} // namespace Chirpwise
