// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fakeprompts.h"

namespace Chirpwise {

void FakePrompts::record(const Message& message)
{
    // The box is recorded before the scripted action runs, so that action already sees it in
    // messages.
    messages.append(message);
    // The hook is cleared before it is called, so it runs once, a box it raises itself does not
    // run it again, and it may set a new hook.
    if (m_duringMessage)
        std::exchange(m_duringMessage, nullptr)();
}

void FakePrompts::warn(const QString& text, const QString& title, Icon icon)
{
    record({text, title, icon, std::nullopt});
}

Prompts::Answer FakePrompts::ask(const QString& text, const QString& title, Choices choices)
{
    record({text, title, Icon::Question, choices});
    // An unscripted question aborts the test instead of inventing an answer.
    if (m_answers.isEmpty())
        qFatal("FakePrompts: no answer scripted for \"%s\"", qPrintable(text));
    return m_answers.takeFirst();
}

QString FakePrompts::openFile(const FileDialog& dialog, FileMustExist mustExist)
{
    fileRequests.append({false, dialog, mustExist, ConfirmOverwrite::No});
    // An empty name stands for a cancelled dialog.
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QString FakePrompts::saveFile(const FileDialog& dialog, ConfirmOverwrite confirm)
{
    fileRequests.append({true, dialog, FileMustExist::No, confirm});
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QStringList FakePrompts::messageTexts() const
{
    QStringList texts;
    for (const Message& message : messages)
        texts << message.text;
    return texts;
}

} // namespace Chirpwise
