// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/trainingsession.h"

#include "core/session/numbertext.h"
#include "core/session/timetext.h"

#include <QCoreApplication>

#include <climits>

namespace Chirpwise {

TrainingSession EmptySession(const SessionDefaults& defaults, QTime now)
{
    const QString time = MediumTimeText(now);
    TrainingSession session;
    // Start and end both take the current time.
    session.schedule = {PlayMode::PlayFor, QStringLiteral("5"), time, time};
    session.subjectPause = defaults.subjectPause;
    session.breakTime = defaults.breakTime;
    return session;
}

double SessionLengthSeconds(const TrainingSession& session)
{
    double total = 0;
    for (const Subject& subject : session.subjects)
        total += subject.lengthSeconds();
    // One pause per subject, disabled ones included: 3 subjects with a pause of "15" add 45
    // seconds.
    total += LeadingNumber(session.subjectPause) * double(session.subjects.size());
    // The break is in minutes: "20" adds 1200 seconds.
    total += LeadingNumber(session.breakTime) * 60;
    return total;
}

qint32 SessionLengthWholeSeconds(const TrainingSession& session)
{
    // Clamped as a double first so the cast cannot overflow; the cast then cuts toward zero, 90.7
    // giving 90.
    return static_cast<qint32>(qBound<double>(INT_MIN, SessionLengthSeconds(session), INT_MAX));
}

QString SessionLengthText(double seconds)
{
    // 1272.6 seconds give 21.21 minutes.
    return QCoreApplication::translate("TrainingSession", "%1 Minute(s)")
        .arg(TwoDecimalsText(seconds / 60.0));
}

} // namespace Chirpwise
