// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/timetext.h"

namespace Chirpwise {

namespace {

// The value of the two ASCII digits at `at`, or -1.
int twoDigits(QStringView text, qsizetype at)
{
    // The caller has checked that both positions are inside text.
    const QChar tens = text[at];
    const QChar ones = text[at + 1];
    if (tens < u'0' || tens > u'9' || ones < u'0' || ones > u'9')
        return -1;
    return (tens.unicode() - u'0') * 10 + (ones.unicode() - u'0');
}

} // namespace

QString MediumTimeText(QTime time)
{
    if (!time.isValid())
        return {};
    // Maps hours 0 and 12 to 12 and 13-23 to 1-11: 00:15 gives "12:15 AM", 13:05 gives "01:05 PM".
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

std::optional<QTime> ParseTimeText(QStringView text)
{
    // "hh:mm AM" is 8 characters with ':' at 2 and the blank at 5, so twoDigits() below stays in
    // range.
    if (text.size() != 8 || text[2] != u':' || text[5] != u' ')
        return std::nullopt;
    const int hour = twoDigits(text, 0);
    const int minute = twoDigits(text, 3);
    if (hour < 1 || hour > 12 || minute < 0 || minute > 59)
        return std::nullopt;
    const QStringView half = text.sliced(6);
    int afterNoon;
    if (half.compare(u"AM", Qt::CaseInsensitive) == 0)
        afterNoon = 0;
    else if (half.compare(u"PM", Qt::CaseInsensitive) == 0)
        afterNoon = 12;
    else
        return std::nullopt;
    // hour % 12 turns 12 into 0 before the half is added: 12 AM gives 0, 12 PM gives 12, 07 PM
    // gives 19.
    return QTime(hour % 12 + afterNoon, minute);
}

} // namespace Chirpwise
