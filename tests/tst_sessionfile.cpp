// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/sessionfile.h"
#include "support/faildevice.h"
#include "support/filebytes.h"
#include "support/smalldisk.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace Chirpwise {

// Readable values in failure messages; found by QCOMPARE through the types' namespace.
QString Described(const Subject& subject)
{
    // Builds the seven fields over several arg calls because the multi-argument QString::arg
    // overload takes only strings. Each int therefore gets a call of its own and fills the lowest
    // placeholder still left, so the text keeps the order name, sound, picture, repetitions,
    // pause, length, on/off.
    return QStringLiteral("{%1|%2|%3|%4|%5|%6|%7}")
        .arg(subject.name, subject.soundFile, subject.pictureFile)
        .arg(subject.repetitions)
        .arg(subject.pauseSeconds)
        .arg(subject.length, subject.enabled ? QStringLiteral("on") : QStringLiteral("off"));
}

// QCOMPARE prints a failing TrainingSession through this overload and frees the returned buffer
// with delete[]. That is why the text is copied out with qstrdup rather than handed over as a
// pointer into a temporary.
char* toString(const TrainingSession& session)
{
    // The mode goes in as its int value. The trailing bar after %7 leaves room for the subjects,
    // which follow in their own braces.
    QString text = QStringLiteral("{%1|%2|%3|%4|%5|%6|%7|")
                       .arg(session.name)
                       .arg(int(session.schedule.mode))
                       .arg(session.schedule.playFor, session.schedule.start, session.schedule.end,
                            session.subjectPause, session.breakTime);
    for (const Subject& subject : session.subjects)
        text += Described(subject);
    // The closing brace is added after every subject, so an empty subject list prints as a bare
    // trailing bar before it.
    return qstrdup((text + u'}').toUtf8().constData());
}

} // namespace Chirpwise

// Registering both types lets QTest::addColumn and QFETCH carry PlayMode and whole TrainingSession
// values through data rows.
Q_DECLARE_METATYPE(Chirpwise::PlayMode)
Q_DECLARE_METATYPE(Chirpwise::TrainingSession)

using namespace Chirpwise;

namespace {

// The default-constructed defaults used by Read and most ReadSessionFile calls. The
// unreadable-file test shows they give a subject pause of "15" and a break time of "20".
const SessionDefaults Defaults;

// Parses with the shared Defaults. Tests that need other defaults call ReadSessionBytes
// themselves.
TrainingSession Read(const QByteArray& bytes)
{
    return ReadSessionBytes(bytes, Defaults);
}

// Gives the subject both a name and a sound file, name plus ".wav". Reading drops subjects that
// lack either, so a subject built here survives a write and read. The other fields keep their
// defaults.
Subject MakeSubject(const QString& name, const QString& length)
{
    Subject subject;
    subject.name = name;
    subject.soundFile = name + QStringLiteral(".wav");
    subject.length = length;
    return subject;
}

// A tidy CRLF file with both play times, an empty ImageFile on the first subject, a length without
// a leading zero and one subject switched off. TwoSubjectsSession holds the same values.
const QByteArray TwoSubjects =
    "[General]\r\nTrainingSessionName=Morning\r\nPlaySetting=2\r\nPlayStart=08:30 AM\r\n"
    "PlayEnd=09:15 AM\r\nPlayFor=12\r\nSubjectPause=4\r\nBreakTime=2\r\nTotalSubjects=2\r\n"
    "[Subject1]\r\nSubjectName=Hello\r\nAudioFile=/s/hello.wav\r\nImageFile=\r\n"
    "Repetitions=3\r\nPause=2\r\nLength=12.5\r\nEnable=Yes\r\n"
    "[Subject2]\r\nSubjectName=Pretty bird\r\nAudioFile=pretty.wav\r\nImageFile=bird.jpg\r\n"
    "Repetitions=5\r\nPause=1\r\nLength=.5\r\nEnable=No\r\n";

// TwoSubjects as values.
TrainingSession TwoSubjectsSession()
{
    TrainingSession session;
    session.name = QStringLiteral("Morning");
    // The schedule fields go in the order mode, play-for, start, end, which is also the order
    // toString prints them.
    session.schedule = {PlayMode::Between, QStringLiteral("12"), QStringLiteral("08:30 AM"),
                        QStringLiteral("09:15 AM")};
    session.subjectPause = QStringLiteral("4");
    session.breakTime = QStringLiteral("2");
    session.subjects = {
        {QStringLiteral("Hello"), QStringLiteral("/s/hello.wav"), QString(), 3, 2,
         QStringLiteral("12.5"), true},
        {QStringLiteral("Pretty bird"), QStringLiteral("pretty.wav"), QStringLiteral("bird.jpg"), 5,
         1, QStringLiteral(".5"), false},
    };
    return session;
}

// A file with one subject that has a name and a sound, and these lines besides.
QByteArray OneSubjectWith(const QByteArray& lines)
{
    // The extra lines land inside the Subject1 section after AudioFile, so they set keys of that
    // one subject. An empty argument leaves every other key missing.
    return "[General]\r\nTotalSubjects=1\r\n[Subject1]\r\nSubjectName=Hi\r\nAudioFile=hi.wav\r\n" +
           lines;
}

// What went wrong, empty when nothing did.
QString Failure(const Outcome<RunTimeError>& written)
{
    // An empty string on success lets QCOMPARE against QString() show the error text whenever a
    // save fails.
    return written.failed() ? RunTimeErrorText(written.reason()) : QString();
}

// Hidden entries are listed too, so a leftover dot-named temporary file would show up. Sorting by
// name keeps the comparisons with fixed lists stable.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

} // namespace

// Each test either reads bytes or files into a TrainingSession and checks fields, or writes one
// and checks the bytes and the folder left behind. Data-driven tests pair a _data slot with the
// slot of the same name.
class SessionFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsEveryValue()
    {
        const TrainingSession session = Read(TwoSubjects);
        QCOMPARE(session, TwoSubjectsSession());
        // 12.5 + .5 + 2 x 4 + 2 x 60 = 141 seconds.
        QCOMPARE(SessionLengthSeconds(session), 141.0);
        // 141 / 60 = 2.35 minutes, shown with two decimals and the "Minute(s)" unit.
        QCOMPARE(SessionLengthText(SessionLengthSeconds(session)),
                 QStringLiteral("2.35 Minute(s)"));
    }

    // Only a leading integer of exactly 2 selects Between. Every other value, or a missing key,
    // falls to PlayFor.
    void playSettingChoosesTheMode_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<PlayMode>("mode");
        QTest::newRow("2") << QByteArray("PlaySetting=2\r\n") << PlayMode::Between;
        QTest::newRow("1") << QByteArray("PlaySetting=1\r\n") << PlayMode::PlayFor;
        QTest::newRow("3") << QByteArray("PlaySetting=3\r\n") << PlayMode::PlayFor;
        QTest::newRow("0") << QByteArray("PlaySetting=0\r\n") << PlayMode::PlayFor;
        QTest::newRow("missing") << QByteArray() << PlayMode::PlayFor;
        // Text or a fraction after the digits is ignored, so "2x" and "2.9" both read as 2.
        QTest::newRow("2 with text after") << QByteArray("PlaySetting=2x\r\n") << PlayMode::Between;
        QTest::newRow("2 with a fraction")
            << QByteArray("PlaySetting=2.9\r\n") << PlayMode::Between;
        // 65538 keeps 2 in its low 16 bits. Getting PlayFor shows the value is not wrapped down to
        // 2; numbers beyond 16 bits are clamped, as the repetitions rows below show.
        QTest::newRow("2 beyond 16 bits")
            << QByteArray("PlaySetting=65538\r\n") << PlayMode::PlayFor;
    }

    void playSettingChoosesTheMode()
    {
        QFETCH(QByteArray, line);
        QFETCH(PlayMode, mode);
        // TotalSubjects=0 follows the line under test so no subject section is looked for.
        QCOMPARE(Read("[General]\r\n" + line + "TotalSubjects=0\r\n").schedule.mode, mode);
    }

    // Only the exact, case-sensitive "Yes" switches a subject on and any other text switches it
    // off. A missing or empty value keeps the default of on.
    void enableIsExactlyYes_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("Yes") << QByteArray("Enable=Yes\r\n") << true;
        QTest::newRow("No") << QByteArray("Enable=No\r\n") << false;
        QTest::newRow("yes") << QByteArray("Enable=yes\r\n") << false;
        QTest::newRow("1") << QByteArray("Enable=1\r\n") << false;
        QTest::newRow("True") << QByteArray("Enable=True\r\n") << false;
        QTest::newRow("missing") << QByteArray() << true;
        QTest::newRow("empty") << QByteArray("Enable=\r\n") << true;
    }

    void enableIsExactlyYes()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, enabled);
        const TrainingSession session = Read(OneSubjectWith(line));
        QCOMPARE(session.subjects.size(), 1);
        QCOMPARE(session.subjects[0].enabled, enabled);
    }

    // Numbers are read from the leading part of their text. The length is kept as text in its
    // shortest form rather than as typed.
    void numbersAreReadFromTheStartOfTheirText_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<int>("repetitions");
        QTest::addColumn<int>("pause");
        QTest::addColumn<QString>("length");
        const auto row = [](const char* name, const char* lines, int repetitions, int pause,
                            const char* length) {
            QTest::newRow(name) << QByteArray(lines) << repetitions << pause
                                << QString::fromLatin1(length);
        };
        // A missing length reads as "0", not as an empty string.
        row("missing", "", 0, 0, "0");
        row("empty", "Repetitions=\r\nPause=\r\nLength=\r\n", 0, 0, "0");
        row("plain", "Repetitions=3\r\nPause=2\r\nLength=12.5\r\n", 3, 2, "12.5");
        // Fractions are cut toward zero, so -2.7 becomes -2. "12.50" comes back as "12.5".
        row("fractions dropped, shortest length",
            "Repetitions=2.7\r\nPause=-2.7\r\nLength=12.50\r\n", 2, -2, "12.5");
        // A zero before the point is dropped, so 0.5 is kept as ".5" and -0.5 as "-.5".
        row("no leading zero", "Length=0.5\r\n", 0, 0, ".5");
        row("negative length", "Length=-0.5\r\n", 0, 0, "-.5");
        // The exponent in "1e3" is not taken: only the leading 1 is read.
        row("text after the numbers", "Repetitions=4x\r\nPause=5 s\r\nLength=1e3\r\n", 4, 5, "1");
        row("not numbers", "Repetitions=abc\r\nPause=-\r\nLength=abc\r\n", 0, 0, "0");
        // Values are clamped to the signed 16-bit range: 70000 becomes 32767 and -99999 becomes
        // -32768.
        row("beyond 16 bits", "Repetitions=70000\r\nPause=-99999\r\n", 32767, -32768, "0");
        // The length is a 32-bit float: digits beyond its precision go.
        row("float precision", "Length=2.100000001\r\n", 0, 0, "2.1");
        // Blanks and tabs before a number are skipped, and those after it are ignored.
        row("blanks before", "Repetitions=  7  \r\nLength=\t19.50\r\n", 7, 0, "19.5");
    }

    void numbersAreReadFromTheStartOfTheirText()
    {
        QFETCH(QByteArray, lines);
        QFETCH(int, repetitions);
        QFETCH(int, pause);
        QFETCH(QString, length);
        const TrainingSession session = Read(OneSubjectWith(lines));
        QCOMPARE(session.subjects.size(), 1);
        QCOMPARE(session.subjects[0].repetitions, repetitions);
        QCOMPARE(session.subjects[0].pauseSeconds, pause);
        QCOMPARE(session.subjects[0].length, length);
    }

    // Subject2 has no section. Subject4's name and Subject5's sound are only blanks, so both are
    // dropped. Subject6 lies beyond TotalSubjects=5 and is never looked at, leaving One and Three.
    void subjectsWithoutNameOrSoundAreSkipped()
    {
        const TrainingSession session =
            Read("[General]\r\nTotalSubjects=5\r\n"
                 "[Subject1]\r\nSubjectName=One\r\nAudioFile=1.wav\r\n"
                 "[Subject3]\r\nSubjectName=Three\r\nAudioFile=3.wav\r\n"
                 "[Subject4]\r\nSubjectName=   \r\nAudioFile=4.wav\r\n"
                 "[Subject5]\r\nSubjectName=Five\r\nAudioFile=\t\r\n"
                 "[Subject6]\r\nSubjectName=Six\r\nAudioFile=6.wav\r\n");
        QCOMPARE(session.subjects.size(), 2);
        QCOMPARE(session.subjects[0].name, QStringLiteral("One"));
        QCOMPARE(session.subjects[1].name, QStringLiteral("Three"));

        // Written back, the subjects are numbered by their places now.
        const QByteArray bytes = SessionFileBytes(session);
        // The count written is the number of subjects kept, 2, not the 5 that was read.
        QVERIFY(bytes.contains("TotalSubjects=2\r\n"));
        QVERIFY(bytes.contains("[Subject2]\r\nSubjectName=Three\r\n"));
        QVERIFY(!bytes.contains("[Subject3]"));
    }

    // Sections are matched without regard to case and taken by number, not by where they sit in
    // the file. [General] need not come first.
    void subjectsAreTakenInTheOrderOfTheirNumbers()
    {
        const TrainingSession session =
            Read("[Subject3]\r\nSubjectName=C\r\nAudioFile=c.wav\r\n"
                 "[General]\r\nTotalSubjects=3\r\n"
                 "[Subject1]\r\nSubjectName=A\r\nAudioFile=a.wav\r\n"
                 "[subject3]\r\nSubjectName=Repeated\r\nAudioFile=r.wav\r\n"
                 "[SUBJECT2]\r\nSubjectName=B\r\nAudioFile=b.wav\r\n");
        QCOMPARE(session.subjects.size(), 3);
        QCOMPARE(session.subjects[0].name, QStringLiteral("A"));
        QCOMPARE(session.subjects[1].name, QStringLiteral("B"));
        // Of the two Subject3 sections the first one in the file wins, so "C" is kept and
        // "Repeated" is not.
        QCOMPARE(session.subjects[2].name, QStringLiteral("C"));
    }

    // A count that is negative or not a number reads no subjects. 99999 is clamped high enough
    // that both present sections are read, "1" reads only Subject1, and "2.9" counts as 2.
    void oddSubjectCountsReadWithoutHarm_data()
    {
        QTest::addColumn<QByteArray>("count");
        QTest::addColumn<int>("subjects");
        QTest::newRow("negative") << QByteArray("-5") << 0;
        QTest::newRow("beyond 16 bits") << QByteArray("99999") << 2;
        QTest::newRow("not a number") << QByteArray("abc") << 0;
        QTest::newRow("missing") << QByteArray() << 0;
        QTest::newRow("fewer than the sections") << QByteArray("1") << 1;
        QTest::newRow("fraction") << QByteArray("2.9") << 2;
    }

    void oddSubjectCountsReadWithoutHarm()
    {
        QFETCH(QByteArray, count);
        QFETCH(int, subjects);
        const TrainingSession session =
            Read("[General]\r\nTotalSubjects=" + count +
                 "\r\n[Subject1]\r\nSubjectName=A\r\nAudioFile=a.wav\r\n"
                 "[Subject2]\r\nSubjectName=B\r\nAudioFile=b.wav\r\n");
        QCOMPARE(session.subjects.size(), subjects);
    }

    // Keys before any section are ignored and bare LF line ends are accepted. Section and key
    // names match in any case, blanks around keys and values are trimmed, and an empty length
    // reads as "0".
    void looseLayoutsReadLikeTidyOnes()
    {
        const TrainingSession session =
            Read("Orphan=before any section\n\n[general]\nTRAININGSESSIONNAME =  Spaced out  \n"
                 "totalsubjects=1\n\n[SUBJECT1]\nsubjectname=Hi there   \nAudioFile=\t/s/hi.wav\n"
                 "length=\n");
        QCOMPARE(session.name, QStringLiteral("Spaced out"));
        QCOMPARE(session.subjects.size(), 1);
        QCOMPARE(session.subjects[0].name, QStringLiteral("Hi there"));
        QCOMPARE(session.subjects[0].soundFile, QStringLiteral("/s/hi.wav"));
        QCOMPARE(session.subjects[0].length, QStringLiteral("0"));
    }

    // A tab inside a value turns into a blank. Tabs at either end are trimmed like blanks.
    void tabsInNamesBecomeBlanks()
    {
        const TrainingSession session =
            Read("[General]\r\nTotalSubjects=1\r\n[Subject1]\r\nSubjectName=a\tb\r\n"
                 "AudioFile=x.wav\r\nImageFile=p\tq.jpg\t\t\r\nRepetitions=4\r\n");
        QCOMPARE(session.subjects.size(), 1);
        QCOMPARE(session.subjects[0].name, QStringLiteral("a b"));
        QCOMPARE(session.subjects[0].soundFile, QStringLiteral("x.wav"));
        // Tabs before the line end are blanks around the value; those inside
        // become blanks, and trailing blanks go.
        QCOMPARE(session.subjects[0].pictureFile, QStringLiteral("p q.jpg"));
        QCOMPARE(session.subjects[0].repetitions, 4);
    }

    // Only the pause and break take the given defaults. Everything else in the expected session
    // stays default-constructed.
    void missingValuesTakeTheirDefaults()
    {
        const SessionDefaults defaults{QStringLiteral("7"), QStringLiteral("9")};
        TrainingSession expected;
        expected.subjectPause = QStringLiteral("7");
        expected.breakTime = QStringLiteral("9");
        // An empty SubjectPause and a missing BreakTime both fall back to the defaults.
        QCOMPARE(ReadSessionBytes("[General]\r\nSubjectPause=\r\n", defaults), expected);
        // An explicit "0" is kept: the default applies only when the value is empty or missing.
        QCOMPARE(ReadSessionBytes("[General]\r\nSubjectPause=0\r\nBreakTime=1\r\n", defaults)
                     .subjectPause,
                 QStringLiteral("0"));
    }

    // A missing file, a file in a missing folder, and a path that is a folder all read as an empty
    // session rather than failing.
    void unreadableFilesReadAsEmptySessions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << QStringLiteral("nothing.chw");
        QTest::newRow("missing folder") << QStringLiteral("nowhere/nothing.chw");
        QTest::newRow("folder") << QStringLiteral("folder");
    }

    void unreadableFilesReadAsEmptySessions()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        // The folder is made for every row, so the "folder" row names a real directory.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        const TrainingSession session = ReadSessionFile(dir.filePath(name), Defaults);
        TrainingSession expected;
        expected.subjectPause = QStringLiteral("15");
        expected.breakTime = QStringLiteral("20");
        QCOMPARE(session, expected);
        // With no subjects only the break counts: 20 × 60 = 1200 seconds, shown as 20.00 minutes.
        QCOMPARE(SessionLengthText(SessionLengthSeconds(session)),
                 QStringLiteral("20.00 Minute(s)"));
    }

    // Names and file paths keep at most 256 characters when read back. Shorter ones come back
    // whole.
    void longTextsReadBackUpTo256Characters_data()
    {
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("read");
        QTest::newRow("254") << 254 << 254;
        QTest::newRow("255") << 255 << 255;
        QTest::newRow("256") << 256 << 256;
        QTest::newRow("257") << 257 << 256;
        QTest::newRow("300") << 300 << 256;
    }

    void longTextsReadBackUpTo256Characters()
    {
        QFETCH(int, written);
        QFETCH(int, read);
        const auto text = [](QChar fill, int size) {
            // Makes a path of exactly size characters: 1 + (size − 5) + 4. For 257 that is "/",
            // 252 fill characters and ".wav", and cutting to 256 loses the final "v".
            return QStringLiteral("/") + QString(size - 5, fill) + QStringLiteral(".wav");
        };
        TrainingSession session;
        session.name = QString(written, u'n');
        session.subjects = {MakeSubject(QString(written, u's'), QStringLiteral("1"))};
        session.subjects[0].soundFile = text(u'a', written);
        session.subjects[0].pictureFile = text(u'p', written);

        // The session goes through SessionFileBytes and back through Read, so the limit shows on
        // reading what was written.
        const TrainingSession back = Read(SessionFileBytes(session));
        QCOMPARE(back.name, QString(read, u'n'));
        QCOMPARE(back.subjects.size(), 1);
        QCOMPARE(back.subjects[0].name, QString(read, u's'));
        QCOMPARE(back.subjects[0].soundFile, text(u'a', written).left(read));
        QCOMPARE(back.subjects[0].pictureFile, text(u'p', written).left(read));
    }

    // A value longer than its entry field is cut to what the field holds, and
    // a cut that ends in blanks loses them: the file the window saves then
    // reads back as the window showed it.
    void longValuesReadAsTheirFieldsHoldThem_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("read");

        // The numeric fields PlayFor, SubjectPause and BreakTime are cut at 64 characters. 63
        // digits serve as the prefix for the rows whose 64th character is not a digit.
        const QString digits = QString(64, u'7');
        const QString cut = digits.left(63);
        QTest::newRow("64 digits") << QStringLiteral("PlayFor") << digits << digits;
        QTest::newRow("65 digits") << QStringLiteral("PlayFor") << digits + u'8' << digits;
        // Cutting 63 digits plus " 5" at 64 ends on the blank, which is then trimmed, leaving 63
        // digits.
        QTest::newRow("blank as the 64th")
            << QStringLiteral("PlayFor") << cut + QStringLiteral(" 5") << cut;
        // The first 64 characters are 61 digits, a blank, a tab and a blank. All three trailing
        // blanks are trimmed, leaving 61 digits.
        QTest::newRow("blanks and a tab up to the 64th")
            << QStringLiteral("SubjectPause") << digits.left(61) + QStringLiteral(" \t  9")
            << digits.left(61);
        QTest::newRow("300 digits")
            << QStringLiteral("BreakTime") << QString(300, u'9') << QString(64, u'9');
        // The bird is a surrogate pair, two UTF-16 units. After 63 digits it would fill places 64
        // and 65, so the cut drops the whole bird rather than half of it.
        QTest::newRow("bird across the 64th")
            << QStringLiteral("BreakTime") << cut + QStringLiteral("\U0001F426") << cut;
        QTest::newRow("blanks around a short value")
            << QStringLiteral("BreakTime") << QStringLiteral(" \t 30 \t") << QStringLiteral("30");
        // Name and time fields are cut at 256 characters. 255 letters are followed by a blank as
        // the 256th, which is then trimmed.
        const QString name = QString(255, u'n');
        QTest::newRow("name with a blank as the 256th")
            << QStringLiteral("TrainingSessionName") << name + QStringLiteral(" and more") << name;
        QTest::newRow("start time with a blank as the 256th")
            << QStringLiteral("PlayStart") << name + QStringLiteral(" AM") << name;
        QTest::newRow("end time with a blank as the 256th")
            << QStringLiteral("PlayEnd") << name + QStringLiteral(" PM") << name;
        QTest::newRow("bird across the 256th")
            << QStringLiteral("TrainingSessionName") << name + QStringLiteral("\U0001F426") << name;
        // 254 letters plus the two-unit bird end exactly at 256, so the bird stays and the z goes.
        QTest::newRow("bird ending at the 256th") << QStringLiteral("TrainingSessionName")
                                                  << name.left(254) + QStringLiteral("\U0001F426z")
                                                  << name.left(254) + QStringLiteral("\U0001F426");
    }

    void longValuesReadAsTheirFieldsHoldThem()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, read);
        // Maps each tested key to the field it fills, so one test body covers all six keys.
        const auto valueOf = [&key](const TrainingSession& session) {
            const QHash<QString, QString> values = {
                {QStringLiteral("TrainingSessionName"), session.name},
                {QStringLiteral("PlayStart"), session.schedule.start},
                {QStringLiteral("PlayEnd"), session.schedule.end},
                {QStringLiteral("PlayFor"), session.schedule.playFor},
                {QStringLiteral("SubjectPause"), session.subjectPause},
                {QStringLiteral("BreakTime"), session.breakTime},
            };
            return values.value(key);
        };
        const TrainingSession session =
            Read("[General]\r\n" + key.toUtf8() + '=' + value.toUtf8() + "\r\n");
        QCOMPARE(valueOf(session), read);

        const QByteArray written = SessionFileBytes(session);
        // The saved file holds the already cut value, and reading it again gives the same session.
        // A second save changes nothing.
        QVERIFY(written.contains("\r\n" + key.toUtf8() + '=' + read.toUtf8() + "\r\n"));
        QCOMPARE(Read(written), session);
    }

    // Files that once read back differently after a save, kept as they were
    // found: each reads as the session it is written as.
    void oddFilesReadBackAsWritten_data()
    {
        // CHIRPWISE_TEST_DATA is a string-literal macro joined to the subfolder name at compile
        // time.
        QTest::addColumn<QString>("path");
        const QDir folder(QStringLiteral(CHIRPWISE_TEST_DATA "/roundtrip"));
        const QStringList names = folder.entryList({QStringLiteral("*.chw")}, QDir::Files);
        // Without this check an empty folder would give no rows, and the test would pass without
        // reading anything.
        QVERIFY(!names.isEmpty());
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << folder.filePath(name);
    }

    void oddFilesReadBackAsWritten()
    {
        QFETCH(QString, path);
        const TrainingSession session = ReadSessionFile(path, Defaults);
        // Each file, however odd, reads its numeric fields within MaxTypedNumberLength.
        QVERIFY(session.schedule.playFor.size() <= MaxTypedNumberLength);
        QVERIFY(session.subjectPause.size() <= MaxTypedNumberLength);
        QVERIFY(session.breakTime.size() <= MaxTypedNumberLength);
        const QByteArray written = SessionFileBytes(session);
        const TrainingSession back = Read(written);
        QCOMPARE(back, session);
        // Writing the reread session gives the same bytes, so the output settles after one save.
        QCOMPARE(SessionFileBytes(back), written);
    }

    // Fixes the key order and CRLF line ends of written files. An empty length is written as an
    // empty value.
    void writesTheExactFile()
    {
        TrainingSession session = TwoSubjectsSession();
        session.subjects[0].length.clear();
        const QByteArray expected =
            "[General]\r\nTrainingSessionName=Morning\r\nPlaySetting=2\r\n"
            "PlayStart=08:30 AM\r\nPlayEnd=09:15 AM\r\nPlayFor=12\r\n"
            "SubjectPause=4\r\nBreakTime=2\r\nTotalSubjects=2\r\n"
            "[Subject1]\r\nSubjectName=Hello\r\nAudioFile=/s/hello.wav\r\n"
            "ImageFile=\r\nRepetitions=3\r\nPause=2\r\nLength=\r\nEnable=Yes\r\n"
            "[Subject2]\r\nSubjectName=Pretty bird\r\nAudioFile=pretty.wav\r\n"
            "ImageFile=bird.jpg\r\nRepetitions=5\r\nPause=1\r\nLength=.5\r\n"
            "Enable=No\r\n";
        QCOMPARE(SessionFileBytes(session), expected);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.chw"));
        // The file on disk holds exactly the bytes SessionFileBytes gives.
        QCOMPARE(Failure(WriteSessionFile(path, session)), QString());
        QCOMPARE(ReadBytes(path), expected);

        // An empty length reads back as 0.
        QCOMPARE(ReadSessionFile(path, Defaults).subjects[0].length, QStringLiteral("0"));
    }

    // PlayFor is always written as 1, even though 0, 3 and a missing value also read as PlayFor.
    void writesPlayForAsOne()
    {
        TrainingSession session;
        session.schedule.mode = PlayMode::PlayFor;
        QVERIFY(SessionFileBytes(session).contains("\r\nPlaySetting=1\r\n"));
    }

    // Covers "=", brackets and ";" in a value, an empty play-for, a length far beyond a typical
    // one, the 16-bit extremes and backslashes. All of them must read back equal.
    void valuesSurviveWritingAndReading()
    {
        TrainingSession session = TwoSubjectsSession();
        session.name = QStringLiteral("a = b [c] ; d");
        session.schedule.mode = PlayMode::PlayFor;
        session.schedule.playFor.clear();
        session.subjects.append(MakeSubject(QStringLiteral("Loud"), QStringLiteral("100000")));
        session.subjects.last().repetitions = -32768;
        session.subjects.last().pauseSeconds = 32767;
        session.subjects.last().pictureFile = QStringLiteral("C:\\Birds\\loud.jpg");
        QCOMPARE(Read(SessionFileBytes(session)), session);
    }

    // Each CR or LF in a value is written as a blank, so the CRLF after "Evening" becomes two
    // blanks. No text in a value can start a section line.
    void lineBreaksInValuesStartNoLinesOfTheirOwn()
    {
        TrainingSession session;
        session.name = QStringLiteral("Evening\r\n[Subject1]\nSubjectName=Sneaky\rAudioFile=x.wav");
        const QByteArray bytes = SessionFileBytes(session);
        QVERIFY(bytes.contains(
            "TrainingSessionName=Evening  [Subject1] SubjectName=Sneaky AudioFile=x.wav\r\n"));
        // Even a file that asks for a subject finds no section for it.
        const TrainingSession back =
            Read(QByteArray(bytes).replace("TotalSubjects=0", "TotalSubjects=1"));
        QCOMPARE(back.subjects.size(), 0);
        QCOMPARE(back.name, QString(session.name).replace(u'\r', u' ').replace(u'\n', u' '));
    }

    // A shorter session written over a longer file must leave none of the removed subject behind.
    // No leftover file of any kind may remain in the folder.
    void savingOverALargerSessionLeavesNoStaleSubjects()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("session.chw"));
        WriteBytes(path, TwoSubjects);
        TrainingSession session = ReadSessionFile(path, Defaults);
        session.subjects.removeLast();
        QCOMPARE(Failure(WriteSessionFile(path, session)), QString());
        const QByteArray bytes = ReadBytes(path);
        QVERIFY(bytes.contains("TotalSubjects=1\r\n"));
        QVERIFY(!bytes.contains("Subject2"));
        QVERIFY(!bytes.contains("Pretty bird"));
        QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("session.chw")});
    }

    // Greek and Chinese text is written as UTF-8 and reads back unchanged. EmptySession supplies
    // the defaults and play times.
    void textOutsideWindows1252SurvivesSaveAndReopen()
    {
        TrainingSession session = EmptySession(Defaults, QTime(7, 30));
        session.name = QStringLiteral("Χαίρε πουλάκι 你好");
        session.subjects = {MakeSubject(QStringLiteral("Γεια"), QStringLiteral("1"))};
        session.subjects[0].soundFile = QStringLiteral("/ήχοι/γεια.wav");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("greek.chw"));
        QCOMPARE(Failure(WriteSessionFile(path, session)), QString());
        QVERIFY(ReadBytes(path).contains("TrainingSessionName=" + session.name.toUtf8() + "\r\n"));
        QCOMPARE(ReadSessionFile(path, Defaults), session);
    }

    // Text that Windows-1252 can hold is written in it, with é as 0xE9 and € as 0x80. Read maps
    // those bytes back to the same characters.
    void latinTextIsWrittenInWindows1252()
    {
        TrainingSession session;
        session.name = QStringLiteral("Café €");
        const QByteArray bytes = SessionFileBytes(session);
        QVERIFY(bytes.contains("TrainingSessionName=Caf\xE9 \x80\r\n"));
        QCOMPARE(Read(bytes).name, session.name);
    }

    // Files with every reading rule at work, and the bytes the program wrote
    // after opening them when its session lived in the window's fields.
    void rewritesFilesAsBefore_data()
    {
        // Each name has a .chw file to read and a .written.chw file holding the bytes a save of it
        // must produce.
        QTest::addColumn<QString>("name");
        QTest::newRow("Windows-1252") << QStringLiteral("quirks-cp1252");
        QTest::newRow("UTF-8") << QStringLiteral("quirks-utf8");
    }

    void rewritesFilesAsBefore()
    {
        QFETCH(QString, name);
        const QString source = QStringLiteral(CHIRPWISE_TEST_DATA "/") + name;
        const QByteArray original = ReadBytes(source + QStringLiteral(".chw"));
        const QByteArray written = ReadBytes(source + QStringLiteral(".written.chw"));
        QVERIFY(!original.isEmpty());
        QVERIFY(!written.isEmpty());

        const TrainingSession session = Read(original);
        // Writing must match the stored bytes exactly, and those bytes must read as the same
        // session.
        QCOMPARE(SessionFileBytes(session), written);
        // What was written reads as the same session.
        QCOMPARE(Read(written), session);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rewritten.chw"));
        // Goes through ReadSessionFile and WriteSessionFile as well, so the file paths give the
        // same result as the byte functions.
        const TrainingSession fromFile = ReadSessionFile(source + QStringLiteral(".chw"), Defaults);
        QCOMPARE(Failure(WriteSessionFile(path, fromFile)), QString());
        QCOMPARE(ReadBytes(path), written);
    }

    // room is the byte limit given to FailDevice. With roomBeforeTheEnd it is counted back from
    // the file size, so "all but the last byte" gives size − 1. One row sets the limit past the
    // old file's length, and one has no old file at all.
    void saveThatFailsPartWayKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("oldFile");
        QTest::addColumn<qint64>("room");
        QTest::addColumn<bool>("roomBeforeTheEnd");
        QTest::newRow("no byte") << true << qint64(0) << false;
        QTest::newRow("one byte") << true << qint64(1) << false;
        QTest::newRow("longer than the old file")
            << true << qint64(TwoSubjects.size() + 1) << false;
        QTest::newRow("all but the last byte") << true << qint64(1) << true;
        QTest::newRow("no old file") << false << qint64(100) << false;
    }

    void saveThatFailsPartWayKeepsTheOldFile()
    {
        QFETCH(bool, oldFile);
        QFETCH(qint64, room);
        QFETCH(bool, roomBeforeTheEnd);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("session.chw"));
        if (oldFile)
            WriteBytes(path, TwoSubjects);
        TrainingSession session = TwoSubjectsSession();
        // Fifty more subjects make the new file longer than TwoSubjects, so every limit in the
        // rows falls part way through it.
        for (int i = 0; i < 50; ++i)
            session.subjects.append(
                MakeSubject(QStringLiteral("Word %1").arg(i), QStringLiteral("2")));
        const qint64 size = SessionFileBytes(session).size();
        const qint64 limit = roomBeforeTheEnd ? size - room : room;
        // WriteSessionFile takes a factory that wraps the QIODevice it writes through. Here it
        // wraps it in a FailDevice built with the row's limit.
        const auto failing = [limit](QIODevice& file) {
            return std::make_unique<FailDevice>(file, limit);
        };

        const Outcome<RunTimeError> written = WriteSessionFile(path, session, failing);
        QVERIFY(written.failed());
        // Whatever the limit, the failure is reported as DeviceIoError.
        QCOMPARE(written.reason().number, int(RunTimeError::DeviceIoError));
        // The old file keeps its bytes, or stays absent when there was none. The folder listing
        // shows no partial or temporary file was left.
        QCOMPARE(ReadBytes(path), oldFile ? TwoSubjects : QByteArray());
        QCOMPARE(Entries(dir.path()),
                 oldFile ? QStringList{QStringLiteral("session.chw")} : QStringList());

        // With room for every byte the same save goes through.
        const auto roomy = [size](QIODevice& file) {
            return std::make_unique<FailDevice>(file, size);
        };
        QCOMPARE(Failure(WriteSessionFile(path, session, roomy)), QString());
        QCOMPARE(ReadBytes(path), SessionFileBytes(session));
    }

    void saveOnAFullDiskKeepsTheOldFileAndSaysSo()
    {
        SmallDisk dir;
        // Skipped rather than failed where no small file system can be mounted.
        if (!dir.isMounted())
            QSKIP("cannot mount a small file system here");
        const QString path = dir.filePath(QStringLiteral("session.chw"));
        WriteBytes(path, TwoSubjects);
        // The disk is filled only after the old file is in place, so only the new write runs out
        // of room.
        dir.fill();
        // The new file is small enough to wait in a write buffer until the end.
        const TrainingSession session = TwoSubjectsSession();

        const Outcome<RunTimeError> written = WriteSessionFile(path, session);
        QVERIFY(written.failed());
        // Even when the write fails late, the result is DiskFull and the old file and folder stay
        // unchanged.
        QCOMPARE(written.reason().number, int(RunTimeError::DiskFull));
        QCOMPARE(ReadBytes(path), TwoSubjects);
        QCOMPARE(Entries(dir.path()),
                 (QStringList{QStringLiteral("filler"), QStringLiteral("session.chw")}));
    }

    // A missing parent folder and a regular file used as a folder give the same error number. A
    // target that is itself a folder gives another.
    void failedWritesAreReportedAndChangeNothing_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("number");
        QTest::newRow("inside a missing folder") << QStringLiteral("missing/s.chw") << 76;
        QTest::newRow("below a regular file") << QStringLiteral("file.txt/s.chw") << 76;
        QTest::newRow("target is a folder") << QStringLiteral("folder") << 75;
    }

    void failedWritesAreReportedAndChangeNothing()
    {
        QFETCH(QString, target);
        QFETCH(int, number);
        QTemporaryDir dir;
        // file.txt serves both as a parent that is not a folder and as a file whose bytes must
        // stay untouched.
        WriteBytes(dir.filePath(QStringLiteral("file.txt")), "keep me");
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        const Outcome<RunTimeError> written =
            WriteSessionFile(dir.filePath(target), TwoSubjectsSession());
        QVERIFY(written.failed());
        QCOMPARE(written.reason().number, number);
        QCOMPARE(ReadBytes(dir.filePath(QStringLiteral("file.txt"))), QByteArray("keep me"));
        QCOMPARE(Entries(dir.path()),
                 (QStringList{QStringLiteral("file.txt"), QStringLiteral("folder")}));
        // A failed save into the folder row must also leave that folder empty.
        QCOMPARE(Entries(dir.filePath(QStringLiteral("folder"))), QStringList());
    }

    void garbageReadsWithoutHarm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray random(64 * 1024, Qt::Uninitialized);
        // The fixed seed makes the random bytes the same on every run.
        QRandomGenerator generator(7);
        for (char& byte : random)
            byte = char(generator.bounded(256));
        QTest::newRow("random bytes") << random;
        QTest::newRow("a 10 MB line")
            << QByteArray("[General]\r\nTrainingSessionName=") + QByteArray(10 * 1024 * 1024, 'x');
        static const char withNuls[] = "[General]\0\r\nTotalSubjects=\0"
                                       "3\r\n";
        // sizeof minus one drops the literal's final NUL. The sized QByteArray keeps the NULs
        // inside the text.
        QTest::newRow("NUL bytes") << QByteArray(withNuls, sizeof withNuls - 1);
    }

    void garbageReadsWithoutHarm()
    {
        QFETCH(QByteArray, bytes);
        const TrainingSession session = Read(bytes);
        // None of these inputs yields a subject, and none may leave a name beyond the
        // 256-character cut.
        QCOMPARE(session.subjects.size(), 0);
        QVERIFY(session.name.size() <= 256);
    }

    // An empty session takes PlayFor with "5" to play for and the given defaults. Both times are
    // the given clock time in 12-hour form with seconds dropped: 21:11:59 gives "09:11 PM", not
    // rounded up.
    void emptySession()
    {
        TrainingSession expected;
        expected.schedule = {PlayMode::PlayFor, QStringLiteral("5"), QStringLiteral("09:11 PM"),
                             QStringLiteral("09:11 PM")};
        expected.subjectPause = QStringLiteral("7");
        expected.breakTime = QStringLiteral("9");
        QCOMPARE(EmptySession({QStringLiteral("7"), QStringLiteral("9")}, QTime(21, 11, 59)),
                 expected);
    }

    // Length is the sum of every subject's length, plus one subject pause per subject, plus the
    // break time in minutes × 60.
    void sessionLength_data()
    {
        QTest::addColumn<TrainingSession>("session");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        TrainingSession session;
        session.subjectPause = QStringLiteral("15");
        session.breakTime = QStringLiteral("20");
        QTest::newRow("no subjects") << session << 1200.0 << QStringLiteral("20.00 Minute(s)");

        session.subjects = {MakeSubject(QStringLiteral("a"), QStringLiteral("12.5")),
                            MakeSubject(QStringLiteral("b"), QStringLiteral("30"))};
        // 12.5 + 30 = 42.5, plus 2 × 15 = 30, plus 20 × 60 = 1200, gives 1272.5 seconds. Divided
        // by 60 that is 21.208…, shown as "21.21".
        QTest::newRow("two subjects") << session << 1272.5 << QStringLiteral("21.21 Minute(s)");

        TrainingSession disabled = session;
        disabled.subjects[0].enabled = false;
        // Switching a subject off does not remove it from the total.
        QTest::newRow("a disabled subject still counts")
            << disabled << 1272.5 << QStringLiteral("21.21 Minute(s)");

        TrainingSession typed = session;
        typed.subjects[0].length = QStringLiteral("12.50");
        typed.subjects[1].length = QStringLiteral("30 s");
        // Typed lengths count by their leading number, so "12.50" is 12.5 and "30 s" is 30.
        QTest::newRow("lengths as typed") << typed << 1272.5 << QStringLiteral("21.21 Minute(s)");

        TrainingSession noPauses = session;
        noPauses.subjectPause.clear();
        noPauses.breakTime.clear();
        // Empty pause and break count as 0, leaving 42.5 seconds, 0.708… minutes, shown as "0.71".
        QTest::newRow("empty pause and break count 0")
            << noPauses << 42.5 << QStringLiteral("0.71 Minute(s)");

        TrainingSession noLength = session;
        noLength.subjects[0].length.clear();
        // An empty length counts as 0: 30 + 2 × 15 + 1200 = 1260 seconds, exactly 21.00 minutes.
        QTest::newRow("empty length counts 0")
            << noLength << 1260.0 << QStringLiteral("21.00 Minute(s)");
    }

    void sessionLength()
    {
        QFETCH(TrainingSession, session);
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(SessionLengthSeconds(session), seconds);
        QCOMPARE(SessionLengthText(SessionLengthSeconds(session)), text);
    }
};

// Runs the tests under a QCoreApplication with no GUI. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(SessionFileTest)
#include "tst_sessionfile.moc"
