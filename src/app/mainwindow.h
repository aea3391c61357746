#pragma once

#include "app/mainwindowui.h"
#include "app/programsettings.h"
#include "platform/platform.h"

#include <QMainWindow>

class Session;

// The main window: it owns the one open session, its fields and subject list.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(const Platform& platform, QWidget* parent = nullptr);

    const MainWindowUi& ui() const { return m_ui; }
    Session& session() { return *m_session; }
    ProgramSettings& settings() { return m_settings; }

    // Puts the window into the state of an empty session.
    void clearAllFields();

private:
    Platform m_platform;
    ProgramSettings m_settings;
    MainWindowUi m_ui;
    Session* m_session;
};
