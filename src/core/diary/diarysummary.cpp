// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/diary/diarysummary.h"

#include "core/diary/diary.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>
#include <algorithm>

namespace Chirpwise {

namespace {

// Lays out rows of cells in columns, numbers to the right.
QString Table(const QList<QStringList>& rows, const QList<bool>& numbers)
{
    // Each column's width is its longest cell over all rows, the header included. For example,
    // "Day" and "2026-12-01" give 10. The list grows to the widest row.
    QList<qsizetype> widths;
    for (const QStringList& row : rows)
        for (qsizetype column = 0; column < row.size(); ++column) {
            if (widths.size() <= column)
                widths.append(0);
            widths[column] = std::max(widths[column], row.at(column).size());
        }
    QString text;
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype column = 0; column < row.size(); ++column) {
            if (column > 0)
                line += QStringLiteral("  ");
            // value() gives false past the end of the flags, so extra columns are left-aligned.
            if (numbers.value(column))
                line += row.at(column).rightJustified(widths.at(column));
            else
                line += row.at(column).leftJustified(widths.at(column));
        }
        // Padding after the last cell is stripped, so no line ends in blanks.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        text += line + QLatin1Char('\n');
    }
    return text;
}

} // namespace

QString DiarySummaryText(const Diary& diary, QDate since, const QLocale& locale)
{
    // Both lists are read with the same date, so the two tables cover the same span.
    const QList<DiaryDay> days = diary.days(since);
    const QList<DiarySubjectTotal> subjects = diary.subjectTotals(since);
    const QString from = since.toString(Qt::ISODate);
    // Without days the summary is only a sentence, and the subject totals are not shown. A null
    // date gets its own wording.
    if (days.isEmpty()) {
        if (since.isNull())
            return QCoreApplication::translate("DiarySummary",
                                               "The training diary holds nothing yet.\n");
        //: %1 is a date, such as 2026-12-01.
        return QCoreApplication::translate("DiarySummary",
                                           "The training diary holds nothing from %1 on.\n")
            .arg(from);
    }
    QString text =
        since.isNull()
            ? QCoreApplication::translate("DiarySummary", "Training diary")
            : QCoreApplication::translate("DiarySummary", "Training diary from %1 on").arg(from);
    text += QStringLiteral("\n\n");

    // The header is the first row, so the column widths allow for its words.
    QList<QStringList> dayRows{{QCoreApplication::translate("DiarySummary", "Day"),
                                QCoreApplication::translate("DiarySummary", "Minutes"),
                                QCoreApplication::translate("DiarySummary", "Subjects"),
                                QCoreApplication::translate("DiarySummary", "Problems")}};
    for (const DiaryDay& day : days)
        dayRows.append({day.day.toString(Qt::ISODate), locale.toString(day.minutes, 'f', 1),
                        locale.toString(day.subjects), locale.toString(day.problems)});
    // The day column is left-aligned, and the three counts are right-aligned.
    text += Table(dayRows, {false, true, true, true});

    QList<QStringList> subjectRows{{QCoreApplication::translate("DiarySummary", "Subject"),
                                    QCoreApplication::translate("DiarySummary", "Sound file"),
                                    QCoreApplication::translate("DiarySummary", "Repetitions"),
                                    QCoreApplication::translate("DiarySummary", "Days"),
                                    QCoreApplication::translate("DiarySummary", "Last played")}};
    // A subject with no last-played time reads "never". Otherwise the time has a fixed,
    // locale-independent form.
    for (const DiarySubjectTotal& subject : subjects)
        subjectRows.append({subject.name, subject.soundFile, locale.toString(subject.repetitions),
                            locale.toString(subject.days),
                            subject.lastPlayed.isNull()
                                ? QCoreApplication::translate("DiarySummary", "never")
                                : subject.lastPlayed.toString(QStringLiteral("yyyy-MM-dd HH:mm"))});
    // The day table ends in a newline, so this extra newline leaves one blank line between the
    // tables.
    text += QLatin1Char('\n') + Table(subjectRows, {false, false, true, true, false});
    return text;
}

} // namespace Chirpwise
