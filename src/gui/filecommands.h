#pragma once

#include <QList>
#include <QObject>

class QAction;
class QWidget;

namespace Chirpwise {

class Clock;
class SessionDocument;
class SubjectListView;

// The Session menu's New, Open, Save and Save As on the document, and what the
// window shows while a save runs: the save commands disabled and the busy
// pointer, then the first subject selected.
class FileCommands : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        // Disabled while a save runs.
        QList<QAction*> saveCommands;
        // Takes the focus after New.
        QWidget* nameField;
        SubjectListView* subjectList;
    };

    FileCommands(const Parts& parts, SessionDocument& document, Clock& clock,
                 QObject* parent = nullptr);

    void fileNew();
    void fileOpen();
    void fileSave();
    void fileSaveAs();

Q_SIGNALS:
    // Open read a session.
    void opened();

private:
    void saveStarted();
    void saveFinished(bool saved);

    Parts m_parts;
    SessionDocument& m_document;
    Clock& m_clock;
};

} // namespace Chirpwise
