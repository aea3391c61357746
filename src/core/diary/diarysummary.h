// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

class QLocale;

namespace Chirpwise {

class Diary;

// The diary's days from `since` on (all of them for a null date) as plain text
// for a terminal, in the user's language and `locale`'s numbers: per day the
// minutes trained, the subjects played and the problems met; per subject its
// repetitions heard, the days it was played and when it was last.
QString DiarySummaryText(const Diary& diary, QDate since, const QLocale& locale);

} // namespace Chirpwise
