/*
 * Loads the settings, lays out the widgets, then builds the Session over those widgets with the
 * window as its parent; clearing also re-checks Show Images.
 */
#include "app/mainwindow.h"

#include "model/session.h"

#include <QCheckBox>

MainWindow::MainWindow(const Platform& platform, QWidget* parent)
    : QMainWindow(parent), m_platform(platform),
      m_settings(LoadProgramSettings(platform.settings, platform.folder))
{
    m_ui.setupUi(this, platform.prompts, platform.clock);
    m_session = new Session(m_ui.sessionWidgets(), m_settings, platform.clock, this);
}

void MainWindow::clearAllFields()
{
    m_session->clearAllFields();
    m_ui.showPic->setChecked(true);
}
