// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/filecommands.h"

#include "core/clock.h"
#include "core/session/sessiondocument.h"
#include "gui/mainwindow/subjectlistview.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace Chirpwise {

namespace {
constexpr int BusyAfterSaveMs = 1000;
}

FileCommands::FileCommands(const Parts& parts, SessionDocument& document, Clock& clock,
                           QObject* parent)
    : QObject(parent), m_parts(parts), m_document(document), m_clock(clock)
{
    connect(&document, &SessionDocument::saveStarted, this, &FileCommands::saveStarted);
    connect(&document, &SessionDocument::saveFinished, this, &FileCommands::saveFinished);
}

void FileCommands::fileNew()
{
    if (m_document.newSession())
        m_parts.nameField->setFocus();
}

void FileCommands::fileOpen()
{
    if (m_document.open())
        Q_EMIT opened();
}

void FileCommands::openPath(const QString& path)
{
    if (m_document.askToSaveChanges() && m_document.openFile(path))
        Q_EMIT opened();
}

void FileCommands::fileSave()
{
    m_document.save(false);
}

void FileCommands::fileSaveAs()
{
    m_document.save(true);
}

void FileCommands::saveStarted()
{
    // A save during an earlier one's busy second takes that second over.
    m_saves.next();
    if (m_busy)
        return;
    m_busy = true;
    for (QAction* command : m_parts.lockedWhileSaving)
        command->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void FileCommands::saveFinished(bool saved)
{
    if (!saved) {
        showIdle(false);
        return;
    }
    // The busy pointer stays a moment, so that the user sees the save happen;
    // everything else goes on meanwhile.
    m_clock.singleShot(BusyAfterSaveMs, this, [this, save = m_saves.current()] {
        if (m_saves.isCurrent(save))
            showIdle(true);
    });
}

void FileCommands::showIdle(bool saved)
{
    if (!m_busy)
        return;
    m_busy = false;
    QApplication::restoreOverrideCursor();
    // A session started meanwhile keeps the commands locked (the window locks
    // them as a group until it ends) and the list on the subject it plays.
    for (QAction* command : m_parts.lockedWhileSaving)
        command->setEnabled(true);
    if (saved && !(m_parts.sessionPlaying && m_parts.sessionPlaying()))
        m_parts.subjectList->setCurrentRow(0);
}

} // namespace Chirpwise
