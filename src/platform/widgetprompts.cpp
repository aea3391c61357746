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

Prompts::Answer WidgetPrompts::message(const QString& text, const QString& title, Icon icon,
                                       Buttons buttons)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(title);
    box.setText(displayText(text));
    switch (icon) {
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        // Closing a box without Cancel by its title bar counts as its only answer.
        return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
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

std::unique_ptr<QFileDialog> WidgetPrompts::fileDialog(const FileDialog& dialog, bool save) const
{
    auto box = std::make_unique<QFileDialog>(m_parent, dialog.title);
    // Qt's own dialog on every desktop, so that a typed name of a missing file is
    // accepted or refused as the options say; a native chooser decides that itself.
    box->setOption(QFileDialog::DontUseNativeDialog);
    box->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box->setFileMode(dialog.options & FileMustExist ? QFileDialog::ExistingFile
                                                    : QFileDialog::AnyFile);
    box->setOption(QFileDialog::DontConfirmOverwrite, !(dialog.options & OverwritePrompt));
    // Qt's dialog has no read-only check box, so HideReadOnly needs nothing. Its
    // ReadOnly option is something else (no new folders, renames or deletes).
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

QString WidgetPrompts::fileName(const FileDialog& dialog, bool save)
{
    const std::unique_ptr<QFileDialog> box = fileDialog(dialog, save);
    if (box->exec() != QDialog::Accepted)
        return QString();
    return box->selectedFiles().value(0);
}

QString WidgetPrompts::openFileName(const FileDialog& dialog)
{
    return fileName(dialog, false);
}

QString WidgetPrompts::saveFileName(const FileDialog& dialog)
{
    return fileName(dialog, true);
}

void WidgetPrompts::showHelp(int command, int context)
{
    if (m_help)
        m_help(command, context);
}

void WidgetPrompts::beep()
{
    QApplication::beep();
}

} // namespace Chirpwise
