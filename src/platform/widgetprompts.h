// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/prompts.h"

#include <QFileDialog>
#include <QMessageBox>

#include <functional>
#include <memory>

class QWidget;

namespace Chirpwise {

class SettingsStore;

// Message boxes and file dialogs as real windows, parented to the main window.
// The file dialogs keep the size, columns and folder the user left them with
// in `settings`; without settings they start afresh each time.
class WidgetPrompts : public Prompts
{
public:
    using HelpHandler = std::function<void(HelpTopic topic)>;

    explicit WidgetPrompts(SettingsStore* settings = nullptr, QWidget* parent = nullptr);

    void setParent(QWidget* parent) { m_parent = parent; }
    // Help requests go to this handler; the help window is the application's.
    void setHelpHandler(HelpHandler handler) { m_help = std::move(handler); }

    void warn(const QString& text, const QString& title, Icon icon) override;
    Answer ask(const QString& text, const QString& title, Choices choices) override;
    QString openFile(const FileDialog& dialog, FileMustExist mustExist) override;
    QString saveFile(const FileDialog& dialog, ConfirmOverwrite confirm) override;
    void showHelp(HelpTopic topic) override;
    void beep() override;

    // The dialogs that openFile and saveFile show, set up from `dialog` but not
    // yet shown. A folder that is missing or not given starts them in the home
    // folder, or without a folder where the user last left a dialog.
    std::unique_ptr<QFileDialog> openDialog(const FileDialog& dialog,
                                            FileMustExist mustExist) const;
    std::unique_ptr<QFileDialog> saveDialog(const FileDialog& dialog,
                                            ConfirmOverwrite confirm) const;

    // "Sound (*.wav)|*.wav" becomes "Sound (*.wav)"; a description without its own
    // pattern in parentheses gets the pattern appended.
    static QString qtFilter(const QString& filter);
    // Message texts use "\r" or "\r\n" for line breaks; Qt shows "\n".
    static QString displayText(const QString& text);

private:
    int showBox(const QString& text, const QString& title, QMessageBox::Icon icon,
                QMessageBox::StandardButtons buttons);
    std::unique_ptr<QFileDialog> fileDialog(const FileDialog& dialog,
                                            QFileDialog::AcceptMode acceptMode,
                                            QFileDialog::FileMode fileMode,
                                            bool confirmOverwrite) const;
    QString chosenFile(QFileDialog& box);

    SettingsStore* m_settings;
    QWidget* m_parent;
    HelpHandler m_help;
};

} // namespace Chirpwise
