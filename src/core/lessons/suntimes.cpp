// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lessons/suntimes.h"

#include <libnova/precession.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <cmath>

namespace Chirpwise {

namespace {

constexpr double UnixEpochJulianDay = 2440587.5;
constexpr double MsPerDay = 86400000.0;
// The sun's upper rim on the horizon, with the usual refraction.
constexpr double StandardAltitude = -0.8333;
// The step of the numeric slope of the sun's altitude: one minute.
constexpr double SlopeStep = 60.0 / 86400.0;
// A refinement that moves the event further than this has gone astray, as it
// can near a polar day, and is not used.
constexpr double LargestRefinement = 10.0 * 60.0 / 86400.0;

double JulianDay(const QDateTime& at)
{
    return UnixEpochJulianDay + double(at.toMSecsSinceEpoch()) / MsPerDay;
}

QDateTime LocalTime(double julianDay)
{
    return QDateTime::fromMSecsSinceEpoch(std::llround((julianDay - UnixEpochJulianDay) * MsPerDay),
                                          Qt::LocalTime);
}

// The sun's altitude above the standard altitude. libnova gives the sun's
// place in the frame of the year 2000; it is brought to the date, since the
// sidereal time is of the date, which otherwise puts the events about one and
// a half minutes early in the 2020s.
double AltitudeAboveHorizon(double julianDay, ln_lnlat_posn& observer)
{
    ln_equ_posn mean{};
    ln_equ_posn ofDate{};
    ln_hrz_posn horizontal{};
    ln_get_solar_equ_coords(julianDay, &mean);
    ln_get_equ_prec(&mean, julianDay, &ofDate);
    ln_get_hrz_from_equ(&ofDate, &observer, julianDay, &horizontal);
    return horizontal.alt - StandardAltitude;
}

// Two Newton steps on the sun's altitude from libnova's estimate of an event,
// which is within two minutes: the slope hardly changes over them, so it is
// worked out once.
double Refine(double estimate, ln_lnlat_posn& observer)
{
    const double first = AltitudeAboveHorizon(estimate, observer);
    const double slope = AltitudeAboveHorizon(estimate + SlopeStep, observer) - first;
    if (slope == 0)
        return estimate;
    double at = estimate - first * SlopeStep / slope;
    at -= AltitudeAboveHorizon(at, observer) * SlopeStep / slope;
    return std::fabs(at - estimate) <= LargestRefinement ? at : estimate;
}

std::optional<QDateTime> SunEventOn(QDate date, const Place& place, bool rising)
{
    ln_lnlat_posn observer{place.longitude, place.latitude};
    const double midnight = JulianDay(date.startOfDay());
    // libnova answers for the day of universal time its Julian day falls in,
    // which need not be the local date: the days on either side are tried too.
    for (const double shift : {0.0, -1.0, 1.0}) {
        ln_rst_time times{};
        if (ln_get_solar_rst_horizon(midnight + shift, &observer, StandardAltitude, &times) != 0)
            return std::nullopt;
        const QDateTime event = LocalTime(Refine(rising ? times.rise : times.set, observer));
        if (event.date() == date)
            return event;
    }
    return std::nullopt;
}

} // namespace

std::optional<QDateTime> SunriseOn(QDate date, const Place& place)
{
    return SunEventOn(date, place, true);
}

std::optional<QDateTime> SunsetOn(QDate date, const Place& place)
{
    return SunEventOn(date, place, false);
}

} // namespace Chirpwise
