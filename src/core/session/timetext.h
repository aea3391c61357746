// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <QTime>
#include <optional>

namespace Chirpwise {

// The time of day as the schedule fields and session files show it: "09:11 PM".
// Always two-digit 12-hour hour, ":", two-digit minute, a blank, then "AM" or "PM",
// whatever the user's locale says.

// Seconds are dropped, not rounded. An invalid time gives an empty text.
QString MediumTimeText(QTime time);

// Reads a text of exactly that form: hour 01-12, minute 00-59, AM or PM in any
// letter case. Anything else is not a time of day: blank positions, hour 00 or
// above 12, a 24-hour hour with PM, missing leading zeros, surrounding blanks or
// trailing characters. 12 AM is midnight's hour, 12 PM noon's.
std::optional<QTime> ParseTimeText(QStringView text);

} // namespace Chirpwise
