// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/runtimeerror.h"
#include "support/fakeprompts.h"

#include <QTest>
#include <cerrno>

using namespace Chirpwise;

// Checks RunTimeError from both ends: building one from a number or from a failed file operation,
// and turning it into the text and message box the user sees.
class RunTimeErrorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reportBeepsAndShowsTheFixedText()
    {
        FakePrompts prompts;
        // 76 is a known number, so the report carries its own description, and one beep goes with
        // the one message.
        ShowRunTimeError(prompts, RunTimeError::fromNumber(76));
        QCOMPARE(prompts.beeps, 1);
        QCOMPARE(prompts.messages.size(), 1);
        const FakePrompts::Message& shown = prompts.messages.first();
        // The text is the quoted number, an empty line and the description, each line ended by CR
        // LF.
        QCOMPARE(shown.text, QStringLiteral("Run-time error '76':\r\n\r\nPath not found\r\n"));
        QCOMPARE(shown.title, QStringLiteral("Chirpwise"));
        QCOMPARE(shown.icon, Prompts::Icon::Exclamation);
        QVERIFY(!shown.choices);
    }

    void failuresMapToTheirErrorNumbers_data()
    {
        QTest::addColumn<int>("fileError");
        QTest::addColumn<int>("systemError");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");

        // Each row gives the Qt error, the errno the system left and the expected result; the Qt
        // error goes in as int so the columns stay plain types, and the test casts it back.
        const auto row = [](const char* name, QFileDevice::FileError error, int system, int number,
                            const char* description) {
            QTest::newRow(name) << int(error) << system << number
                                << QString::fromLatin1(description);
        };
        // With OpenError the errno picks among 76, 70 and 75, so ENOENT and ENOTDIR both give 76
        // and EACCES and EROFS both 70; the rows with errno 0 fall back on the Qt error alone.
        row("missing folder", QFileDevice::OpenError, ENOENT, 76, "Path not found");
        row("below a file", QFileDevice::OpenError, ENOTDIR, 76, "Path not found");
        row("disk full", QFileDevice::WriteError, ENOSPC, 61, "Disk full");
        row("no permission", QFileDevice::OpenError, EACCES, 70, "Permission denied");
        row("read-only disk", QFileDevice::OpenError, EROFS, 70, "Permission denied");
        row("target is a folder", QFileDevice::OpenError, EISDIR, 75, "Path/File access error");
        row("input/output", QFileDevice::ReadError, EIO, 57, "Device I/O error");
        row("write failed, no errno", QFileDevice::WriteError, 0, 57, "Device I/O error");
        row("rename failed, no errno", QFileDevice::RenameError, 0, 75, "Path/File access error");
        row("permissions, no errno", QFileDevice::PermissionsError, 0, 70, "Permission denied");
        // An errno with no entry of its own, under an unspecified Qt error, ends at 5.
        row("unknown", QFileDevice::UnspecifiedError, EINVAL, 5,
            "Invalid procedure call or argument");
    }

    void failuresMapToTheirErrorNumbers()
    {
        QFETCH(int, fileError);
        QFETCH(int, systemError);
        QFETCH(int, number);
        QFETCH(QString, description);
        const RunTimeError error =
            RunTimeError::fromFileError(QFileDevice::FileError(fileError), systemError);
        QCOMPARE(error.number, number);
        QCOMPARE(error.description, description);
    }

    void unknownNumbersBecomeInvalidCall()
    {
        // 12345 has no text of its own, so it comes back as 5 and the report shows the text of 5.
        const RunTimeError error = RunTimeError::fromNumber(12345);
        QCOMPARE(error.number, 5);
        QCOMPARE(
            RunTimeErrorText(error),
            QStringLiteral("Run-time error '5':\r\n\r\nInvalid procedure call or argument\r\n"));
    }
};

QTEST_GUILESS_MAIN(RunTimeErrorTest)
#include "tst_runtimeerror.moc"
