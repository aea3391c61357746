// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/clockdisplay.h"

#include "core/clock.h"

#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QWidget>

#include <cmath>

namespace Chirpwise {

namespace {

// True when the locale's short time shows seconds; text in quotes is literal.
bool ShowsSeconds(const QLocale& locale)
{
    // A quote toggles literal mode. An 's' counts only outside quotes, so a format such as "h:mm
    // 'secs'" does not count as showing seconds.
    bool quoted = false;
    for (const QChar c : locale.timeFormat(QLocale::ShortFormat)) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && c == u's')
            return true;
    }
    return false;
}

void SetChanged(QLabel* label, const QString& text)
{
    // A label whose text is unchanged is left alone.
    if (label->text() != text)
        label->setText(text);
}

} // namespace

ClockDisplay::ClockDisplay(QLabel* dateLabel, QLabel* timeLabel, QWidget* window, Clock& clock,
                           QObject* parent)
    : QObject(parent), m_dateLabel(dateLabel), m_timeLabel(timeLabel), m_window(window),
      m_clock(clock)
{
    // Filtering the window's events lets the display follow showing, hiding and minimising without
    // the window calling it.
    window->installEventFilter(this);
    refresh();
}

bool ClockDisplay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::WindowStateChange:
            // A state change can mean minimised or restored; windowShown() decides whether to
            // refresh or stop.
            if (windowShown())
                refresh();
            else
                stop();
            break;
        case QEvent::Hide:
            stop();
            break;
        default:
            break;
        }
    }
    // The base filter returns false, so the window still receives every event.
    return QObject::eventFilter(watched, event);
}

void ClockDisplay::refresh()
{
    const QLocale locale;
    SetChanged(m_dateLabel,
               locale.toString(m_clock.currentDateTime().date(), QLocale::ShortFormat));
    SetChanged(m_timeLabel, locale.toString(m_clock.timeOfDay(), QLocale::ShortFormat));
    // Any earlier wait is dropped before a new one is set, so no more than one wait is pending at
    // a time.
    stop();
    // Before the window is first shown the labels are filled, but nothing waits.
    if (!windowShown())
        return;
    // Waits run to the next whole second or minute. Example: secondsClock() = 75.3 gives now =
    // 75300; with a 60000 ms step, 75300 % 60000 = 15300, so the wait is 44700 ms, up to 120 s;
    // with seconds shown it is 1000 − 300 = 700 ms.
    const qint64 step = ShowsSeconds(locale) ? 1000 : 60000;
    const auto now = qint64(std::floor(m_clock.secondsClock() * 1000));
    // The wait's context object belongs to this display, so deleting it in stop() cancels the
    // callback.
    m_wait = new QObject(this);
    m_clock.singleShot(int(step - now % step), m_wait, [this] {
        // The wait that ends here goes once it has ended.
        m_wait->deleteLater();
        // Cleared before refresh(), whose stop() would otherwise delete the object whose callback
        // is running now.
        m_wait = nullptr;
        refresh();
    });
}

void ClockDisplay::stop()
{
    delete m_wait;
    m_wait = nullptr;
}

bool ClockDisplay::windowShown() const
{
    // A window that is visible but minimised counts as not shown.
    return m_window->isVisible() && !m_window->isMinimized();
}

} // namespace Chirpwise
