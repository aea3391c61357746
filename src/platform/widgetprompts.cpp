// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgetprompts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace Chirpwise {

WidgetPrompts::WidgetPrompts(QWidget* parent) : m_parent(parent) {}

QString WidgetPrompts::displayText(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

int WidgetPrompts::showBox(const QString& text, const QString& title, QMessageBox::Icon icon,
                           QMessageBox::StandardButtons buttons)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(title);
    box.setText(displayText(text));
    box.setIcon(icon);
    box.setStandardButtons(buttons);
    return box.exec();
}

void WidgetPrompts::warn(const QString& text, const QString& title, Icon icon)
{
    QMessageBox::Icon shown = QMessageBox::NoIcon;
    switch (icon) {
    case Icon::None:
        break;
    case Icon::Information:
        shown = QMessageBox::Information;
        break;
    case Icon::Question:
        shown = QMessageBox::Question;
        break;
    case Icon::Exclamation:
        shown = QMessageBox::Warning;
        break;
    case Icon::Critical:
        shown = QMessageBox::Critical;
        break;
    }
    showBox(text, title, shown, QMessageBox::Ok);
}

Prompts::Answer WidgetPrompts::ask(const QString& text, const QString& title, Choices choices)
{
    QMessageBox::StandardButtons buttons;
    switch (choices) {
    case Choices::YesNo:
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    case Choices::YesNoCancel:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case Choices::OkCancel:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    }
    switch (showBox(text, title, QMessageBox::Question, buttons)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        // Closing a box without Cancel by its title bar counts as No.
        return Answer::No;
    }
}

QString WidgetPrompts::qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts.at(i);
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.contains(QLatin1Char('(')))
            filters << description;
        else
            filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

std::unique_ptr<QFileDialog> WidgetPrompts::fileDialog(const FileDialog& dialog,
                                                       QFileDialog::AcceptMode acceptMode,
                                                       QFileDialog::FileMode fileMode,
                                                       bool confirmOverwrite) const
{
    auto box = std::make_unique<QFileDialog>(m_parent, dialog.title);
    // Qt's own dialog on every desktop, so that a typed name of a missing file is
    // accepted or refused as asked; a native chooser decides that itself.
    box->setOption(QFileDialog::DontUseNativeDialog);
    // The modes come first: they decide how the name selected below is taken.
    box->setAcceptMode(acceptMode);
    box->setFileMode(fileMode);
    box->setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    if (!dialog.filter.isEmpty())
        box->setNameFilter(qtFilter(dialog.filter));
    // Without a folder the dialog starts where it was last left, or in the working
    // folder.
    if (!dialog.folder.isEmpty())
        box->setDirectory(dialog.folder);
    if (!dialog.initialName.isEmpty())
        box->selectFile(dialog.folder.isEmpty() ? dialog.initialName
                                                : QDir(dialog.folder).filePath(dialog.initialName));
    return box;
}

std::unique_ptr<QFileDialog> WidgetPrompts::openDialog(const FileDialog& dialog,
                                                       FileMustExist mustExist) const
{
    return fileDialog(
        dialog, QFileDialog::AcceptOpen,
        mustExist == FileMustExist::Yes ? QFileDialog::ExistingFile : QFileDialog::AnyFile, false);
}

std::unique_ptr<QFileDialog> WidgetPrompts::saveDialog(const FileDialog& dialog,
                                                       ConfirmOverwrite confirm) const
{
    return fileDialog(dialog, QFileDialog::AcceptSave, QFileDialog::AnyFile,
                      confirm == ConfirmOverwrite::Yes);
}

QString WidgetPrompts::chosenFile(QFileDialog& box)
{
    if (box.exec() != QDialog::Accepted)
        return QString();
    return box.selectedFiles().value(0);
}

QString WidgetPrompts::openFile(const FileDialog& dialog, FileMustExist mustExist)
{
    return chosenFile(*openDialog(dialog, mustExist));
}

QString WidgetPrompts::saveFile(const FileDialog& dialog, ConfirmOverwrite confirm)
{
    return chosenFile(*saveDialog(dialog, confirm));
}

void WidgetPrompts::showHelp(HelpTopic topic)
{
    if (m_help)
        m_help(topic);
}

void WidgetPrompts::beep()
{
    QApplication::beep();
}

} // namespace Chirpwise
