// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/recentsessionsmenu.h"

#include "core/prompts.h"
#include "core/settings/programsettings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace Chirpwise {

RecentSessionsMenu::RecentSessionsMenu(QMenu& menu, ProgramSettings& settings, Prompts& prompts,
                                       Opener open, QObject* parent)
    : QObject(parent), m_menu(menu), m_settings(settings), m_prompts(prompts),
      m_open(std::move(open))
{
    // The menu is filled from the settings at once.
    refresh();
}

void RecentSessionsMenu::refresh()
{
    // An item may be the one being chosen: it goes once its signal is done.
    for (QAction* old : m_menu.actions()) {
        // Every item is taken off, the "(none)" placeholder included, so refresh can run any
        // number of times without leaving duplicates.
        m_menu.removeAction(old);
        old->deleteLater();
    }
    const QStringList& recent = m_settings.recentSessions;
    if (recent.isEmpty()) {
        // An empty list shows a single disabled "(none)" item, so the submenu never opens blank.
        m_menu.addAction(tr("(none)"))->setEnabled(false);
        return;
    }
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const QString path = recent.at(i);
        // The number is the item's key; an "&" in a name is shown as it is.
        QString shown = QDir::toNativeSeparators(path);
        shown.replace(QLatin1Char('&'), QLatin1String("&&"));
        // Items are numbered from 1 in list order. For example, the path a&b.ses at index 0
        // becomes "&1 a&&b.ses": it shows as "1 a&b.ses" and has 1 as its key.
        QAction* item =
            m_menu.addAction(QStringLiteral("&%1 %2").arg(QString::number(i + 1), shown));
        // The path is captured by value, so the item opens the path it showed, whatever the list
        // holds later.
        connect(item, &QAction::triggered, this, [this, path] { choose(path); });
    }
}

void RecentSessionsMenu::choose(const QString& path)
{
    // A missing file is reported, dropped from the settings and the menu is rebuilt; the opener is
    // not called.
    if (!QFileInfo::exists(path)) {
        m_prompts.warn(tr("The session file %1 no longer exists, so it was taken off the list of "
                          "recent sessions.")
                           .arg(QDir::toNativeSeparators(path)),
                       ProgramTitle(), Prompts::Icon::Exclamation);
        m_settings.forgetRecentSession(path);
        refresh();
        return;
    }
    m_open(path);
}

} // namespace Chirpwise
