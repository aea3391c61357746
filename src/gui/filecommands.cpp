/*
 * Passes the Session menu's commands to the SessionDocument and acts only on what it reports: New
 * and Open touch the window only when the document reports success, and each save is framed by the
 * document's saveStarted and saveFinished signals. Between those signals the save commands are
 * disabled and the busy pointer shows.
 */
#include "gui/filecommands.h"

#include "core/clock.h"
#include "core/sessiondocument.h"
#include "gui/subjectlistview.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace Chirpwise {

FileCommands::FileCommands(const Parts& parts, SessionDocument& document, Clock& clock,
                           QObject* parent)
    : QObject(parent), m_parts(parts), m_document(document), m_clock(clock)
{
    connect(&document, &SessionDocument::saveStarted, this, &FileCommands::saveStarted);
    connect(&document, &SessionDocument::saveFinished, this, &FileCommands::saveFinished);
}

void FileCommands::fileNew()
{
    // The name field gets the focus only when newSession() reports success.
    if (m_document.newSession())
        m_parts.nameField->setFocus();
}

void FileCommands::fileOpen()
{
    if (m_document.open())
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
    for (QAction* command : m_parts.saveCommands)
        command->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void FileCommands::saveFinished(bool saved)
{
    if (saved) {
        // The busy pointer stays a moment, so that the user sees the save happen.
        WaitSeconds(m_clock, 1);
        m_parts.subjectList->setCurrentRow(0);
    }
    // This runs whether or not the save succeeded, so each override cursor set in saveStarted is
    // removed exactly once.
    QApplication::restoreOverrideCursor();
    for (QAction* command : m_parts.saveCommands)
        command->setEnabled(true);
}

} // namespace Chirpwise
