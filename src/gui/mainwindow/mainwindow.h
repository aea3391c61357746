// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/datafolders.h"
#include "core/settings/programsettings.h"
#include "gui/help/weblinks.h"
#include "gui/mainwindow/mainwindowui.h"

#include <QMainWindow>

namespace Chirpwise {

class Clock;
class ControlLock;
class FileCommands;
class MediaDevice;
class PhotoWindow;
class PlayerControls;
class Prompts;
class SessionDocument;
class SessionPlayer;
class SettingsStore;
class SleepGuard;
class SoundDeviceChoice;
class SoundDeviceList;
class SoundOutput;
class StatusDisplay;
class SubjectDialog;
class SubjectSorter;

// The main window: it shows the one open session, its fields and subject list,
// and holds the commands that work on them.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // `settings` holds the program settings, read here and saved when the
    // window closes; `device` is the subject dialog's sound device and `output`
    // what sessions play on, both on the devices chosen among `devices`, and
    // `sleepGuard` keeps the computer awake meanwhile.
    MainWindow(Prompts& prompts, Clock& clock, SettingsStore& settings, const DataFolders& folders,
               MediaDevice& device, SoundOutput& output, const SoundDeviceList& devices,
               SleepGuard& sleepGuard, QWidget* parent = nullptr);

    SessionDocument& document() { return *m_document; }
    SessionPlayer& player() { return *m_player; }
    ProgramSettings& settings() { return m_settings; }

    bool isPlaying() const;

    // Gives the window an outer size, frame included, and centres it on its
    // screen's available space; applied again once the window manager has framed
    // the window, so that it neither grows by the frame nor leaves the centre.
    void resizeAndCentre(QSize outer);

    // Locks the window's controls while the program starts, Start and End among
    // them; the menu's Exit stays usable.
    void setStartingUp(bool startingUp);
    // Makes the first subject current, so that the subject commands act on it.
    void selectFirstSubject();
    void focusSessionName();

    // Starts a session when idle, ending the start-up sound first; otherwise ends
    // the session.
    void toggleSession();
    // The output of the start-up sound: stopped when a session starts, closed
    // when the window closes.
    void setStartupSound(SoundOutput* output) { m_startupSound = output; }

    // Asks whether the window may close: never while a session plays; otherwise
    // the save question for a changed session, or "Exit Chirpwise?". While the
    // desktop session ends, only the save question.
    bool queryClose();
    // The desktop session is ending: the session manager closes the window
    // without a user behind it, so a playing session does not stop it and no
    // "Exit Chirpwise?" is asked; unsaved changes still are.
    void setDesktopEnding() { m_desktopEnding = true; }
    // Ends the program's work without a question, as when the system or the
    // desktop ends it: stops a session that plays, lets the sound devices go,
    // deletes the temporary recordings and saves the program settings. Changes
    // to the session are not saved: nobody was asked. Done once; closing the
    // window does the same after its questions.
    void endWithoutQuestions();

public Q_SLOTS:
    // A session file named on the command line, here or to a later copy: brings
    // the window forward, above the picture window, and opens `path` the way
    // Open Session does, the save question first; while a session plays, once
    // it has ended, as the status bar says meanwhile. An empty `path` only brings
    // the window forward.
    void openSessionFile(const QString& path);

public:
    // How web pages are opened; tests give their own.
    void setUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }

protected:
    // Stores the outer size on every resize while not minimised.
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A session file dropped on the window opens as Open opens it, the save
    // question first; refused while a session plays.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Fits the window to its screen again when its own or its contents' minimum
    // changes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The side of the list's state pictures, drawn at that size in the palette's colours.
    static constexpr int StatePictureSize = 32;

    void connectCommands();
    // Shows whether a session plays: the captions of Start and End, and the
    // editing controls locked while it does.
    void showPlaying(bool playing);
    // Shows the eye that matches the "Show Images" box.
    void updateShowImagesButton();
    // Opens the program options, modal; OK saves the settings and hands the
    // chosen sound devices over.
    void showOptions();
    // A chosen sound device is not connected.
    void showSoundNotice(const QString& text);
    void showAbout();
    void connectSubjectList();
    void showSubjectMenu(const QPoint& globalPos);
    void showStatePictures();
    void fitToFrame();
    void fitToScreen();
    void centre();
    void shutDown();
    void closeStartupSound();
    void saveSettings();
    // Opens the file handed over while the session played, if any.
    void openFileAfterSession();

    Prompts& m_prompts;
    Clock& m_clock;
    SettingsStore& m_store;
    DataFolders m_folders;
    MediaDevice& m_device;
    SoundOutput& m_output;
    const SoundDeviceList& m_devices;
    ProgramSettings m_settings;
    MainWindowUi m_ui;
    ControlLock* m_lock;
    SessionDocument* m_document = nullptr;
    StatusDisplay* m_status;
    FileCommands* m_files;
    SubjectSorter* m_sorter;
    PhotoWindow* m_photo;
    SessionPlayer* m_player;
    PlayerControls* m_playerControls;
    SubjectDialog* m_subjectDialog;
    SoundDeviceChoice* m_soundChoice;
    SoundOutput* m_startupSound = nullptr;
    // The outer size asked for until the window has its frame, and the frame it
    // was applied with.
    QSize m_outerSize;
    QSize m_frameApplied;
    // A file handed over while a session played; the latest one wins.
    QString m_openAfterSession;
    bool m_shutDown = false;
    bool m_desktopEnding = false;
    UrlOpener m_urlOpener = DesktopUrlOpener();
};

} // namespace Chirpwise
