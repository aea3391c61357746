// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/help/weblinks.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;

namespace Chirpwise {

class Prompts;

// The About box: the program's name, version and purpose, a link to its web
// site, a legal note, and a button that starts a system information tool.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    // Starts a program on its own, without a shell; true when it started.
    using ProgramStarter = std::function<bool(const QString& program)>;

    explicit AboutBox(Prompts& prompts, QWidget* parent = nullptr);

    // The system information tools looked for, in order of preference.
    static QStringList DefaultSystemInfoTools();

    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }
    void setSystemInfoTools(QStringList tools) { m_tools = std::move(tools); }
    void setProgramStarter(ProgramStarter starter) { m_start = std::move(starter); }

    // Starts the first system information tool that is installed; says so when
    // there is none or it does not start.
    void startSystemInfo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Prompts& m_prompts;
    UrlOpener m_openUrl = DesktopUrlOpener();
    QStringList m_tools = DefaultSystemInfoTools();
    ProgramStarter m_start;
    QLabel* m_webSiteLink;
};

} // namespace Chirpwise
