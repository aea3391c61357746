// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <optional>

namespace Chirpwise {

// Where the sun is watched from: degrees north (negative south) and east
// (negative west).
struct Place
{
    double latitude = 0;
    double longitude = 0;
    // False until the owner has set the place; lessons at sunrise or sunset
    // need it.
    bool isSet = false;

    friend bool operator==(const Place&, const Place&) = default;
};

// The moments the sun's upper rim crosses the horizon, refraction included
// (the standard altitude of -0.8333°), on `date` in the local time zone. No
// value on a day the sun does not rise (polar night) or does not set (polar
// day): lessons measured from it do not play that day.
std::optional<QDateTime> SunriseOn(QDate date, const Place& place);
std::optional<QDateTime> SunsetOn(QDate date, const Place& place);

} // namespace Chirpwise
