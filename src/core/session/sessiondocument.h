// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/session/trainingsession.h"

#include <QObject>
#include <QString>

namespace Chirpwise {

class Clock;
class DataFolders;
class Prompts;
class SubjectListModel;
struct ProgramSettings;

// The open session: its values, its subjects (as the list model), the file it
// belongs to and whether it holds changes that file does not. It applies the
// rules of New, Open, Save and Save As, the backup of the previous version and
// the question about unsaved changes, asking the user through the prompts.
class SessionDocument : public QObject
{
    Q_OBJECT

public:
    // The session's own values, each held as its entry field shows it.
    enum class Field
    {
        Name,
        PlayFor,
        Start,
        End,
        SubjectPause,
        BreakTime,
    };

    // `settings` gives the default pause and break.
    SessionDocument(Prompts& prompts, const ProgramSettings& settings, const Clock& clock,
                    QObject* parent = nullptr);

    // The session as it stands, subjects included.
    TrainingSession session() const;
    SubjectListModel* subjects() const { return m_subjects; }
    int subjectCount() const;

    QString text(Field field) const;
    // An edit: marks the session modified when the text changes.
    void setText(Field field, const QString& text);
    // Takes the form an entry field shows a value in (a time field shows a
    // missing time as ": ") without counting it as an edit, so that the file
    // holds what the window showed.
    void adoptFieldForm(Field field, const QString& text);
    PlayMode playMode() const { return m_values.schedule.mode; }
    // An edit when the mode changes.
    void setPlayMode(PlayMode mode);

    // Empty for a session that was never saved or opened.
    QString fileName() const { return m_fileName; }
    bool isModified() const { return m_modified; }
    // The session length in whole seconds, as last worked out, and its text
    // ("21.21 Minute(s)"; "0 Minutes(s)" for a cleared session until the length
    // is next worked out).
    qint32 lengthSeconds() const { return m_lengthSeconds; }
    QString lengthText() const { return m_lengthText; }

    // Empties the session: the values of a new one, the time fields at the time
    // of day. Keeps the file name and the modified flag.
    void clear();
    // Asks whether to save a modified session. False when the user cancelled, or
    // chose to save and the save did not happen.
    bool askToSaveChanges();
    // New Session: the save question, then an empty session with no file.
    // False when cancelled.
    bool newSession();
    // Open Session: the save question, then the file the user chooses. False
    // when cancelled or the file was refused.
    bool open();
    // Opens that file without asking anything; a file that does not exist or is
    // empty opens as an empty session bound to that name. A file
    // LoadSessionFile() refuses is reported and leaves the session as it was:
    // false then.
    bool openFile(const QString& path);
    // Saves under the session's file name, asking for one when it has none or
    // `saveAs` is set; a name chosen without ".chw" gets it. The session takes
    // the new name only once its file is written. True when the file was
    // written; a failure is reported.
    bool save(bool saveAs = false);
    // True when every sound and picture the subjects name is an ordinary file.
    bool checkPaths(const DataFolders& folders) const;

Q_SIGNALS:
    // The whole session was replaced (New, Open, clear): every value may differ.
    void sessionReset();
    // One value changed.
    void textChanged(SessionDocument::Field field, const QString& text);
    void playModeChanged(PlayMode mode);
    void fileNameChanged(const QString& fileName);
    // New, Open and Save set the file name, even to the one it was: the session
    // the user worked on last.
    void fileNameSet(const QString& fileName);
    void modifiedChanged(bool modified);
    void lengthChanged(const QString& text);
    // A save has its file name and begins writing; saveFinished() follows
    // whatever the outcome.
    void saveStarted();
    void saveFinished(bool saved);

private:
    void setModified(bool modified);
    void setFileName(const QString& fileName);
    void updateLength();
    // Returns whether the text changed.
    bool storeText(Field field, const QString& text);
    void replaceSession(const TrainingSession& session);
    // Keeps the file about to be replaced as its backup; false (reported) when
    // that fails, and the save must not go on.
    bool makeBackup(const QString& fileName);
    SessionDefaults defaults() const;
    // Where the file dialogs start: the session's folder, or the documents folder.
    QString dialogFolder() const;

    Prompts& m_prompts;
    const ProgramSettings& m_settings;
    const Clock& m_clock;
    SubjectListModel* m_subjects;

    // The session's own values; its subjects are the model's.
    TrainingSession m_values;

    QString m_fileName;
    bool m_modified = false;
    qint32 m_lengthSeconds = 0;
    QString m_lengthText;
    // Set while the subjects are replaced, which is no edit of them.
    bool m_replacing = false;
};

} // namespace Chirpwise
