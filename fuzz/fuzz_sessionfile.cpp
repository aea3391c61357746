// SPDX-License-Identifier: GPL-3.0-or-later
// Session files: whatever bytes are read, the session written from them must
// read back as the same session and be written as the same bytes, also after
// the window's entry fields have held its values. Any difference aborts, with
// the field that differs.

#include "core/session/sessionfile.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Chirpwise;

namespace {

[[noreturn]] void Mismatch(const char* what, const QString& first, const QString& second)
{
    std::fprintf(stderr, "round trip changed %s:\n  first:  \"%s\"\n  second: \"%s\"\n", what,
                 first.toUtf8().constData(), second.toUtf8().constData());
    std::abort();
}

void Compare(const char* what, const QString& first, const QString& second)
{
    if (first != second)
        Mismatch(what, first, second);
}

void Compare(const char* what, qint64 first, qint64 second)
{
    if (first != second)
        Mismatch(what, QString::number(first), QString::number(second));
}

void CompareSessions(const TrainingSession& first, const TrainingSession& second)
{
    Compare("TrainingSessionName", first.name, second.name);
    Compare("PlaySetting", int(first.schedule.mode), int(second.schedule.mode));
    Compare("PlayStart", first.schedule.start, second.schedule.start);
    Compare("PlayEnd", first.schedule.end, second.schedule.end);
    Compare("PlayFor", first.schedule.playFor, second.schedule.playFor);
    Compare("SubjectPause", first.subjectPause, second.subjectPause);
    Compare("BreakTime", first.breakTime, second.breakTime);
    Compare("TotalSubjects", first.subjects.size(), second.subjects.size());
    for (qsizetype i = 0; i < first.subjects.size(); ++i) {
        const Subject& a = first.subjects[i];
        const Subject& b = second.subjects[i];
        Compare("SubjectName", a.name, b.name);
        Compare("AudioFile", a.soundFile, b.soundFile);
        Compare("ImageFile", a.pictureFile, b.pictureFile);
        Compare("Repetitions", a.repetitions, b.repetitions);
        Compare("Pause", a.pauseSeconds, b.pauseSeconds);
        Compare("Length", a.length, b.length);
        Compare("Enable", int(a.enabled), int(b.enabled));
    }
    // Anything the fields above miss.
    if (!(first == second))
        Mismatch("the session", QString(), QString());
}

void CompareBytes(const char* what, const QByteArray& first, const QByteArray& second)
{
    if (first != second)
        Mismatch(what, QString::fromLatin1(first.toPercentEncoding(" =[]")),
                 QString::fromLatin1(second.toPercentEncoding(" =[]")));
}

// What the window's entry fields keep of a value: at most `length` UTF-16
// characters, as QLineEdit::setMaxLength() cuts it.
QString FieldText(const QString& value, qsizetype length)
{
    return value.left(length);
}

// The session as the main window holds it after showing it in its fields. The
// time fields, with their input masks, are left out: they need widgets.
TrainingSession ThroughFields(TrainingSession session)
{
    session.name = FieldText(session.name, MaxTextLength);
    session.schedule.playFor = FieldText(session.schedule.playFor, MaxTypedNumberLength);
    session.subjectPause = FieldText(session.subjectPause, MaxTypedNumberLength);
    session.breakTime = FieldText(session.breakTime, MaxTypedNumberLength);
    return session;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const SessionDefaults defaults;

    const TrainingSession first = ReadSessionBytes(bytes, defaults);
    const QByteArray written = SessionFileBytes(first);
    const TrainingSession second = ReadSessionBytes(written, defaults);
    CompareSessions(first, second);
    CompareBytes("the session's bytes", written, SessionFileBytes(second));

    // Opened in the window and saved: the file reads back as the window showed it.
    const TrainingSession shown = ThroughFields(first);
    CompareSessions(shown, ReadSessionBytes(SessionFileBytes(shown), defaults));
    return 0;
}
