// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/generation.h"

#include <QList>
#include <QObject>
#include <functional>

class QAction;
class QWidget;

namespace Chirpwise {

class Clock;
class SessionDocument;
class SubjectListView;

// The Session menu's New, Open, Save and Save As on the document, and what the
// window shows while a save runs: the save commands disabled and the busy
// pointer for a second after a save, then the first subject selected.
class FileCommands : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        // Disabled while a save runs.
        QList<QAction*> lockedWhileSaving;
        // Takes the focus after New.
        QWidget* nameField;
        SubjectListView* subjectList;
        // True while a session plays.
        std::function<bool()> sessionPlaying;
    };

    FileCommands(const Parts& parts, SessionDocument& document, Clock& clock,
                 QObject* parent = nullptr);

    void fileNew();
    void fileOpen();
    void fileSave();
    void fileSaveAs();
    // Opens `path` as Open does once the file is chosen: the save question
    // first.
    void openPath(const QString& path);

Q_SIGNALS:
    // Open or openPath() read a session.
    void opened();

private:
    void saveStarted();
    void saveFinished(bool saved);
    // Ends what the window shows while a save runs; after a save that succeeded
    // the first subject becomes current.
    void showIdle(bool saved);

    Parts m_parts;
    SessionDocument& m_document;
    Clock& m_clock;
    bool m_busy = false;
    // Only the latest save's busy second ends the busy display.
    Generation m_saves;
};

} // namespace Chirpwise
