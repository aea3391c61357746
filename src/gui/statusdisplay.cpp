/*
 * Shows the activity text and the progress of the current pass. The pass percent comes from the
 * clock's seconds and the session document's length, and each shown status is also sent out by a
 * signal. The widgets, document and clock are held by pointer or reference, so they must outlive
 * the object.
 */
#include "gui/statusdisplay.h"

#include "core/clock.h"
#include "core/sessiondocument.h"

#include <QLabel>
#include <QProgressBar>
#include <cmath>

namespace Chirpwise {

StatusDisplay::StatusDisplay(const Widgets& widgets, const SessionDocument& document,
                             const Clock& clock, QObject* parent)
    : QObject(parent), m_widgets(widgets), m_document(document), m_clock(clock)
{
}

void StatusDisplay::updateStatus(const QString& text, qint16& percent)
{
    m_widgets.activityLabel->setText(text);
    // The value is clamped to the bar's range and written back: with a 0–100 bar, 130 becomes 100.
    percent = qint16(
        qBound(m_widgets.passProgress->minimum(), int(percent), m_widgets.passProgress->maximum()));
    m_widgets.passProgress->setValue(percent);
    Q_EMIT updated(text, percent);
}

int StatusDisplay::passPercent(qint32 start) const
{
    // A zero or negative length gives 0 and avoids dividing by it.
    if (m_document.lengthSeconds() <= 0)
        return 0;
    const double elapsed = m_clock.secondsClock() - start;
    // For example, start 100, clock 145 and length 90 give floor(45 / 90 * 100) = 50.
    return int(std::floor(elapsed / m_document.lengthSeconds() * 100.0));
}

void StatusDisplay::showSessionLength()
{
    m_widgets.sessionLengthCaption->setVisible(true);
    m_widgets.sessionLengthLabel->setVisible(true);
}

} // namespace Chirpwise
