// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/prompts.h"

#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

namespace Chirpwise {

// Message boxes and file dialogs as real windows, parented to the main window.
class WidgetPrompts : public Prompts
{
public:
    using HelpHandler = std::function<void(int command, int context)>;

    explicit WidgetPrompts(QWidget* parent = nullptr);

    void setParent(QWidget* parent) { m_parent = parent; }
    // Help requests go to this handler; the help window is the application's.
    void setHelpHandler(HelpHandler handler) { m_help = std::move(handler); }

    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
    QString openFileName(const FileDialog& dialog) override;
    QString saveFileName(const FileDialog& dialog) override;
    void showHelp(int command, int context) override;
    void beep() override;

    // The dialog that openFileName (save false) or saveFileName (save true) shows,
    // set up from `dialog` but not yet shown.
    std::unique_ptr<QFileDialog> fileDialog(const FileDialog& dialog, bool save) const;

    // "Sound (*.wav)|*.wav" becomes "Sound (*.wav)"; a description without its own
    // pattern in parentheses gets the pattern appended.
    static QString qtFilter(const QString& filter);
    // Message texts use "\r" or "\r\n" for line breaks; Qt shows "\n".
    static QString displayText(const QString& text);

private:
    QString fileName(const FileDialog& dialog, bool save);

    QWidget* m_parent;
    HelpHandler m_help;
};

} // namespace Chirpwise
