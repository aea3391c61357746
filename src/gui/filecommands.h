#pragma once

#include <QObject>
#include <QString>

namespace Chirpwise {

class MainWindow;

// New, Open, Save and Save As for the main window's session, with the question
// about unsaved changes, the backup of the previous version and the check that
// the session's sound and picture files exist.
class FileCommands : public QObject
{
    Q_OBJECT

public:
    explicit FileCommands(MainWindow& window);

    void fileNew();
    void fileOpen();
    void fileSave() { saveSession(false); }
    void fileSaveAs() { saveSession(true); }

    // Asks whether to save a changed session. False when the user cancelled, or
    // chose to save and the save did not happen.
    bool askToSaveChanges();
    // Saves under the session's file name, asking for one when it has none or
    // `saveAs` is set. True when the file was written.
    bool saveSession(bool saveAs);
    // True when every sound and picture the subject list names exists.
    bool checkPaths();

private:
    void makeBackup(const QString& fileName);
    void setFileName(const QString& fileName);

    MainWindow& m_window;
};

} // namespace Chirpwise
