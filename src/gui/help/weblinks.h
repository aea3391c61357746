// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QUrl;

namespace Chirpwise {

class Prompts;

// The host of the program's web pages, ending in "/".
QString WebHost();
// The program's web site.
QString WebSiteUrl();
// The page that tells whether a newer version than major.minor.revision exists.
QString UpdatesUrl(int major, int minor, int revision);

// Hands an address to whatever shows web pages; true when that succeeded.
using UrlOpener = std::function<bool(const QUrl&)>;
// Opens addresses through the desktop's handler for web pages.
UrlOpener DesktopUrlOpener();

// Opens a web page in the user's browser. When no browser takes it, says so and
// returns false.
bool OpenURL(const QString& address, Prompts& prompts,
             const UrlOpener& opener = DesktopUrlOpener());

} // namespace Chirpwise
