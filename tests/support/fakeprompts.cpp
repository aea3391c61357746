// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fakeprompts.h"

namespace Chirpwise {

Prompts::Answer FakePrompts::message(const QString& text, const QString& title, Icon icon,
                                     Buttons buttons)
{
    messages.append({text, title, icon, buttons});
    if (m_duringMessage)
        std::exchange(m_duringMessage, nullptr)();
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    if (buttons != Buttons::Ok)
        qFatal("FakePrompts: no answer scripted for \"%s\"", qPrintable(text));
    return Answer::Ok;
}

QString FakePrompts::openFileName(const FileDialog& dialog)
{
    fileRequests.append({false, dialog});
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QString FakePrompts::saveFileName(const FileDialog& dialog)
{
    fileRequests.append({true, dialog});
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

void FakePrompts::showHelp(int command, int context)
{
    helpRequests.append({command, context});
}

QStringList FakePrompts::messageTexts() const
{
    QStringList texts;
    for (const Message& message : messages)
        texts << message.text;
    return texts;
}

} // namespace Chirpwise
