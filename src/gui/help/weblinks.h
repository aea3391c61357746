// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <type_traits>
#include <utility>

class QUrl;

namespace Chirpwise {

class Prompts;

// The host of the program's web pages, ending in "/".
QString WebHost();
// The program's web site.
QString WebSiteUrl();
// The page that tells whether a newer version than major.minor.revision exists.
QString UpdatesUrl(int major, int minor, int revision);

// Hands an address to whatever shows web pages, and reports whether that
// succeeded: at once, or later from the event loop when the answer takes a
// program of its own.
class UrlOpener
{
public:
    using Done = std::function<void(bool opened)>;
    using Open = std::function<void(const QUrl& url, const Done& done)>;

    UrlOpener() = default;
    // An opener that tells whether it succeeded by what it returns; not
    // explicit, so that such a function passes for an opener.
    template <typename Opener,
              std::enable_if_t<std::is_invocable_r_v<bool, Opener, const QUrl&>, int> = 0>
    UrlOpener(Opener opener)
        : m_open([opener = std::move(opener)](const QUrl& url, const Done& done) {
              done(opener(url));
          })
    {
    }
    // An opener that calls `done` once it knows, maybe after it has returned.
    explicit UrlOpener(Open open) : m_open(std::move(open)) {}

    explicit operator bool() const { return bool(m_open); }
    void operator()(const QUrl& url, const Done& done) const { m_open(url, done); }

private:
    Open m_open;
};

// Opens addresses through the desktop's handler for web pages (xdg-open where
// there is one), and reports a handler that finds no browser as a failure.
UrlOpener DesktopUrlOpener();

// Opens a web page in the user's browser. When no browser takes it, says so
// through `prompts`, which must outlive an answer that comes later. Returns
// false when that is known at once.
bool OpenURL(const QString& address, Prompts& prompts,
             const UrlOpener& opener = DesktopUrlOpener());

} // namespace Chirpwise
