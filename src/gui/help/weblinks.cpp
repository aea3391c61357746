// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/help/weblinks.h"

#include "core/prompts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace Chirpwise {

QString WebHost()
{
    return QStringLiteral("https://www.chirpwise.org/");
}

QString WebSiteUrl()
{
    return WebHost() + QStringLiteral("chirpwise/");
}

QString UpdatesUrl(int major, int minor, int revision)
{
    return WebSiteUrl() +
           QStringLiteral("updates.cfm?maj=%1&min=%2&rev=%3")
               .arg(QString::number(major), QString::number(minor), QString::number(revision));
}

UrlOpener DesktopUrlOpener()
{
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

bool OpenURL(const QString& address, Prompts& prompts, const UrlOpener& opener)
{
    const QUrl url(address, QUrl::StrictMode);
    if (url.isValid() && opener && opener(url))
        return true;
    prompts.warn(
        QCoreApplication::translate("Chirpwise::WebLinks", "Could not find associated Browser"),
        QCoreApplication::translate("Chirpwise::WebLinks", "Browser Not Found"),
        Prompts::Icon::Exclamation);
    return false;
}

} // namespace Chirpwise
