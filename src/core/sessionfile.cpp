#include "core/sessionfile.h"

#include "core/atomicsave.h"
#include "core/numbertext.h"
#include "core/profilefile.h"

#include <charconv>

namespace Chirpwise {

namespace {

const QString General = QStringLiteral("General");
// The most characters of a subject's name or file name that are kept.
constexpr qsizetype MaxTextLength = 256;

// "Subject12", made in place: a long list would otherwise make a string for
// every section it looks up or writes.
class SectionName
{
public:
    explicit SectionName(qsizetype number)
    {
        char digits[24];
        const char* const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        for (const char* digit = digits; digit != end; ++digit)
            m_text[m_size++] = char16_t(*digit);
    }
    QStringView view() const { return QStringView(m_text, m_size); }

private:
    char16_t m_text[32] = u"Subject";
    qsizetype m_size = 7;
};

// Names and paths: trailing blanks are not significant, and a tab would split
// the subject's row in the list into the wrong columns, so tabs become blanks.
QString SubjectText(QStringView value)
{
    qsizetype end = value.size();
    while (end > 0 && (value[end - 1] == u' ' || value[end - 1] == u'\t'))
        --end;
    QString text = value.first(end).left(MaxTextLength).toString();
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
    const auto read = [&](const char16_t* key, const QString& defaultValue = {}) {
        return file.value(general, QStringView(key), defaultValue);
    };
    TrainingSession session;
    session.name = read(u"TrainingSessionName");
    const qint16 playSetting = LeadingWholeNumber16(read(u"PlaySetting"));
    session.schedule.mode =
        playSetting == qint16(PlayMode::Between) ? PlayMode::Between : PlayMode::PlayFor;
    session.schedule.start = read(u"PlayStart");
    session.schedule.end = read(u"PlayEnd");
    session.schedule.playFor = read(u"PlayFor");
    session.subjectPause = read(u"SubjectPause", defaults.subjectPause);
    session.breakTime = read(u"BreakTime", defaults.breakTime);

    const qint16 count = LeadingWholeNumber16(read(u"TotalSubjects"));
    session.subjects.reserve(qMax(count, qint16(0)));
    for (qsizetype n = 1; n <= count; ++n) {
        if (std::optional<Subject> subject =
                ReadSubject(file, file.findSection(SectionName(n).view())))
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
    // Every section and key is new, so the lines go straight into the text.
    const auto line = [](QString& text, const char16_t* key, QStringView value) {
        ProfileFile::appendKeyLine(text, key, value);
    };
    QString text;
    // About what a subject with short names takes, to spare most regrowing.
    text.reserve(256 + session.subjects.size() * 160);
    ProfileFile::appendSectionLine(text, General);
    line(text, u"TrainingSessionName", session.name);
    line(text, u"PlaySetting", QString::number(int(session.schedule.mode)));
    line(text, u"PlayStart", session.schedule.start);
    line(text, u"PlayEnd", session.schedule.end);
    line(text, u"PlayFor", session.schedule.playFor);
    line(text, u"SubjectPause", session.subjectPause);
    line(text, u"BreakTime", session.breakTime);
    line(text, u"TotalSubjects", QString::number(session.subjects.size()));

    for (qsizetype i = 0; i < session.subjects.size(); ++i) {
        const Subject& subject = session.subjects[i];
        ProfileFile::appendSectionLine(text, SectionName(i + 1).view());
        line(text, u"SubjectName", subject.name);
        line(text, u"AudioFile", subject.soundFile);
        line(text, u"ImageFile", subject.pictureFile);
        line(text, u"Repetitions", QString::number(subject.repetitions));
        line(text, u"Pause", QString::number(subject.pauseSeconds));
        line(text, u"Length", subject.length);
        line(text, u"Enable", subject.enabled ? u"Yes" : u"No");
    }
    return ProfileFile::textBytes(text);
}

TrainingSession ReadSessionFile(const QString& path, const SessionDefaults& defaults)
{
    return ReadSession(ProfileFile::load(path), defaults);
}

std::optional<RunTimeError> WriteSessionFile(const QString& path, const TrainingSession& session,
                                             const WriteThrough& through)
{
    return SaveAtomically(path, SessionFileBytes(session), through);
}

} // namespace Chirpwise
