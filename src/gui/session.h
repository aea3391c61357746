#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace Chirpwise {

class Clock;
class DataGrid;
struct ProgramSettings;

// The main window's widgets that hold the open session.
struct SessionWidgets
{
    QLineEdit* sessionName = nullptr;
    QRadioButton* option1 = nullptr; // "Play for"
    QLineEdit* playFor = nullptr;
    QRadioButton* option2 = nullptr; // "Start:"
    QLineEdit* playStart = nullptr;
    QLineEdit* playEnd = nullptr;
    QLineEdit* subjectPause = nullptr;
    QLineEdit* breakTime = nullptr;
    DataGrid* grid = nullptr;
    QLabel* totalLength = nullptr;
};

// The open session: its bookkeeping values and the rules that keep them in step
// with the fields and the subject list. The session's own values live in the
// widgets; this class never holds a second copy of them.
class Session : public QObject
{
    Q_OBJECT

public:
    Session(const SessionWidgets& widgets, const ProgramSettings& settings, const Clock& clock,
            QObject* parent = nullptr);

    const SessionWidgets& widgets() const { return m_widgets; }
    const ProgramSettings& settings() const { return m_settings; }

    QString sessionFileName;
    // True while the session holds edits that are not in its file.
    bool changed = false;
    qint16 totalSubjects = 0;
    // The session length in whole seconds, as last computed.
    qint32 sessionSeconds = 0;
    // The play setting as last read from a file; 0 before any.
    qint16 loadedPlaySetting = 0;

    // Puts the fields and the list into the state of an empty session. The
    // bookkeeping values are left to the caller.
    void clearAllFields();

    // Computes the session length from the list and the pause fields, keeps it in
    // whole seconds and returns it as "21.21 Minute(s)".
    QString returnTotal();
    // The text of a length of that many seconds; also keeps it in sessionSeconds.
    QString lengthText(double totalSeconds);

    // 1 "Play for", 2 "Start:", 3 neither.
    int playSetting() const;
    // Selects the option of a play setting (anything but 2 selects "Play for") and
    // runs its handler, as a click would.
    void selectPlaySetting(int setting);

private:
    void option1Click();
    void option2Click();
    void pauseChanged();
    void markChanged() { changed = true; }

    SessionWidgets m_widgets;
    const ProgramSettings& m_settings;
    const Clock& m_clock;
    // Set while the program selects an option, which runs its handler itself.
    bool m_selecting = false;
};

} // namespace Chirpwise
