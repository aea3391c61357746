/*
 * Drives the real main window through TestWindow and checks its session panel: clearing to
 * defaults, the session length worked out from the subject grid and the pause and break fields,
 * and which edits and option clicks set the session's changed flag. Grid rows come from Row as
 * tab-separated cells in which only the length and enabled cells vary. Tests that type or click
 * first call Show, since focus and key events need an active window. After setting up, they reset
 * changed so that only the action under test can set it.
 */
#include "gui/datagrid.h"
#include "gui/session.h"
#include "support/testwindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace Chirpwise;

namespace {

// A subject row with the given length, pause and enabled cells.
QString Row(const QString& length, const QString& enabled = QStringLiteral("True"))
{
    // The 3 and 2 before the length do not enter the expected totals: sessionLength's rows add
    // only each length cell, the pause field once per row and the break.
    return QStringLiteral("\t\tHello\t3\t2\t") + length + QLatin1Char('\t') + enabled +
           QStringLiteral("\t\t/s/hello.wav\tNEW\t0\t");
}

void Show(TestWindow& t)
{
    // qWaitForWindowActive fails the check if the window is never activated, rather than letting
    // later key clicks go astray.
    t.window->show();
    QApplication::setActiveWindow(t.window.get());
    QVERIFY(QTest::qWaitForWindowActive(t.window.get()));
}

} // namespace

class SessionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clearedWindowIsAnEmptySession()
    {
        // The clock is fixed at 21:11:42, which the cleared start and end fields show as "09:11
        // PM", seconds dropped.
        TestWindow t(QTime(21, 11, 42));
        const MainWindowUi& ui = t.ui();
        ui.nameField->setText(QStringLiteral("Morning"));
        // Setting 2, a grid row and an unchecked picture box are put in first so that clearing has
        // to undo them.
        t.session().selectPlaySetting(2);
        ui.grid->addItem(Row(QStringLiteral("12.5")));
        ui.showImagesBox->setChecked(false);
        t.session().sessionFileName = QStringLiteral("/home/b/Morning.chw");
        t.session().loadedPlaySetting = 2;

        t.window->clearAllFields();

        QCOMPARE(ui.nameField->text(), QString());
        QVERIFY(ui.playForOption->isChecked());
        QVERIFY(!ui.startOption->isChecked());
        // Clearing picks play for with 5 and disables the start and end fields, which belong to
        // the other option.
        QCOMPARE(ui.playForField->text(), QStringLiteral("5"));
        QVERIFY(ui.playForField->isEnabled());
        QCOMPARE(ui.startField->text(), QStringLiteral("09:11 PM"));
        QVERIFY(!ui.startField->isEnabled());
        QCOMPARE(ui.endField->text(), QStringLiteral("09:11 PM"));
        QVERIFY(!ui.endField->isEnabled());
        QCOMPARE(ui.grid->rows(), 0);
        // 15 and 20 come from the program settings, as the next test shows by changing them.
        QCOMPARE(ui.subjectPauseField->text(), QStringLiteral("15"));
        QCOMPARE(ui.breakField->text(), QStringLiteral("20"));
        QCOMPARE(ui.sessionLengthLabel->text(), QStringLiteral("0 Minutes(s)"));
        QVERIFY(ui.showImagesBox->isChecked());
        // The bookkeeping is the caller's.
        QCOMPARE(t.session().sessionFileName, QStringLiteral("/home/b/Morning.chw"));
        QCOMPARE(t.session().loadedPlaySetting, 2);
    }

    void defaultsForANewSessionComeFromTheSettings()
    {
        TestWindow t;
        // The settings change after the window is built and still take effect, so clearAllFields
        // reads them each time it runs.
        t.window->settings().defaultSubjectPause = QStringLiteral("4");
        t.window->settings().defaultClassPause = QStringLiteral("1");
        t.window->clearAllFields();
        QCOMPARE(t.ui().subjectPauseField->text(), QStringLiteral("4"));
        QCOMPARE(t.ui().breakField->text(), QStringLiteral("1"));
    }

    void sessionLength_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("pause");
        QTest::addColumn<QString>("breakMinutes");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");

        // 12.5 + 30 + 15 for each of the two rows + 20 × 60 gives 1272.5 seconds; sessionSeconds
        // keeps the whole part, 1272, while the text divides the full sum: 1272.5 / 60 ≈ 21.21.
        QTest::newRow("two subjects")
            << QStringList{QStringLiteral("12.5"), QStringLiteral("30")} << QStringLiteral("15")
            << QStringLiteral("20") << 1272 << QStringLiteral("21.21 Minute(s)");
        QTest::newRow("empty list") << QStringList{} << QStringLiteral("15") << QStringLiteral("20")
                                    << 1200 << QStringLiteral("20.00 Minute(s)");
        // The disabled row counts like the other: 10 + 20 + 2 × 5 = 40 seconds.
        QTest::newRow("disabled subject counts, with its pause")
            << QStringList{QStringLiteral("10"), QStringLiteral("20|False")} << QStringLiteral("5")
            << QStringLiteral("0") << 40 << QStringLiteral("0.67 Minute(s)");
        QTest::newRow("empty fields count as 0")
            << QStringList{QStringLiteral("7")} << QString() << QString() << 7
            << QStringLiteral("0.12 Minute(s)");
        // 0 + 19.5 + 2 × 1 = 21.5 seconds, kept as 21: the fraction is cut, not rounded, while the
        // text shows 21.5 / 60 ≈ 0.36.
        QTest::newRow("empty length cell counts as 0")
            << QStringList{QString(), QStringLiteral("19.50")} << QStringLiteral("1")
            << QStringLiteral("0") << 21 << QStringLiteral("0.36 Minute(s)");
        // Each text counts as its leading number: ".5" as 0.5, "12abc" as 12, "abc" as 0, giving
        // 12.5 seconds, kept as 12.
        QTest::newRow("leading numbers of odd texts")
            << QStringList{QStringLiteral(".5")} << QStringLiteral("12abc") << QStringLiteral("abc")
            << 12 << QStringLiteral("0.21 Minute(s)");
        // 99999 minutes is 5999940 seconds, which still fits the int sessionSeconds is compared
        // as.
        QTest::newRow("long session")
            << QStringList{} << QStringLiteral("0") << QStringLiteral("99999") << 5999940
            << QStringLiteral("99999.00 Minute(s)");
    }

    void sessionLength()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, pause);
        QFETCH(QString, breakMinutes);
        QFETCH(int, seconds);
        QFETCH(QString, text);
        TestWindow t;
        const MainWindowUi& ui = t.ui();
        for (const QString& row : rows) {
            // A row given as "20|False" carries its enabled cell after the bar; without one the
            // row is enabled.
            const QStringList parts = row.split(QLatin1Char('|'));
            ui.grid->addItem(Row(parts.first(), parts.value(1, QStringLiteral("True"))));
        }
        ui.subjectPauseField->setText(pause);
        ui.breakField->setText(breakMinutes);
        // returnTotal also fills sessionSeconds, so that field is read only after the call.
        QCOMPARE(t.session().returnTotal(), text);
        QCOMPARE(t.session().sessionSeconds, seconds);
    }

    void lengthLeavesTheCurrentRowAlone()
    {
        TestWindow t;
        DataGrid& grid = *t.ui().grid;
        for (int i = 0; i < 3; ++i)
            grid.addItem(Row(QStringLiteral("1")));
        // The current row is put on the last of three and must still be there after the total is
        // worked out.
        grid.setRow(2);
        t.session().returnTotal();
        QCOMPARE(grid.row(), 2);
    }

    void typingReplacesAPauseAndUpdatesTheLength()
    {
        TestWindow t;
        Show(t);
        const MainWindowUi& ui = t.ui();
        t.window->clearAllFields();
        // The flag is reset after clearing so that only the typing below can set it.
        t.session().changed = false;
        ui.playForField->setFocus();
        QTRY_VERIFY(ui.playForField->hasFocus());
        // Focus must arrive by Tab: a QLineEdit reached that way selects its whole text, so the 8
        // replaces the 15 instead of joining it.
        QTest::keyClick(ui.playForField, Qt::Key_Tab);
        // Tab order runs through the window's fields; walk to the pause field.
        for (int i = 0; i < 20 && !ui.subjectPauseField->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(ui.subjectPauseField->hasFocus());
        QTest::keyClick(ui.subjectPauseField, Qt::Key_8);
        QCOMPARE(ui.subjectPauseField->text(), QStringLiteral("8"));
        QVERIFY(t.session().changed);
        // With no subjects and a 20-minute break the length is 20.00 whatever the pause, and the
        // label is already updated after the one key.
        QCOMPARE(ui.sessionLengthLabel->text(), QStringLiteral("20.00 Minute(s)"));

        ui.breakField->setFocus();
        QTRY_VERIFY(ui.breakField->hasFocus());
        // A field focused by setFocus keeps its cursor, so the text is selected by hand before 10
        // replaces the 20.
        ui.breakField->selectAll();
        QTest::keyClicks(ui.breakField, QStringLiteral("10"));
        QCOMPARE(ui.sessionLengthLabel->text(), QStringLiteral("10.00 Minute(s)"));
    }

    void fieldEditsMarkTheSessionChanged_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("name") << QStringLiteral("SessionName") << QStringLiteral("Polly");
        QTest::newRow("play for") << QStringLiteral("PlayFor") << QStringLiteral("7");
        QTest::newRow("start") << QStringLiteral("PlayStart") << QStringLiteral("1");
        QTest::newRow("end") << QStringLiteral("PlayEnd") << QStringLiteral("1");
        QTest::newRow("pause") << QStringLiteral("SubjectPause") << QStringLiteral("3");
        QTest::newRow("break") << QStringLiteral("BreakTime") << QStringLiteral("3");
    }

    void fieldEditsMarkTheSessionChanged()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        TestWindow t;
        Show(t);
        t.window->clearAllFields();
        // The start and end fields are enabled only under setting 2, so their rows select it;
        // PlayFor also begins with "Play" but needs setting 1.
        t.session().selectPlaySetting(
            field.startsWith(QLatin1String("Play")) && field != QLatin1String("PlayFor") ? 2 : 1);
        t.session().changed = false;
        // Fields are found by object name, first in the session frame, then in the subject frame.
        auto* edit = t.ui().sessionFrame->findChild<QLineEdit*>(field);
        if (!edit)
            edit = t.ui().subjectFrame->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        // Typing at Home inserts before any existing text, so the text changes even when it
        // already held the typed characters.
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClicks(edit, typed);
        QVERIFY(t.session().changed);
    }

    void digitsFieldTakesNoSignsOrLetters()
    {
        TestWindow t;
        Show(t);
        QLineEdit* playFor = t.ui().playForField;
        playFor->setText(QStringLiteral("5"));
        playFor->setFocus();
        QTRY_VERIFY(playFor->hasFocus());
        // The cursor sits after the 5; of "-.a2" only the 2 gets in, and Backspace still deletes
        // it.
        playFor->setCursorPosition(1);
        QTest::keyClicks(playFor, QStringLiteral("-.a2"));
        QCOMPARE(playFor->text(), QStringLiteral("52"));
        QTest::keyClick(playFor, Qt::Key_Backspace);
        QCOMPARE(playFor->text(), QStringLiteral("5"));
    }

    void optionsEnableTheirFieldsAndMarkChangesAgainstTheFile_data()
    {
        QTest::addColumn<int>("loaded");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("changed");
        QTest::newRow("read as play for, choose start") << 1 << 2 << true;
        QTest::newRow("read as start, choose play for") << 2 << 1 << true;
        QTest::newRow("read as start, choose start again") << 2 << 2 << false;
        // Loaded setting 0 is the new-session row, against which either option counts as a change.
        QTest::newRow("new session, choose start") << 0 << 2 << true;
    }

    void optionsEnableTheirFieldsAndMarkChangesAgainstTheFile()
    {
        QFETCH(int, loaded);
        QFETCH(int, chosen);
        QFETCH(bool, changed);
        TestWindow t;
        Show(t);
        const MainWindowUi& ui = t.ui();
        t.session().loadedPlaySetting = qint16(loaded);
        // The other option is selected first, so that the click is a real switch.
        t.session().selectPlaySetting(chosen == 1 ? 2 : 1);
        t.session().changed = false;
        QTest::mouseClick(chosen == 1 ? ui.playForOption : ui.startOption, Qt::LeftButton);
        QCOMPARE(t.session().playSetting(), chosen);
        // The flag compares the choice with loadedPlaySetting: clicking start on a session loaded
        // with start leaves it clear.
        QCOMPARE(t.session().changed, changed);
        QCOMPARE(ui.playForField->isEnabled(), chosen == 1);
        QCOMPARE(ui.startField->isEnabled(), chosen == 2);
        QCOMPARE(ui.endField->isEnabled(), chosen == 2);
    }

    void choosingPlayForAgainKeepsTheChange()
    {
        TestWindow t;
        Show(t);
        t.session().loadedPlaySetting = 1;
        t.session().selectPlaySetting(1);
        t.session().changed = false;
        QTest::mouseClick(t.ui().startOption, Qt::LeftButton);
        // Coming back to the loaded setting does not clear the flag set by the first click.
        QTest::mouseClick(t.ui().playForOption, Qt::LeftButton);
        QVERIFY(t.session().changed);
        QVERIFY(t.ui().playForField->isEnabled());
    }
};

// QTEST_MAIN creates the full QApplication the window's widgets need.
QTEST_MAIN(SessionTest)
#include "tst_session.moc"
