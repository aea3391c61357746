// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/statusdisplay.h"

#include "gui/fields/labelfitter.h"

#include <QLabel>
#include <QProgressBar>

namespace Chirpwise {

// The fitter elides the activity label's text at its right end.
StatusDisplay::StatusDisplay(const Widgets& widgets, QObject* parent)
    : QObject(parent), m_widgets(widgets),
      m_activity(new LabelFitter(widgets.activityLabel, Qt::ElideRight, 2))
{
}

void StatusDisplay::updateStatus(const QString& text, qint16& percent)
{
    m_activity->setText(text);
    // Example: with the bar's range at 0 to 100, a percent of 130 becomes 100. The caller's
    // variable, the bar and the emitted signal then all hold that same value.
    percent = qint16(
        qBound(m_widgets.passProgress->minimum(), int(percent), m_widgets.passProgress->maximum()));
    m_widgets.passProgress->setValue(percent);
    Q_EMIT updated(text, percent);
}

void StatusDisplay::showSessionLength()
{
    // The caption and its value become visible together.
    m_widgets.sessionLengthCaption->setVisible(true);
    m_widgets.sessionLengthLabel->setVisible(true);
}

} // namespace Chirpwise
