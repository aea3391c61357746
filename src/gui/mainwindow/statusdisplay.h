// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QLabel;
class QProgressBar;

namespace Chirpwise {

class LabelFitter;

// The status line, the progress bar of the current pass and the session length
// display of the main window's bottom panel. A status longer than the line's
// space shows as much as fits, ending in an ellipsis; the whole text is then the
// line's tooltip and accessible description.
class StatusDisplay : public QObject
{
    Q_OBJECT

public:
    struct Widgets
    {
        QLabel* activityLabel;
        QProgressBar* passProgress;
        QLabel* sessionLengthCaption;
        QLabel* sessionLengthLabel;
    };

    explicit StatusDisplay(const Widgets& widgets, QObject* parent = nullptr);

    // Shows the text and sets the bar to the percent, clamped into the bar's range;
    // the caller's percent receives the clamped value.
    void updateStatus(const QString& text, qint16& percent);
    void showSessionLength();

Q_SIGNALS:
    // Every status shown, with the percent the bar shows.
    void updated(const QString& text, int percent);

private:
    Widgets m_widgets;
    LabelFitter* m_activity;
};

} // namespace Chirpwise
