#include "app/mainwindow.h"
#include "app/resources.h"
#include "model/session.h"
#include "platform/qsettingsstore.h"
#include "platform/qtmediadevice.h"
#include "platform/systemclock.h"
#include "platform/widgetprompts.h"

#include <QApplication>
#include <QToolButton>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Chirpwise"));
    QApplication::setApplicationName(QStringLiteral("Chirpwise"));
    InitResources();

    SystemClock clock;
    WidgetPrompts prompts;
    QSettingsStore settings;
    QtMediaDevice device;
    MainWindow window(Platform{prompts, clock, settings, ProgramFolder(), device});
    prompts.setParent(&window);
    window.clearAllFields();
    window.session().changed = false;
    window.show();
    window.ui().showPicEyes->setEnabled(true);
    return app.exec();
}
