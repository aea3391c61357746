// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/sessionfile.h"

#include "core/files/atomicsave.h"
#include "core/session/numbertext.h"
#include "core/session/profilefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

namespace Chirpwise {

namespace {

const QString General = QStringLiteral("General");

// Room for "Subject" and the digits of any number.
using SectionNameBuffer = std::array<char16_t, 32>;

// "Subject12", made in `buffer`: a long list would otherwise make a string for
// every section it looks up or writes.
QStringView SectionName(qsizetype number, SectionNameBuffer& buffer)
{
    constexpr std::u16string_view Prefix = u"Subject";
    std::copy(Prefix.begin(), Prefix.end(), buffer.begin());
    char digits[24];
    char* const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const auto last = std::copy(digits, end, buffer.begin() + Prefix.size());
    return QStringView(buffer.data(), last - buffer.begin());
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Values are read without the blanks around them, and a value longer than its
// field is cut, which may leave a blank at its end: one the file, once saved,
// would not read back. Never cuts a character outside the Basic Multilingual
// Plane in half.
QStringView FieldText(QStringView value, qsizetype length)
{
    if (value.size() > length)
        value = value.first(length - (value[length - 1].isHighSurrogate() ? 1 : 0));
    qsizetype end = value.size();
    while (end > 0 && IsBlank(value[end - 1]))
        --end;
    return value.first(end);
}

// Names and paths: a tab would split the subject's row in the list into the
// wrong columns, so tabs become blanks.
QString SubjectText(QStringView value)
{
    QString text = FieldText(value, MaxTextLength).toString();
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text;
}

// The subject of the section, or nothing when it lacks a name or a sound. A
// missing or empty number reads as 0, a missing or empty Enable as "Yes".
std::optional<Subject> ReadSubject(const ProfileFile& file, qsizetype section)
{
    const auto read = [&](const char16_t* key) { return file.valueView(section, key); };
    Subject subject;
    subject.name = SubjectText(read(u"SubjectName"));
    subject.soundFile = SubjectText(read(u"AudioFile"));
    if (subject.name.isEmpty() || subject.soundFile.isEmpty())
        return std::nullopt;
    subject.pictureFile = SubjectText(read(u"ImageFile"));
    subject.repetitions = LeadingWholeNumber16(read(u"Repetitions"));
    subject.pauseSeconds = LeadingWholeNumber16(read(u"Pause"));
    // The length is held as a 32-bit float, so the list shows the shortest text
    // of that float: "12.50" becomes "12.5".
    subject.length = ShortestFloatText(LeadingFloat(read(u"Length")));
    const QStringView enable = read(u"Enable");
    subject.enabled = enable.isEmpty() || enable == u"Yes";
    return subject;
}

TrainingSession ReadSession(const ProfileFile& file, const SessionDefaults& defaults)
{
    const qsizetype general = file.findSection(General);
    // Missing and empty values take the default.
    const auto read = [&](const char16_t* key, qsizetype length = MaxTextLength,
                          const QString& defaultValue = {}) {
        const QStringView value = FieldText(file.valueView(general, key), length);
        return value.isEmpty() ? defaultValue : value.toString();
    };
    TrainingSession session;
    session.name = read(u"TrainingSessionName");
    const qint16 playSetting = LeadingWholeNumber16(read(u"PlaySetting"));
    session.schedule.mode =
        playSetting == qint16(PlayMode::Between) ? PlayMode::Between : PlayMode::PlayFor;
    session.schedule.start = read(u"PlayStart");
    session.schedule.end = read(u"PlayEnd");
    session.schedule.playFor = read(u"PlayFor", MaxTypedNumberLength);
    session.subjectPause = read(u"SubjectPause", MaxTypedNumberLength, defaults.subjectPause);
    session.breakTime = read(u"BreakTime", MaxTypedNumberLength, defaults.breakTime);

    const qint16 count = LeadingWholeNumber16(read(u"TotalSubjects"));
    session.subjects.reserve(qMax(count, qint16(0)));
    // The subjects' sections nearly always follow [General] in order.
    qsizetype previous = general;
    SectionNameBuffer name;
    for (qsizetype n = 1; n <= count; ++n) {
        const qsizetype section = file.findSection(SectionName(n, name), previous);
        if (section >= 0)
            previous = section;
        if (std::optional<Subject> subject = ReadSubject(file, section))
            session.subjects.append(std::move(*subject));
    }
    return session;
}

} // namespace

TrainingSession ReadSessionBytes(QByteArrayView bytes, const SessionDefaults& defaults)
{
    return ReadSession(ProfileFile::fromBytes(bytes), defaults);
}

QByteArray SessionFileBytes(const TrainingSession& session)
{
    // Every section and key is new, so the lines go straight to the bytes, the
    // room for them made at once: the names and the values, then at most 120
    // characters of section line, keys and numbers per subject.
    qsizetype size = 256 + session.name.size() + session.schedule.playFor.size() +
                     session.schedule.start.size() + session.schedule.end.size() +
                     session.subjectPause.size() + session.breakTime.size();
    for (const Subject& subject : session.subjects) {
        size += 120 + subject.name.size() + subject.soundFile.size() + subject.pictureFile.size() +
                subject.length.size();
    }
    ProfileFile::LineWriter lines(size);
    lines.section(General);
    lines.key(u"TrainingSessionName", session.name);
    lines.key(u"PlaySetting", QString::number(int(session.schedule.mode)));
    lines.key(u"PlayStart", session.schedule.start);
    lines.key(u"PlayEnd", session.schedule.end);
    lines.key(u"PlayFor", session.schedule.playFor);
    lines.key(u"SubjectPause", session.subjectPause);
    lines.key(u"BreakTime", session.breakTime);
    lines.key(u"TotalSubjects", QString::number(session.subjects.size()));

    SectionNameBuffer name;
    for (qsizetype i = 0; i < session.subjects.size(); ++i) {
        const Subject& subject = session.subjects[i];
        lines.section(SectionName(i + 1, name));
        lines.key(u"SubjectName", subject.name);
        lines.key(u"AudioFile", subject.soundFile);
        lines.key(u"ImageFile", subject.pictureFile);
        lines.key(u"Repetitions", QString::number(subject.repetitions));
        lines.key(u"Pause", QString::number(subject.pauseSeconds));
        lines.key(u"Length", subject.length);
        lines.key(u"Enable", subject.enabled ? u"Yes" : u"No");
    }
    return lines.takeBytes();
}

namespace {

QString TooLarge(const QString& path)
{
    return QCoreApplication::translate("SessionFile",
                                       "The file %1 is larger than 64 MB, so it cannot be a "
                                       "training session. It was not opened.")
        .arg(path);
}

// Reads an opened session file. One byte more than the file holds tells whether
// it grew since it was looked at: more than MaxSessionFileBytes then. Reading
// no more than that keeps the memory to the file's size.
QByteArray ReadAtMostALimit(QFile& file)
{
    return file.read(qMin(file.size(), MaxSessionFileBytes) + 1);
}

} // namespace

Outcome<QString> CheckSessionFile(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return {};
    if (!file.isFile()) {
        return QCoreApplication::translate(
                   "SessionFile", "%1 is not a file, so it cannot be opened as a training session.")
            .arg(path);
    }
    if (file.size() > MaxSessionFileBytes)
        return TooLarge(path);
    return {};
}

Outcome<QString> LoadSessionFile(const QString& path, const SessionDefaults& defaults,
                                 TrainingSession& session)
{
    if (Outcome<QString> check = CheckSessionFile(path); check.failed())
        return check;
    QFile file(path);
    QByteArray bytes;
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            return QCoreApplication::translate("SessionFile",
                                               "The file %1 cannot be read. It was not opened.")
                .arg(path);
        }
        bytes = ReadAtMostALimit(file);
        if (bytes.size() > MaxSessionFileBytes)
            return TooLarge(path);
    }
    const ProfileFile profile = ProfileFile::fromBytes(bytes);
    // Every session file has its [General] section; a file with anything else
    // in it is some other file, which a later Save would overwrite. An empty
    // file holds nothing to lose and opens as a new session, as a missing one.
    if (!bytes.isEmpty() && profile.findSection(General) < 0) {
        return QCoreApplication::translate("SessionFile",
                                           "The file %1 is not a training session. It was not "
                                           "opened.")
            .arg(path);
    }
    session = ReadSession(profile, defaults);
    return {};
}

TrainingSession ReadSessionFile(const QString& path, const SessionDefaults& defaults)
{
    QFile file(path);
    if (CheckSessionFile(path).failed() || !file.open(QIODevice::ReadOnly))
        return ReadSessionBytes({}, defaults);
    const QByteArray bytes = ReadAtMostALimit(file);
    return ReadSessionBytes(bytes.size() > MaxSessionFileBytes ? QByteArray() : bytes, defaults);
}

Outcome<RunTimeError> WriteSessionFile(const QString& path, const TrainingSession& session,
                                       const WriteThrough& through)
{
    return SaveAtomically(path, SessionFileBytes(session), through);
}

} // namespace Chirpwise
