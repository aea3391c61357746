#pragma once

#include <QObject>

class QLabel;
class QProgressBar;

namespace Chirpwise {

class Clock;
class SessionDocument;

// The status line, the progress bar of the current pass and the session length
// display of the main window's bottom panel.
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

    StatusDisplay(const Widgets& widgets, const SessionDocument& document, const Clock& clock,
                  QObject* parent = nullptr);

    // Shows the text and sets the bar to the percent, clamped into the bar's range;
    // the caller's percent receives the clamped value.
    void updateStatus(const QString& text, qint16& percent);
    // Whole percent of the session length gone by since `start` (seconds clock).
    int passPercent(qint32 start) const;
    void showSessionLength();

Q_SIGNALS:
    // Every status shown, with the percent the bar shows.
    void updated(const QString& text, int percent);

private:
    Widgets m_widgets;
    const SessionDocument& m_document;
    const Clock& m_clock;
};

} // namespace Chirpwise
