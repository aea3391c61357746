// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QLabel;
class QWidget;

namespace Chirpwise {

class Clock;

// The date and the time of day in the main window's status bar. It reads the
// clock when the text it shows can change: at the next whole minute, or second
// where the time is shown with seconds. A label is set only when its text
// changes. While the window is minimised or hidden nothing waits on the clock
// at all; when the window shows again, the date and time are shown afresh.
class ClockDisplay : public QObject
{
    Q_OBJECT

public:
    // `window` is the window the labels show in; the display follows its state.
    ClockDisplay(QLabel* dateLabel, QLabel* timeLabel, QWidget* window, Clock& clock,
                 QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the date and time and waits for their next change while the window shows.
    void refresh();
    // Forgets the wait for the next change.
    void stop();
    bool windowShown() const;

    QLabel* m_dateLabel;
    QLabel* m_timeLabel;
    QWidget* m_window;
    Clock& m_clock;
    // Holds the wait for the next change: deleting it cancels the wait.
    QObject* m_wait = nullptr;
};

} // namespace Chirpwise
