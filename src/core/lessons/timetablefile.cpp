// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lessons/timetablefile.h"

#include "core/files/atomicsave.h"
#include "core/files/runtimeerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>

namespace Chirpwise {

namespace {

// Written as "version" by TimetableBytes; reading does not look at it.
constexpr int FileVersion = 1;
// A timetable file is a few kilobytes; a larger one is not read into memory.
constexpr qint64 LargestFileBytes = qint64(4) << 20;
// Index 0 is Monday, so a key's index plus one is Qt's weekday number, the argument DayBit takes.
const std::array<QLatin1StringView, 7> DayKeys = {
    QLatin1StringView("mon"), QLatin1StringView("tue"), QLatin1StringView("wed"),
    QLatin1StringView("thu"), QLatin1StringView("fri"), QLatin1StringView("sat"),
    QLatin1StringView("sun")};
// Hours and minutes only: a time with seconds such as 07:30:00 does not parse.
const QString TimeFormat = QStringLiteral("HH:mm");

QString TimeText(QTime time)
{
    return time.toString(TimeFormat);
}

std::optional<QTime> ReadTime(const QJsonValue& value)
{
    // A value that is not a string reads as empty text, which does not parse, so it gives none
    // too.
    const QTime time = QTime::fromString(value.toString(), TimeFormat);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

std::optional<int> ReadWhole(const QJsonValue& value)
{
    // A missing key or any non-number gives none; callers that allow a missing key tell the two
    // apart with contains.
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // 20.0 is accepted as 20; 20.5 is refused.
    if (number != double(int(number)))
        return std::nullopt;
    return int(number);
}

QJsonObject LessonObject(const Lesson& lesson)
{
    // Only the fields that the lesson's kind of start and end uses are written: a sun lesson's
    // startTime and a length lesson's endTime are left out, so they are not kept across a save.
    QJsonObject object;
    object.insert(QLatin1String("name"), lesson.name);
    object.insert(QLatin1String("session"), lesson.sessionFile);
    QJsonArray days;
    // Days are written Monday to Sunday, whatever order they were read in.
    for (int day = 1; day <= 7; ++day) {
        if (lesson.days & DayBit(day))
            days.append(QString(DayKeys.at(day - 1)));
    }
    object.insert(QLatin1String("days"), days);
    switch (lesson.start) {
    case LessonStart::ClockTime:
        object.insert(QLatin1String("start"), TimeText(lesson.startTime));
        break;
    case LessonStart::Sunrise:
    case LessonStart::Sunset:
        object.insert(QLatin1String("start"), lesson.start == LessonStart::Sunrise
                                                  ? QLatin1String("sunrise")
                                                  : QLatin1String("sunset"));
        object.insert(QLatin1String("sunOffset"), lesson.sunOffsetMinutes);
        break;
    }
    if (lesson.end == LessonEnd::Length)
        object.insert(QLatin1String("length"), lesson.lengthMinutes);
    else
        object.insert(QLatin1String("end"), TimeText(lesson.endTime));
    object.insert(QLatin1String("enabled"), lesson.enabled);
    object.insert(QLatin1String("fadeIn"), lesson.fadeInSeconds);
    return object;
}

// The lesson in `object`, or none with the reason in `problem`.
std::optional<Lesson> ReadLesson(const QJsonObject& object, QString& problem)
{
    // Values are copied without range checks, which LessonProblem makes; the first unreadable
    // field stops the reading and names the reason.
    Lesson lesson;
    lesson.name = object.value(QLatin1String("name")).toString();
    lesson.sessionFile = object.value(QLatin1String("session")).toString();
    // A missing "days" reads as an empty array and so as no day, which LessonProblem later
    // reports; a repeated day sets the same bit again.
    lesson.days = 0;
    const QJsonArray days = object.value(QLatin1String("days")).toArray();
    for (const auto& day : days) {
        // A day that is not a string becomes empty text and so matches no key.
        const auto found = std::find(DayKeys.begin(), DayKeys.end(), day.toString());
        if (found == DayKeys.end()) {
            problem = QCoreApplication::translate(
                "TimetableFile", "a day is not one of mon, tue, wed, thu, fri, sat, sun");
            return std::nullopt;
        }
        lesson.days |= DayBit(int(found - DayKeys.begin()) + 1);
    }
    const QString start = object.value(QLatin1String("start")).toString();
    if (start == QLatin1String("sunrise") || start == QLatin1String("sunset")) {
        lesson.start =
            start == QLatin1String("sunrise") ? LessonStart::Sunrise : LessonStart::Sunset;
        const std::optional<int> offset = ReadWhole(object.value(QLatin1String("sunOffset")));
        // A missing offset means 0 minutes; only a present value that is not whole is refused.
        if (object.contains(QLatin1String("sunOffset")) && !offset) {
            problem = QCoreApplication::translate(
                "TimetableFile", "the minutes from sunrise or sunset are not a whole number");
            return std::nullopt;
        }
        lesson.sunOffsetMinutes = offset.value_or(0);
    } else if (const std::optional<QTime> time = ReadTime(start)) {
        lesson.start = LessonStart::ClockTime;
        lesson.startTime = *time;
    } else {
        problem = QCoreApplication::translate(
            "TimetableFile", "the start is neither a time of day nor sunrise or sunset");
        return std::nullopt;
    }
    // When both "end" and "length" are present, "end" wins and "length" is ignored; with neither,
    // the missing length is the problem.
    if (object.contains(QLatin1String("end"))) {
        const std::optional<QTime> time = ReadTime(object.value(QLatin1String("end")));
        if (!time) {
            problem = QCoreApplication::translate("TimetableFile", "the end is not a time of day");
            return std::nullopt;
        }
        lesson.end = LessonEnd::EndTime;
        lesson.endTime = *time;
    } else {
        const std::optional<int> length = ReadWhole(object.value(QLatin1String("length")));
        if (!length) {
            problem = QCoreApplication::translate("TimetableFile",
                                                  "the length is not a whole number of minutes");
            return std::nullopt;
        }
        lesson.end = LessonEnd::Length;
        lesson.lengthMinutes = *length;
    }
    // A missing or non-boolean "enabled" counts as on.
    lesson.enabled = object.value(QLatin1String("enabled")).toBool(true);
    const std::optional<int> fadeIn = ReadWhole(object.value(QLatin1String("fadeIn")));
    // A missing fade-in is 0 seconds; a present one must be whole.
    if (object.contains(QLatin1String("fadeIn")) && !fadeIn) {
        problem = QCoreApplication::translate("TimetableFile",
                                              "the fade-in is not a whole number of seconds");
        return std::nullopt;
    }
    lesson.fadeInSeconds = fadeIn.value_or(0);
    return lesson;
}

// The name the damaged file at `path` is kept under: beside it, not yet taken.
QString DamagedFileName(const QString& path)
{
    const QFileInfo info(path);
    // The stamp is to the second; another damaged file in the same second gets "-2", then "-3" and
    // so on before the extension.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // completeBaseName drops only the last suffix, so "lessons.json" gives "lessons".
    const QString base =
        info.dir().filePath(info.completeBaseName() + QStringLiteral("-damaged-") + stamp);
    QString name = base + QStringLiteral(".json");
    for (int number = 2; QFileInfo::exists(name); ++number)
        name = base + QStringLiteral("-%1.json").arg(number);
    return name;
}

// Reads the file's bytes; fails with why not.
Outcome<QString> ReadBytes(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    // The size is checked before opening, so an oversized file is never read; a missing file has
    // size 0 and fails at open with Qt's error text.
    if (QFileInfo(path).size() > LargestFileBytes)
        return QCoreApplication::translate("TimetableFile", "it is larger than a timetable can be");
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    bytes = file.readAll();
    // A read error is reported as a failure even though `bytes` already holds what readAll
    // returned.
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return {};
}

} // namespace

QString TimetableFilePath(const DataFolders& folders)
{
    return QDir(folders.userData()).filePath(QStringLiteral("lessons.json"));
}

Timetable ReadTimetableBytes(QByteArrayView bytes, QStringList& problems)
{
    Timetable timetable;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    // The parser's message and the character offset go into the only problem; nothing else is
    // read.
    if (error.error != QJsonParseError::NoError) {
        problems << QCoreApplication::translate("TimetableFile",
                                                "it is not JSON text (%1 at character %2)")
                        .arg(error.errorString())
                        .arg(error.offset);
        return timetable;
    }
    if (!document.isObject()) {
        problems << QCoreApplication::translate("TimetableFile", "it holds no timetable");
        return timetable;
    }
    const QJsonObject root = document.object();
    // A missing place leaves it unset without a problem.
    if (root.contains(QLatin1String("place"))) {
        const QJsonObject place = root.value(QLatin1String("place")).toObject();
        const QJsonValue latitude = place.value(QLatin1String("latitude"));
        const QJsonValue longitude = place.value(QLatin1String("longitude"));
        // Both coordinates must be JSON numbers; otherwise the place stays unset and PlaceProblem
        // below has nothing more to report.
        if (latitude.isDouble() && longitude.isDouble())
            timetable.place = {latitude.toDouble(), longitude.toDouble(), true};
        else
            problems << QCoreApplication::translate("TimetableFile",
                                                    "the place has no latitude and longitude");
        // A place read with, e.g., latitude 95 is reported and reset to unset, so sunrise and
        // sunset lessons then fail LessonProblem.
        if (PlaceProblem(timetable.place)) {
            problems << QCoreApplication::translate("TimetableFile",
                                                    "the place is not on the earth");
            timetable.place = {};
        }
    }
    if (root.contains(QLatin1String("skipDate"))) {
        timetable.skipDate =
            QDate::fromString(root.value(QLatin1String("skipDate")).toString(), Qt::ISODate);
        // The invalid date stays in the timetable; only the problem marks it.
        if (!timetable.skipDate.isValid())
            problems << QCoreApplication::translate("TimetableFile",
                                                    "the day to skip is not a date");
    }
    if (root.contains(QLatin1String("pausedUntil"))) {
        timetable.pausedUntil =
            QDateTime::fromString(root.value(QLatin1String("pausedUntil")).toString(), Qt::ISODate);
        if (!timetable.pausedUntil.isValid())
            problems << QCoreApplication::translate("TimetableFile",
                                                    "the end of the pause is not a date and time");
    }
    // A missing or non-array "lessons" reads as no lessons, with no problem.
    const QJsonArray lessons = root.value(QLatin1String("lessons")).toArray();
    // Each unreadable lesson is left out and reported by its 1-based position; the others are
    // kept, so indices in the result can differ from the file's.
    for (qsizetype index = 0; index < lessons.size(); ++index) {
        QString problem;
        if (!lessons.at(index).isObject())
            problem = QCoreApplication::translate("TimetableFile", "it is not a lesson");
        else if (const std::optional<Lesson> lesson =
                     ReadLesson(lessons.at(index).toObject(), problem))
            timetable.lessons << *lesson;
        // `problem` is filled both for an entry that is not an object and by a failed ReadLesson.
        if (!problem.isEmpty())
            problems << QCoreApplication::translate("TimetableFile", "lesson %1: %2")
                            .arg(index + 1)
                            .arg(problem);
    }
    return timetable;
}

QByteArray TimetableBytes(const Timetable& timetable)
{
    QJsonObject root;
    root.insert(QLatin1String("version"), FileVersion);
    if (timetable.place.isSet) {
        root.insert(QLatin1String("place"),
                    QJsonObject{{QLatin1String("latitude"), timetable.place.latitude},
                                {QLatin1String("longitude"), timetable.place.longitude}});
    }
    if (timetable.skipDate.isValid())
        root.insert(QLatin1String("skipDate"), timetable.skipDate.toString(Qt::ISODate));
    // Converted to local time first, as the file's times are local.
    if (timetable.pausedUntil.isValid()) {
        root.insert(QLatin1String("pausedUntil"),
                    timetable.pausedUntil.toLocalTime().toString(Qt::ISODate));
    }
    QJsonArray lessons;
    for (const Lesson& lesson : timetable.lessons)
        lessons.append(LessonObject(lesson));
    root.insert(QLatin1String("lessons"), lessons);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Outcome<QString> ReadTimetableFile(const QString& path, Timetable& timetable)
{
    // Cleared first, so a missing or unreadable file leaves an empty timetable.
    timetable = {};
    if (!QFileInfo::exists(path))
        return {};
    QByteArray bytes;
    if (const auto read = ReadBytes(path, bytes); read.failed()) {
        return QCoreApplication::translate("TimetableFile",
                                           "The timetable “%1” could not be read: %2.")
            .arg(QDir::toNativeSeparators(path), read.reason());
    }
    QStringList problems;
    // Even with problems, the readable parts stay in `timetable`; the returned sentence joins
    // every problem with semicolons.
    timetable = ReadTimetableBytes(bytes, problems);
    if (problems.isEmpty())
        return {};
    return QCoreApplication::translate(
               "TimetableFile",
               "The timetable “%1” is damaged: %2. The lessons that could be read are "
               "kept; the damaged file is put aside when the timetable is next saved.")
        .arg(QDir::toNativeSeparators(path), problems.join(QStringLiteral("; ")));
}

Outcome<QString> WriteTimetableFile(const QString& path, const Timetable& timetable)
{
    // The existing file is read again and judged by the same rules as loading: a read failure or
    // any problem, even one bad lesson in valid JSON, counts as damage.
    if (QFileInfo::exists(path)) {
        QByteArray bytes;
        QStringList problems;
        if (ReadBytes(path, bytes).failed())
            problems << QString();
        else
            ReadTimetableBytes(bytes, problems);
        if (!problems.isEmpty()) {
            const QString aside = DamagedFileName(path);
            if (!QFile::rename(path, aside)) {
                return QCoreApplication::translate(
                           "TimetableFile",
                           "The damaged timetable “%1” could not be put aside as “%2”, so "
                           "the timetable was not saved.")
                    .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside));
            }
        }
    }
    // Creates the folder when needed; its result is not checked, and a failure shows up when
    // saving.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (const auto saved = SaveAtomically(path, TimetableBytes(timetable)); saved.failed()) {
        return QCoreApplication::translate("TimetableFile",
                                           "The timetable “%1” could not be saved: %2")
            .arg(QDir::toNativeSeparators(path), RunTimeErrorText(saved.reason()));
    }
    return {};
}

} // namespace Chirpwise
