// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/help/weblinks.h"

#include "core/prompts.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <memory>
#include <optional>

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
    return UrlOpener([](const QUrl& url, const UrlOpener::Done& done) {
        const QString handler = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        // Without xdg-open, Qt looks for a browser itself and knows at once.
        if (handler.isEmpty()) {
            done(QDesktopServices::openUrl(url));
            return;
        }
        // xdg-open tells by its exit status whether it found a browser; Qt starts
        // it detached and never hears. The process has no parent: the program's
        // end neither kills a browser that xdg-open still waits for, nor waits
        // for it.
        auto* process = new QProcess;
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->setStandardInputFile(QProcess::nullDevice());
        QObject::connect(process, &QProcess::finished, process,
                         [process, done](int status, QProcess::ExitStatus exit) {
                             process->deleteLater();
                             done(exit == QProcess::NormalExit && status == 0);
                         });
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, done](QProcess::ProcessError error) {
                             if (error != QProcess::FailedToStart)
                                 return;
                             process->deleteLater();
                             done(false);
                         });
        process->start(handler, {QString::fromUtf8(url.toEncoded())});
    });
}

bool OpenURL(const QString& address, Prompts& prompts, const UrlOpener& opener)
{
    const auto sayNotFound = [shown = &prompts] {
        shown->warn(
            QCoreApplication::translate("Chirpwise::WebLinks", "Could not find associated Browser"),
            QCoreApplication::translate("Chirpwise::WebLinks", "Browser Not Found"),
            Prompts::Icon::Exclamation);
    };
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || !opener) {
        sayNotFound();
        return false;
    }
    // Whether the opener has answered yet, and how: a later answer is only
    // reported, an answer before the return also returned.
    auto answer = std::make_shared<std::optional<bool>>();
    opener(url, [answer, sayNotFound](bool opened) {
        *answer = opened;
        if (!opened)
            sayNotFound();
    });
    return answer->value_or(true);
}

} // namespace Chirpwise
