// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/session/subject.h"

#include <QList>
#include <QString>
#include <QTime>

namespace Chirpwise {

// How a session decides when to play. The values are the file's PlaySetting.
enum class PlayMode
{
    // For a number of minutes from Start.
    PlayFor = 1,
    // From a start time to an end time of day.
    Between = 2,
};

// When a session plays. The values are held in the form their entry fields
// show them, which is also the form the file holds: minutes as typed digits
// (possibly empty), times as "07:30 AM".
struct Schedule
{
    PlayMode mode = PlayMode::PlayFor;
    QString playFor;
    QString start;
    QString end;

    friend bool operator==(const Schedule&, const Schedule&) = default;
};

// A training session: its name, its schedule, the silence after each subject,
// the break before the list plays again, and the subjects in play order.
struct TrainingSession
{
    QString name;
    Schedule schedule;
    // Whole seconds, as typed.
    QString subjectPause;
    // Whole minutes, as typed.
    QString breakTime;
    QList<Subject> subjects;

    friend bool operator==(const TrainingSession&, const TrainingSession&) = default;
};

// What a session takes from the program settings where it or its file says
// nothing.
struct SessionDefaults
{
    QString subjectPause = QStringLiteral("15");
    QString breakTime = QStringLiteral("20");
};

// A session with nothing in it yet: no name, "Play for" 5 minutes, both times
// set to `now`, the default pause and break, no subjects.
TrainingSession EmptySession(const SessionDefaults& defaults, QTime now);

// The seconds a pass of the session takes: every subject's length, enabled or
// not, one pause after each subject, and the break. Unreadable numbers count as 0.
double SessionLengthSeconds(const TrainingSession& session);
// The same in whole seconds, cut toward zero and held within 32 bits, as a pass's
// progress is counted.
qint32 SessionLengthWholeSeconds(const TrainingSession& session);
// A length in minutes as the window shows it: "21.21 Minute(s)".
QString SessionLengthText(double seconds);

} // namespace Chirpwise
