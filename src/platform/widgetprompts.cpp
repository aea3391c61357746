// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgetprompts.h"

#include "core/settings/settingsstore.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <QTreeView>

namespace Chirpwise {

namespace {

const QString DialogStateKey = QStringLiteral("FileDialogState");
const QString DialogWidthKey = QStringLiteral("FileDialogWidth");
const QString DialogHeightKey = QStringLiteral("FileDialogHeight");

// Qt's own dialog sizes its columns for short sizes and dates; these fit the
// texts the list shows, however the locale writes them.
void FitColumnsToTheirTexts(QFileDialog& box)
{
    auto* list = box.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list)
        return;
    QHeaderView* header = list->header();
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

// Wide enough beside the places list for a long name, a size, a type and a
// date and time, and tall enough for a screenful of files; never larger than
// the screen.
QSize DefaultDialogSize(const QFileDialog& box)
{
    const QFontMetrics metrics = box.fontMetrics();
    const QSize wanted(metrics.averageCharWidth() * 130, metrics.height() * 30);
    const QScreen* screen = box.screen();
    return screen ? wanted.boundedTo(screen->availableSize()) : wanted;
}

} // namespace

WidgetPrompts::WidgetPrompts(SettingsStore* settings, QWidget* parent)
    : m_settings(settings), m_parent(parent)
{
}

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
    // The state also holds the folder the dialog was left in, so it comes before
    // the folder asked for.
    const bool restored =
        m_settings && box->restoreState(QByteArray::fromBase64(
                          m_settings->value(DialogStateKey, QString()).toLatin1()));
    FitColumnsToTheirTexts(*box);
    QSize size;
    if (m_settings) {
        size = {m_settings->value(DialogWidthKey, QString()).toInt(),
                m_settings->value(DialogHeightKey, QString()).toInt()};
    }
    box->resize(size.isEmpty() ? DefaultDialogSize(*box) : size);
    // The modes come first: they decide how the name selected below is taken.
    box->setAcceptMode(acceptMode);
    box->setFileMode(fileMode);
    box->setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    if (!dialog.filter.isEmpty())
        box->setNameFilter(qtFilter(dialog.filter));
    // Never the working folder, which the user did not choose: a typed name
    // would land there unseen.
    QString folder = dialog.folder;
    if (folder.isEmpty() && restored)
        folder = box->directory().absolutePath();
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    box->setDirectory(folder);
    if (!dialog.initialName.isEmpty())
        box->selectFile(QDir(folder).filePath(dialog.initialName));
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
    const bool accepted = box.exec() == QDialog::Accepted;
    if (m_settings) {
        m_settings->setValue(DialogStateKey, QString::fromLatin1(box.saveState().toBase64()));
        m_settings->setValue(DialogWidthKey, QString::number(box.width()));
        m_settings->setValue(DialogHeightKey, QString::number(box.height()));
    }
    return accepted ? box.selectedFiles().value(0) : QString();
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
