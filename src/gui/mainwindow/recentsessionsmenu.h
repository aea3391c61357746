// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

class QMenu;

namespace Chirpwise {

class Prompts;
struct ProgramSettings;

// The Session menu's "Recent Sessions": the session files last opened or saved,
// the newest first, as the settings keep them. Choosing one hands it to `open`,
// which opens it as Open Session does; a file that is gone is reported instead
// and leaves the list.
class RecentSessionsMenu : public QObject
{
    Q_OBJECT

public:
    using Opener = std::function<void(const QString& path)>;

    RecentSessionsMenu(QMenu& menu, ProgramSettings& settings, Prompts& prompts, Opener open,
                       QObject* parent = nullptr);

    // Shows the list as the settings hold it now.
    void refresh();

private:
    void choose(const QString& path);

    QMenu& m_menu;
    ProgramSettings& m_settings;
    Prompts& m_prompts;
    Opener m_open;
};

} // namespace Chirpwise
