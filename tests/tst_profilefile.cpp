// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/profilefile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Chirpwise;

namespace {

// Reads a whole file for comparison; a file that cannot be opened gives an empty array, so a
// missing file compares equal to empty expected bytes.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The description of what went wrong, empty when the save succeeded.
QString saveError(const ProfileFile& profile, const QString& path)
{
    // Only a failed outcome carries a reason, so the success case returns an empty string, which
    // the tests compare against QString().
    const Outcome<RunTimeError> saved = profile.save(path);
    return saved.failed() ? saved.reason().description : QString();
}

// Succeeds only if the file opens for writing and every byte is written, so a short write fails
// the QVERIFY that wraps it.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Qt Test cases for ProfileFile; each slot ending in _data fills the rows that the slot of the
// same name reads back with QFETCH, and Qt runs the test slot once per row.
class ProfileFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsSectionsAndKeys_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // Turns the char literals into QStrings so each row below fits on one or two lines and
        // stays in column order: row name, file bytes, section, key, expected value.
        const auto row = [](const char* name, const QByteArray& file, const char* section,
                            const char* key, const QString& expected) {
            QTest::newRow(name) << file << QString::fromUtf8(section) << QString::fromUtf8(key)
                                << expected;
        };
        // The value passed as the default to value(); rows expecting it show that the key counts
        // as absent, whether missing, empty or misplaced.
        const QString fallback = QStringLiteral("<default>");
        const QByteArray general = "[General]\r\nTrainingSessionName=Morning words\r\n"
                                   "SubjectPause=15\r\n[Subject1]\r\nSubjectName=Hello\r\n";
        row("plain", general, "General", "SubjectPause", QStringLiteral("15"));
        row("second section", general, "Subject1", "SubjectName", QStringLiteral("Hello"));
        row("names in other case", general, "gENERAL", "subjectpause", QStringLiteral("15"));
        row("file names in other case", "[gEnErAl]\r\nsUbJeCtPaUsE=9\r\n", "General",
            "SubjectPause", QStringLiteral("9"));
        row("non-ASCII names in other case", "[Général]\r\nÉtat=ok\r\n", "GÉNÉRAL", "état",
            QStringLiteral("ok"));
        row("blanks inside the value kept", general, "General", "TrainingSessionName",
            QStringLiteral("Morning words"));
        row("blanks around value and key", "[General]\r\n  \tName \t=  \t a  b \t \r\n", "General",
            "Name", QStringLiteral("a  b"));
        row("blanks around the section name", "[ General\t]\r\nName=x\r\n", "General", "Name",
            QStringLiteral("x"));
        // Only spaces and tabs are trimmed, so the no-break space on each side of x stays in the
        // value.
        row("no-break space is not a blank", "[General]\r\nName=\xc2\xa0x\xc2\xa0\r\n", "General",
            "Name", QStringLiteral("\u00a0x\u00a0"));
        row("value holds an equals sign", "[General]\r\nName=a=b\r\n", "General", "Name",
            QStringLiteral("a=b"));
        row("blank lines", "\r\n\r\n[General]\r\n\r\n   \r\n\t\r\nName=x\r\n\r\n", "General",
            "Name", QStringLiteral("x"));
        row("LF line ends", "[A]\nK=1\n[General]\nName=x\nOther=y\n", "General", "Name",
            QStringLiteral("x"));
        row("CR line ends", "[A]\rK=1\r[General]\rName=x\rOther=y\r", "General", "Name",
            QStringLiteral("x"));
        row("CR line ends, last key", "[A]\rK=1\r[General]\rName=x\rOther=y\r", "General", "Other",
            QStringLiteral("y"));
        row("mixed line ends", "[General]\nA=1\r\nB=2\rC=3", "General", "C", QStringLiteral("3"));
        // A CR followed by CR LF still ends the line cleanly, leaving Name as plain "x" with
        // nothing stray after it.
        row("CR CR LF", "[General]\r\r\nName=x\r\r\n", "General", "Name", QStringLiteral("x"));
        row("no line end at the end", "[General]\r\nName=x", "General", "Name",
            QStringLiteral("x"));
        // Anything after the closing bracket is ignored, so the section is still named General.
        row("text after the bracket", "[General] old\r\nName=x\r\n", "General", "Name",
            QStringLiteral("x"));
        row("missing key", general, "General", "PlayFor", fallback);
        row("missing section", general, "Subject2", "SubjectName", fallback);
        row("key of another section", general, "General", "SubjectName", fallback);
        // A key above the first header belongs to no section, so it is not found under General
        // even though General holds other keys.
        row("key before any section", "Name=x\r\n[General]\r\nPause=1\r\n", "General", "Name",
            fallback);
        // Even asking for the empty section name does not reach keys written before the first
        // header.
        row("key before any section, empty section name", "Name=x\r\n[General]\r\n", "", "Name",
            fallback);
        // An empty value reads the same as a missing key: the caller's default comes back.
        row("empty value", "[General]\r\nName=\r\n", "General", "Name", fallback);
        row("only blanks as value", "[General]\r\nName= \t \r\n", "General", "Name", fallback);
        row("line without equals sign is no key", "[General]\r\nName\r\nName=x\r\n", "General",
            "Name", QStringLiteral("x"));
        row("unclosed bracket is no section", "[General]\r\n[Other\r\nName=x\r\n", "General",
            "Name", QStringLiteral("x"));
        row("first of a repeated key", "[General]\r\nName=first\r\nname=second\r\n", "General",
            "Name", QStringLiteral("first"));
        // The first copy of a repeated key wins even when it is empty, so the fallback is returned
        // instead of "second".
        row("first of a repeated key, even if empty", "[General]\r\nName=\r\nName=second\r\n",
            "General", "Name", fallback);
        // A later header matching an earlier one in another case adds nothing; its keys are
        // neither read nor merged, as the next row shows for Extra.
        row("repeated section: first copy's value",
            "[General]\r\nName=first\r\n[S]\r\nK=1\r\n"
            "[GENERAL]\r\nName=second\r\nExtra=1\r\n",
            "General", "Name", QStringLiteral("first"));
        row("repeated section: later copy ignored",
            "[General]\r\nName=first\r\n[S]\r\nK=1\r\n"
            "[GENERAL]\r\nName=second\r\nExtra=1\r\n",
            "General", "Extra", fallback);
        // Values are capped at 256 UTF-16 units; exactly 256 passes whole, while one more
        // character is dropped in the next row.
        row("256 characters whole", "[S]\r\nK=" + QByteArray(256, 'a') + "\r\n", "S", "K",
            QString(256, u'a'));
        row("257 characters cut to 256", "[S]\r\nK=" + QByteArray(256, 'a') + "b\r\n", "S", "K",
            QString(256, u'a'));
        // 255 letters plus a two-unit character make 257 units; cutting at 256 would leave a lone
        // high surrogate, so the whole pair goes and 255 remain.
        row("cut never splits a surrogate pair",
            "[S]\r\nK=" + QByteArray(255, 'a') + "\xf0\x9f\x90\xa6\r\n", "S", "K",
            QString(255, u'a'));
        // 254 letters plus the two-unit character make exactly 256, so the pair is kept and only
        // the trailing z is cut.
        row("surrogate pair ending at 256 kept",
            "[S]\r\nK=" + QByteArray(254, 'a') + "\xf0\x9f\x90\xa6z\r\n", "S", "K",
            QString(254, u'a') + QStringLiteral("\U0001F426"));
        row("empty file", "", "General", "Name", fallback);
    }

    void readsSectionsAndKeys()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const ProfileFile profile = ProfileFile::fromBytes(file);
        // Every row passes the same "<default>" text as the fallback string, so the missing-key
        // rows compare against it.
        QCOMPARE(profile.value(section, key, QStringLiteral("<default>")), expected);
    }

    void decodesUtf8OrWindows1252_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ASCII") << QByteArray("Polly") << QStringLiteral("Polly");
        QTest::newRow("Windows-1252") << QByteArray("Caf\xe9 \x80 5 \x93hi\x94")
                                      << QStringLiteral("Caf\u00e9 \u20ac 5 \u201chi\u201d");
        // Bytes Windows-1252 leaves undefined still decode, each to the code point with the same
        // number, so no byte is lost.
        QTest::newRow("undefined Windows-1252 bytes")
            << QByteArray("\xe9\x81\x8d\x8f\x90\x9d")
            << QStringLiteral("é\u0081\u008d\u008f\u0090\u009d");
        QTest::newRow("UTF-8 Greek") << QByteArray("\xce\x9a\xce\xb1\xce\xbb\xce\xb7\xce\xbc\xce"
                                                   "\xad\xcf\x81\xce\xb1")
                                     << QStringLiteral("Καλημέρα");
        QTest::newRow("UTF-8 Chinese")
            << QByteArray("\xe4\xbd\xa0\xe5\xa5\xbd \xe9\xb8\x9f") << QStringLiteral("你好 鸟");
        QTest::newRow("UTF-8 Latin")
            << QByteArray("Caf\xc3\xa9 \xe2\x82\xac") << QStringLiteral("Café €");
        // One byte that is not UTF-8 makes the whole file Windows-1252.
        QTest::newRow("mostly UTF-8 with one stray byte")
            << QByteArray("Caf\xc3\xa9 \xe9") << QStringLiteral("Caf\u00c3\u00a9 \u00e9");
        // Overlong and surrogate encodings fail UTF-8 validation, so these rows fall back to
        // Windows-1252 byte by byte.
        QTest::newRow("overlong UTF-8 is not UTF-8")
            << QByteArray("\xc0\xaf") << QStringLiteral("\u00c0\u00af");
        QTest::newRow("encoded surrogate is not UTF-8")
            << QByteArray("\xed\xa0\x80") << QStringLiteral("\u00ed\u00a0\u20ac");
        QTest::newRow("cut-off UTF-8 at the end is not UTF-8")
            << QByteArray("ab\xe2\x82") << QStringLiteral("ab\u00e2\u201a");
    }

    void decodesUtf8OrWindows1252()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        // The value is appended without a line end, relying on the last line being read even when
        // unterminated.
        const ProfileFile profile = ProfileFile::fromBytes("[General]\r\nName=" + value);
        QCOMPARE(profile.value(u"General", u"Name"), expected);
    }

    void everyWindows1252ByteReadsAndWritesBack()
    {
        QByteArray bytes;
        // Bytes from 0x21 up skip CR, LF, tab and space, which the reader splits on or trims, so
        // every byte lands inside the value.
        for (int b = 0x21; b <= 0xFF; ++b)
            bytes += char(b);
        const QByteArray file = "[S]\r\nK=" + bytes + "\r\n";
        const QString text = ProfileFile::fromBytes(file).value(u"S", u"K");
        // One UTF-16 unit per byte shows each of the 223 bytes decoded singly, including the
        // undefined ones.
        QCOMPARE(text.size(), bytes.size());
        ProfileFile written;
        written.setValue(u"S", u"K", text);
        // Writing the decoded text back must pick Windows-1252 again and reproduce the exact
        // bytes, CR LF endings included.
        QCOMPARE(written.toBytes(), file);
    }

    void skipsUtf8ByteOrderMark()
    {
        // The three leading bytes are the UTF-8 byte order mark; they must not become part of the
        // first header, and the é after it still decodes as UTF-8.
        const ProfileFile profile =
            ProfileFile::fromBytes("\xef\xbb\xbf[General]\r\nName=Caf\xc3\xa9\r\n");
        QCOMPARE(profile.value(u"General", u"Name"), QStringLiteral("Café"));
    }

    void loadsFromDisk()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("old.chw"));
        // Bytes 0xE9 and 0x80 are not valid UTF-8, so loading falls back to Windows-1252 and
        // yields the é and euro sign.
        QVERIFY(writeBytes(path, "[General]\r\nTrainingSessionName=Caf\xe9 \x80\r\n"));
        QCOMPARE(ProfileFile::load(path).value(u"General", u"TrainingSessionName"),
                 QStringLiteral("Café €"));
    }

    void unreadableFilesReadAsEmpty_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << QStringLiteral("missing.chw");
        QTest::newRow("missing folder") << QStringLiteral("nowhere/missing.chw");
        QTest::newRow("folder") << QStringLiteral("folder.chw");
        QTest::newRow("empty name") << QString();
    }

    void unreadableFilesReadAsEmpty()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Each row makes this folder, so the "folder" row's path names a directory rather than a
        // file.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.chw")));
        // An empty name stays an empty path instead of being joined onto the temporary folder.
        const QString path = name.isEmpty() ? name : dir.filePath(name);
        QCOMPARE(ProfileFile::load(path).value(u"General", u"Name", QStringLiteral("d")),
                 QStringLiteral("d"));
        // A file that could not be read holds no sections, so it serialises to no bytes at all.
        QCOMPARE(ProfileFile::load(path).toBytes(), QByteArray());
    }

    void writesKeysInPlaceAndNewOnesAtTheEnd()
    {
        ProfileFile profile;
        profile.setValue(u"General", u"TrainingSessionName", u"Words");
        profile.setValue(u"General", u"PlaySetting", u"1");
        profile.setValue(u"Subject1", u"SubjectName", u"Hello");
        // An empty value is still written as "Length=", although reading it back returns the
        // default, as the empty-value read row shows.
        profile.setValue(u"Subject1", u"Length", u"");
        // An existing key keeps its place and spelling; names match in any case.
        profile.setValue(u"GENERAL", u"trainingsessionname", u"Evening words");
        // A new key goes to the end of its section, even when later sections exist.
        profile.setValue(u"general", u"TotalSubjects", u"1");
        // Enable lands after Length because new keys are appended to the end of their section.
        profile.setValue(u"Subject1", u"Enable", u"Yes");

        const QByteArray expected = "[General]\r\n"
                                    "TrainingSessionName=Evening words\r\n"
                                    "PlaySetting=1\r\n"
                                    "TotalSubjects=1\r\n"
                                    "[Subject1]\r\n"
                                    "SubjectName=Hello\r\n"
                                    "Length=\r\n"
                                    "Enable=Yes\r\n";
        QCOMPARE(profile.toBytes(), expected);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("new.chw"));
        QCOMPARE(saveError(profile, path), QString());
        // save() writes exactly what toBytes() returns.
        QCOMPARE(fileBytes(path), expected);
    }

    void changesALoadedFile()
    {
        // LF-only input is rewritten with CR LF, keys keep their place, and "a" updates A without
        // changing its spelling.
        ProfileFile profile = ProfileFile::fromBytes("[General]\nA=1\nB=2\n[Subject1]\nX=y\n");
        profile.setValue(u"General", u"a", u"3");
        // A section that does not exist yet is added after all existing sections.
        profile.setValue(u"Subject2", u"X", u"z");
        QCOMPARE(profile.toBytes(), QByteArray("[General]\r\nA=3\r\nB=2\r\n[Subject1]\r\nX=y\r\n"
                                               "[Subject2]\r\nX=z\r\n"));
    }

    void copiesOutliveTheOriginal()
    {
        auto original = std::make_unique<ProfileFile>(
            ProfileFile::fromBytes("[General]\r\nName=read\r\nPause=4\r\n"));
        original->setValue(u"General", u"Pause", u"5");
        original->setValue(u"Subject1", u"Enable", u"No");
        // The copy must hold its own data, including the unsaved edits, since the original is
        // destroyed right after and the copy is then read and serialised.
        const ProfileFile copy = *original;
        original.reset();
        QCOMPARE(copy.value(u"general", u"name"), QStringLiteral("read"));
        QCOMPARE(copy.value(u"SUBJECT1", u"ENABLE"), QStringLiteral("No"));
        QCOMPARE(copy.toBytes(), QByteArray("[General]\r\nName=read\r\nPause=5\r\n"
                                            "[Subject1]\r\nEnable=No\r\n"));
    }

    void keepsEveryValueOnItsLine()
    {
        ProfileFile profile;
        profile.setValue(u"General", u"Name", u"one\r\n[Evil]\nKey=1\rtwo");
        // Each CR and each LF becomes one space, so "\r\n" turns into two spaces and the text
        // stays on the single Name line.
        QCOMPARE(profile.toBytes(), QByteArray("[General]\r\nName=one  [Evil] Key=1 two\r\n"));
        const ProfileFile back = ProfileFile::fromBytes(profile.toBytes());
        // Reading the output back finds no Evil section; value() without a default returns an
        // empty string.
        QCOMPARE(back.value(u"Evil", u"Key"), QString());
    }

    void encodesWindows1252WhenEveryCharacterFits_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << QStringLiteral("Polly") << QByteArray("Polly");
        QTest::newRow("Latin-1 and euro")
            << QStringLiteral("Caf\u00e9 \u20ac \u201cok\u201d \u2013 \u0152uvre")
            << QByteArray("Caf\xe9 \x80 \x93ok\x94 \x96 \x8cuvre");
        QTest::newRow("undefined Windows-1252 byte") << QStringLiteral("a\u0081b")
                                                     << QByteArray("a\x81"
                                                                   "b");
        // Characters outside Windows-1252 switch the whole file to UTF-8, and no byte order mark
        // is written.
        QTest::newRow("Greek is UTF-8")
            << QStringLiteral("Καλή") << QByteArray("\xce\x9a\xce\xb1\xce\xbb\xce\xae");
        QTest::newRow("one Chinese character makes all UTF-8")
            << QStringLiteral("é鸟") << QByteArray("\xc3\xa9\xe9\xb8\x9f");
        // U+0080 is not a Windows-1252 character, because byte 0x80 stands for the euro sign
        // there, so it forces UTF-8.
        QTest::newRow("C1 control outside Windows-1252 is UTF-8")
            << QStringLiteral("a\u0080") << QByteArray("a\xc2\x80");
        // "Ã©" in Windows-1252 is the UTF-8 of "é"; it would read back wrong.
        QTest::newRow("Windows-1252 that looks like UTF-8 is UTF-8")
            << QStringLiteral("Ã©") << QByteArray("\xc3\x83\xc2\xa9");
    }

    void encodesWindows1252WhenEveryCharacterFits()
    {
        QFETCH(QString, value);
        QFETCH(QByteArray, bytes);
        ProfileFile profile;
        profile.setValue(u"S", u"K", value);
        QCOMPARE(profile.toBytes(), "[S]\r\nK=" + bytes + "\r\n");

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("text.chw"));
        QCOMPARE(saveError(profile, path), QString());
        // Loading the saved file must give back the same text, which checks that the encoding
        // chosen on writing is the one the reader detects.
        QCOMPARE(ProfileFile::load(path).value(u"S", u"K"), value);
    }

    void oneCharacterOutsideTheCodePageLateInTheFileMakesAllUtf8()
    {
        ProfileFile profile;
        profile.setValue(u"A", u"K", u"Caf\u00e9");
        profile.setValue(u"B", u"K", u"\u9e1f");
        // Café alone would fit Windows-1252, but the character in section B forces UTF-8 for every
        // line, so é is written as two bytes.
        QCOMPARE(profile.toBytes(),
                 QByteArray("[A]\r\nK=Caf\xc3\xa9\r\n[B]\r\nK=\xe9\xb8\x9f\r\n"));
    }

    void findsSectionsWithOrWithoutTheOneBefore_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("found");
        // previous is the number of the section before the one sought; the lookup still succeeds
        // when that hint is wrong, negative or past the end, and names match in any case.
        QTest::newRow("the next one") << QStringLiteral("b") << 0 << 1;
        QTest::newRow("the first one") << QStringLiteral("A") << -1 << 0;
        QTest::newRow("not the next one") << QStringLiteral("C") << 0 << 2;
        QTest::newRow("an earlier one") << QStringLiteral("a") << 1 << 0;
        QTest::newRow("after the last one") << QStringLiteral("B") << 2 << 1;
        QTest::newRow("a number out of range") << QStringLiteral("c") << -7 << 2;
        QTest::newRow("missing") << QStringLiteral("D") << 2 << -1;
        // X has the same length as B, the section after the hint, but must not match it.
        QTest::newRow("same length as the next") << QStringLiteral("X") << 0 << -1;
    }

    void findsSectionsWithOrWithoutTheOneBefore()
    {
        QFETCH(QString, section);
        QFETCH(int, previous);
        QFETCH(int, found);
        // The repeated [a] at the end is no section of its own.
        const ProfileFile profile =
            ProfileFile::fromBytes("[A]\r\nK=1\r\n[B]\r\nK=2\r\n[C]\r\nK=3\r\n[a]\r\nK=4\r\n");
        const qsizetype number = profile.findSection(section, previous);
        QCOMPARE(number, qsizetype(found));
        if (found >= 0)
            QCOMPARE(profile.value(number, u"K"), QString::number(found + 1));
    }

    void lineWriterWritesWhatTheFileWould_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        const auto row = [](const char* name, const QString& section, const QString& key,
                            const QString& value) {
            QTest::newRow(name) << section << key << value;
        };
        row("ASCII", QStringLiteral("General"), QStringLiteral("Name"), QStringLiteral("Polly"));
        row("empty value", QStringLiteral("General"), QStringLiteral("Name"), QString());
        row("Windows-1252", QStringLiteral("Général"), QStringLiteral("Nom"),
            QStringLiteral("Café € \u0081"));
        // Text whose Windows-1252 bytes would also be valid UTF-8 must be written as UTF-8 by the
        // line writer too.
        row("Windows-1252 that looks like UTF-8", QStringLiteral("S"), QStringLiteral("K"),
            QStringLiteral("Ã©"));
        row("UTF-8 in the section name", QStringLiteral("鸟"), QStringLiteral("K"),
            QStringLiteral("Café"));
        row("UTF-8 half-way through a value", QStringLiteral("S"), QStringLiteral("K"),
            QStringLiteral("Café 鸟 €"));
        row("character outside the BMP", QStringLiteral("S"), QStringLiteral("K"),
            QStringLiteral("é\U0001F426"));
        // Line breaks are in the section name and key as well as the value, so all three must be
        // flattened the same way the file does it.
        row("line breaks", QStringLiteral("S\r\n[T]"), QStringLiteral("K\nL"),
            QStringLiteral("one\r\n[Evil]\nKey=1\rtwo"));
        row("line breaks after UTF-8", QStringLiteral("S"), QStringLiteral("K"),
            QStringLiteral("鸟\r\nx=1"));
    }

    void lineWriterWritesWhatTheFileWould()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        ProfileFile profile;
        profile.setValue(u"First", u"A", u"1");
        profile.setValue(section, key, value);
        profile.setValue(u"Last", u"Z", u"26");
        const QByteArray expected = profile.toBytes();
        // Room for none of the lines, for all of them, and for many more.
        for (const qsizetype size : {qsizetype(0), expected.size(), qsizetype(1000)}) {
            // The size passed in must not change the output; 0, the exact size and a larger number
            // all produce the same bytes as toBytes().
            ProfileFile::LineWriter lines(size);
            // The writer has no section list; it emits lines in the order called, so the calls
            // mirror the sections set above.
            lines.section(u"First");
            lines.key(u"A", u"1");
            lines.section(section);
            lines.key(key, value);
            lines.section(u"Last");
            lines.key(u"Z", u"26");
            // takeBytes() must reach the same encoding decision as toBytes(), even when UTF-8
            // first appears in a later line.
            QCOMPARE(lines.takeBytes(), expected);
        }
    }

    void sectionsWithManyKeys()
    {
        // Large sections are indexed differently from the usual handful of keys;
        // both must follow the same rules.
        for (const int keys : {3, 40}) {
            QByteArray file = "[Big]\r\n";
            for (int i = 0; i < keys; ++i)
                file += "Key" + QByteArray::number(i) + "=v" + QByteArray::number(i) + "\r\n";
            // A repeated key in another case must be ignored with both sizes of section, so Key1
            // keeps v1.
            file += "KEY1=later copy\r\n";
            ProfileFile profile = ProfileFile::fromBytes(file);
            for (int i = 0; i < keys; ++i) {
                QCOMPARE(profile.value(u"big", QStringLiteral("kEy%1").arg(i)),
                         QStringLiteral("v%1").arg(i));
            }
            // Key number keys is one past the last written, so the default must come back.
            QCOMPARE(profile.value(u"Big", QStringLiteral("Key%1").arg(keys), QStringLiteral("d")),
                     QStringLiteral("d"));

            profile.setValue(u"BIG", u"key1", u"changed");
            profile.setValue(u"Big", u"Added", u"new");
            const ProfileFile back = ProfileFile::fromBytes(profile.toBytes());
            QCOMPARE(back.value(u"Big", u"Key1"), QStringLiteral("changed"));
            QCOMPARE(back.value(u"Big", u"added"), QStringLiteral("new"));
            const QByteArray bytes = profile.toBytes();
            // The changed key keeps its original spelling Key1 and its place between Key0 and
            // Key2, while the duplicate KEY1 line still follows the original keys.
            QVERIFY(bytes.startsWith("[Big]\r\nKey0=v0\r\nKey1=changed\r\nKey2=v2\r\n"));
            // Added goes after every existing line of the section, including the ignored
            // duplicate, which sits last and holds no "=v" text.
            QVERIFY(bytes.endsWith("=v" + QByteArray::number(keys - 1) + "\r\nAdded=new\r\n"));
        }
    }

    void saveReplacesTheWholeOldFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("session.chw"));
        // The old file is longer than the new content, so any leftover tail would show up in the
        // byte comparison below.
        QVERIFY(writeBytes(path, "[General]\r\nTotalSubjects=3\r\n[Subject3]\r\nSubjectName=Old"
                                 " and long enough to outlast the new file\r\n"));
        ProfileFile profile;
        profile.setValue(u"General", u"TotalSubjects", u"0");
        QCOMPARE(saveError(profile, path), QString());
        QCOMPARE(fileBytes(path), QByteArray("[General]\r\nTotalSubjects=0\r\n"));
        // Exactly one file remains, so saving leaves no extra file beside the target.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("session.chw")});
    }

    void failedSaveReportsAndKeepsWhatWasThere_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        // old.chw is a regular file made below, so a path through it cannot be opened as a folder.
        QTest::newRow("below a regular file")
            << QStringLiteral("old.chw/new.chw") << 76 << QStringLiteral("Path not found");
        QTest::newRow("inside a missing folder")
            << QStringLiteral("missing/new.chw") << 76 << QStringLiteral("Path not found");
        QTest::newRow("target is a folder")
            << QStringLiteral("folder.chw") << 75 << QStringLiteral("Path/File access error");
    }

    void failedSaveReportsAndKeepsWhatWasThere()
    {
        QFETCH(QString, target);
        QFETCH(int, number);
        QFETCH(QString, description);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray oldBytes = "[General]\r\nTrainingSessionName=Old\r\n";
        // Both files hold the same old bytes, so the checks after the failed save can spot any
        // change to either.
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("old.chw")), oldBytes));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.chw")));
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("folder.chw/inside.chw")), oldBytes));

        ProfileFile profile;
        profile.setValue(u"General", u"TrainingSessionName", u"New");
        const Outcome<RunTimeError> saved = profile.save(dir.filePath(target));
        QVERIFY(saved.failed());
        // The test pins both the number and the text of the reason for each kind of failure.
        QCOMPARE(saved.reason().number, number);
        QCOMPARE(saved.reason().description, description);

        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("old.chw"))), oldBytes);
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("folder.chw/inside.chw"))), oldBytes);
        // No half-written file is left behind anywhere.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{QStringLiteral("folder.chw"), QStringLiteral("old.chw")}));
        QCOMPARE(QDir(dir.filePath(QStringLiteral("folder.chw")))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("inside.chw")});
    }

    void garbageNeitherCrashesNorHangs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A fixed seed gives the same noise on every run, so a failing row can be repeated.
        QRandomGenerator random(20240611);
        for (const int size : {1, 17, 4096, 1 << 20}) {
            // The array starts uninitialised, but the loop below sets every byte before use.
            QByteArray noise(size, Qt::Uninitialized);
            for (char& b : noise)
                b = char(random.bounded(256));
            QTest::addRow("%d random bytes", size) << noise;
        }
        // Passing the length keeps the embedded NUL bytes, which a plain C string would stop at.
        QTest::newRow("NUL bytes") << QByteArray("[Gen\0eral]\r\nName=a\0b\r\n\0\0\0=\0\r\n", 30);
        QTest::newRow("only NUL bytes") << QByteArray(100000, '\0');
        // 10 << 20 is 10,485,760 bytes, one line with no line end or equals sign.
        QTest::newRow("10 MB line") << QByteArray(10 << 20, 'x');
        // An opening bracket never closed, followed by 10 MiB, which checks the unclosed-bracket
        // rule on a huge input.
        QTest::newRow("10 MB section name") << "[" + QByteArray(10 << 20, 'x');
        QTest::newRow("10 MB of equals signs") << "[General]\r\n" + QByteArray(10 << 20, '=');
        // 1 << 20 is 1,048,576 carriage returns, each an empty line.
        QTest::newRow("1 M line ends") << QByteArray(1 << 20, '\r');
        QTest::newRow("1 M brackets") << QByteArray(1 << 20, '[');
    }

    void garbageNeitherCrashesNorHangs()
    {
        QFETCH(QByteArray, bytes);
        // Whatever the input holds, reading must finish without crashing or hanging.
        ProfileFile profile = ProfileFile::fromBytes(bytes);
        QCOMPARE(profile.value(u"General", u"TrainingSessionName", QStringLiteral("d")),
                 QStringLiteral("d"));
        // After garbage, a set value must still write and read back intact.
        profile.setValue(u"General", u"Name", u"x");
        QCOMPARE(ProfileFile::fromBytes(profile.toBytes()).value(u"General", u"Name"),
                 QStringLiteral("x"));
    }

    void longValueReadsAsItsStart()
    {
        const ProfileFile profile =
            ProfileFile::fromBytes("[General]\r\nName=" + QByteArray(10 << 20, 'x') + "\r\n");
        // The 10 MiB value reads as its first 256 units, the same cap as the short rows above.
        QCOMPARE(profile.value(u"General", u"Name"), QString(256, u'x'));
    }

    void keepsNulCharacters()
    {
        // The explicit length 12 keeps the NUL inside the value; the expected string also has
        // three units with a NUL in the middle.
        const ProfileFile profile = ProfileFile::fromBytes(QByteArray("[S]\r\nK=a\0b\r\n", 12));
        QCOMPARE(profile.value(u"S", u"K"), QStringView(u"a\0b", 3).toString());
    }
};

// Builds a main() that runs every slot without a GUI application.
QTEST_GUILESS_MAIN(ProfileFileTest)
#include "tst_profilefile.moc"
