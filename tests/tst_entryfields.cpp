// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/fields/digitsfield.h"
#include "gui/fields/timefield.h"
#include "platform/widgetprompts.h"
#include "support/fakeclock.h"
#include "support/fakeprompts.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace Chirpwise;

namespace {

using Selection = std::pair<int, int>;

// Selection start and length as the fields offer them: with nothing selected,
// the start is the caret.
Selection selection(const QLineEdit& field)
{
    // QLineEdit reports a selection start of -1 when nothing is selected, so the caret stands in.
    // Selection(0, 0) thus means a caret at 0 with no selection.
    return {field.hasSelectedText() ? field.selectionStart() : field.cursorPosition(),
            field.selectionLength()};
}

// A window with the fields in tab order between two plain fields. Keys go
// through the window, so they reach whichever field has the focus.
struct Fixture
{
    // The time fields send invalid-time messages to prompts and read the reset time from clock.
    // Both are therefore declared before the widgets that hold references to them.
    FakePrompts prompts;
    // 21:11 is the 09:11 PM the start field holds, so most resets fall back to that same text.
    FakeClock clock{QTime(21, 11)};
    // The window owns the five fields through their parent, so they are destroyed with it.
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    DigitsField* digits = new DigitsField(&window);
    TimeField* start = new TimeField(prompts, clock, &window);
    TimeField* end = new TimeField(prompts, clock, &window);
    QLineEdit* after = new QLineEdit(&window);

    Fixture()
    {
        auto* layout = new QVBoxLayout(&window);
        // The default focus chain follows creation order, which matches this layout order. Tab
        // thus goes before, digits, start, end, after.
        for (QWidget* field : std::initializer_list<QWidget*>{before, digits, start, end, after})
            layout->addWidget(field);
        // Both time fields start valid, so focus passing through the end field raises no message.
        start->setText(QStringLiteral("09:11 PM"));
        end->setText(QStringLiteral("10:00 PM"));
    }

    [[nodiscard]] bool show()
    {
        window.show();
        window.activateWindow();
        // Key events go to the active window, so each test checks activation before typing.
        return QTest::qWaitForWindowActive(&window);
    }

    void type(QStringView keys)
    {
        for (QChar c : keys) {
            // Characters outside ASCII get no key code and arrive as text only, which the
            // Arabic-Indic digit row relies on.
            const Qt::Key key =
                c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown;
            // Sent to the window handle, so the event reaches whichever field has the focus, as
            // real typing does.
            QTest::sendKeyEvent(QTest::Click, window.windowHandle(), key, QString(c),
                                Qt::NoModifier);
        }
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }

    // Moves the focus into `field` with the Tab key from the widget before it.
    void tabInto(QWidget* field)
    {
        // Focusing the widget before and pressing Tab makes the focus arrive by Tab, one of the
        // paths the fields react to.
        field->previousInFocusChain()->setFocus();
        press(Qt::Key_Tab);
    }
};

// A point inside `field`'s first character.
QPoint firstCharacter(const QLineEdit& field)
{
    // The frame width plus three pixels lands on the first character; the vertical middle stays
    // inside the text line.
    return {field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field) + 3,
            field.height() / 2};
}

} // namespace

// Each slot builds a fresh Fixture. Data functions supply rows to the slot of the same name
// without _data.
class EntryFieldsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void digitsFieldDiscardsTypedNonDigits_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        // Each row starts from "12" with the caret at the end and types the keys; only ASCII
        // digits survive.
        QTest::newRow("minus sign") << QStringLiteral("-") << QStringLiteral("12");
        QTest::newRow("point") << QStringLiteral(".") << QStringLiteral("12");
        QTest::newRow("comma") << QStringLiteral(",") << QStringLiteral("12");
        QTest::newRow("plus sign") << QStringLiteral("+") << QStringLiteral("12");
        QTest::newRow("small letter") << QStringLiteral("a") << QStringLiteral("12");
        QTest::newRow("capital letter") << QStringLiteral("E") << QStringLiteral("12");
        QTest::newRow("blank") << QStringLiteral(" ") << QStringLiteral("12");
        QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0663") << QStringLiteral("12");
        // Digits mixed with other characters keep their order: "3-4.5a6" adds 3456.
        QTest::newRow("digits among others")
            << QStringLiteral("3-4.5a6") << QStringLiteral("123456");
    }

    void digitsFieldDiscardsTypedNonDigits()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        Fixture f;
        f.digits->setText(QStringLiteral("12"));
        QVERIFY(f.show());
        f.tabInto(f.digits);
        // Entering by Tab selects the whole text, so End first puts the caret after "12". Without
        // it, the first key typed would replace the text.
        f.press(Qt::Key_End);
        f.type(keys);
        QCOMPARE(f.digits->text(), text);
    }

    void digitsFieldEditingKeysWork()
    {
        Fixture f;
        f.digits->setText(QStringLiteral("12"));
        QVERIFY(f.show());
        f.tabInto(f.digits);
        f.press(Qt::Key_End);
        // Traced: "12" plus "345" is "12345". Backspace removes the 5; Home then Delete removes
        // the 1; Right then Backspace removes the 2, leaving "34".
        f.type(u"345");
        QCOMPARE(f.digits->text(), QStringLiteral("12345"));
        f.press(Qt::Key_Backspace);
        QCOMPARE(f.digits->text(), QStringLiteral("1234"));
        f.press(Qt::Key_Home);
        f.press(Qt::Key_Delete);
        QCOMPARE(f.digits->text(), QStringLiteral("234"));
        f.press(Qt::Key_Right);
        f.press(Qt::Key_Backspace);
        QCOMPARE(f.digits->text(), QStringLiteral("34"));
    }

    // Shortcuts carry their letter as text; they must reach the field.
    void digitsFieldShortcutsWork()
    {
        Fixture f;
        f.digits->setText(QStringLiteral("12"));
        QVERIFY(f.show());
        f.tabInto(f.digits);
        f.press(Qt::Key_End);
        // Ctrl+A selects "12". Typing 7 replaces it, and pasting "42" after the 7 gives "742".
        f.press(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.digits->selectedText(), QStringLiteral("12"));
        f.type(u"7");
        // This is the system clipboard, shared with anything else running.
        QApplication::clipboard()->setText(QStringLiteral("42"));
        f.press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.digits->text(), QStringLiteral("742"));
    }

    void digitsFieldSelectsAllWhenEntered_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Tab") << QStringLiteral("tab");
        QTest::newRow("Shift+Tab") << QStringLiteral("backtab");
        QTest::newRow("click") << QStringLiteral("click");
        QTest::newRow("by the program") << QStringLiteral("program");
    }

    void digitsFieldSelectsAllWhenEntered()
    {
        QFETCH(QString, how);
        Fixture f;
        f.digits->setText(QStringLiteral("15"));
        // The caret is put inside the text first, so the full selection checked below can only
        // come from entering the field.
        f.digits->setCursorPosition(1);
        QVERIFY(f.show());
        if (how == u"tab") {
            f.tabInto(f.digits);
        } else if (how == u"backtab") {
            // Shift+Tab from start, the next field in the chain, enters digits backwards.
            f.start->setFocus();
            f.press(Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (how == u"click") {
            f.before->setFocus();
            QTest::mouseClick(f.digits, Qt::LeftButton, {}, firstCharacter(*f.digits));
        } else {
            f.digits->setFocus();
        }
        QVERIFY(f.digits->hasFocus());
        QCOMPARE(selection(*f.digits), Selection(0, 2));

        QSignalSpy changes(f.digits, &QLineEdit::textChanged);
        f.type(u"8");
        QCOMPARE(f.digits->text(), QStringLiteral("8"));
        // Typing over the selection changes the text once, straight to "8", with no empty step in
        // between.
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("8"));
    }

    // Only the click that brings the focus selects all: later clicks place the caret.
    void digitsFieldClickInsideFocusedFieldPlacesTheCaret()
    {
        Fixture f;
        f.digits->setText(QStringLiteral("15"));
        QVERIFY(f.show());
        f.tabInto(f.digits);
        QTest::mouseClick(f.digits, Qt::LeftButton, {}, firstCharacter(*f.digits));
        // A click on the already focused field only moves the caret, here to 0 with nothing
        // selected, so the 3 goes in front.
        QCOMPARE(selection(*f.digits), Selection(0, 0));
        f.type(u"3");
        QCOMPARE(f.digits->text(), QStringLiteral("315"));
    }

    void digitsFieldLeavingRemovesTheSelection_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("whole text selected") << QKeySequence();
        QTest::newRow("caret at the end") << QKeySequence(Qt::Key_End);
        QTest::newRow("part selected")
            << QKeySequence(QKeyCombination(Qt::Key_End), Qt::SHIFT | Qt::Key_Left);
    }

    void digitsFieldLeavingRemovesTheSelection()
    {
        QFETCH(QKeySequence, keys);
        Fixture f;
        f.digits->setText(QStringLiteral("150"));
        QVERIFY(f.show());
        f.tabInto(f.digits);
        QTest::keySequence(f.window.windowHandle(), keys);
        f.press(Qt::Key_Tab);
        QVERIFY(f.start->hasFocus());
        // Whatever was selected, leaving by Tab leaves no selection and the caret at 0. The text
        // is unchanged.
        QCOMPARE(selection(*f.digits), Selection(0, 0));
        QCOMPARE(f.digits->text(), QStringLiteral("150"));
    }

    void digitsFieldHoldsAtMost64Characters()
    {
        Fixture f;
        QVERIFY(f.show());
        f.tabInto(f.digits);
        // Six of the seventy digits are refused at the 64-character limit.
        f.type(QString(70, u'7'));
        QCOMPARE(f.digits->text(), QString(64, u'7'));
    }

    // Pasted text keeps its digits, as typed text does; text without a digit
    // changes nothing. The field holds "15", the caret or selection as given.
    void digitsFieldFiltersPastedText_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("text");
        // Traced: "12a3" over the whole "15" gives "123", and "x7-8" at the caret between 1 and 5
        // inserts "78" for "1785". "-2.5" at the end adds "25", and " 42\n" over everything gives
        // "42". Clipboard text with no digit leaves "15" untouched.
        QTest::newRow("digits among letters, over all")
            << QStringLiteral("12a3") << 0 << 2 << QStringLiteral("123");
        QTest::newRow("digits among letters, at the caret")
            << QStringLiteral("x7-8") << 1 << 0 << QStringLiteral("1785");
        QTest::newRow("digits only") << QStringLiteral("90") << 2 << 0 << QStringLiteral("1590");
        QTest::newRow("letters only, over all")
            << QStringLiteral("abc") << 0 << 2 << QStringLiteral("15");
        QTest::newRow("letters only, at the caret")
            << QStringLiteral("abc") << 1 << 0 << QStringLiteral("15");
        QTest::newRow("signs and point")
            << QStringLiteral("-2.5") << 2 << 0 << QStringLiteral("1525");
        QTest::newRow("blanks around a number")
            << QStringLiteral(" 42\n") << 0 << 2 << QStringLiteral("42");
    }

    void digitsFieldFiltersPastedText()
    {
        QFETCH(QString, clipboard);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, text);
        Fixture f;
        QVERIFY(f.show());
        f.digits->setText(QStringLiteral("15"));
        f.digits->setFocus();
        // The selection is set after focusing, because entering the field selects all of it.
        f.digits->setSelection(start, length);
        QGuiApplication::clipboard()->setText(clipboard);

        // paste() is called directly, so the filter must act on pasting itself, not only on key
        // events.
        f.digits->paste();

        QCOMPARE(f.digits->text(), text);
    }

    // Text the program puts in, such as a value read from a file, stays whole.
    void digitsFieldKeepsTheProgramsText()
    {
        Fixture f;
        // setText is not filtered: only typing and pasting drop non-digits.
        f.digits->setText(QStringLiteral("1.5 min"));
        QCOMPARE(f.digits->text(), QStringLiteral("1.5 min"));
    }

    void digitsFieldShowsZeroWhenEmptyAndLeft()
    {
        Fixture f;
        QVERIFY(f.show());
        f.digits->clear();
        // The placeholder 0 shows while the field is empty and unfocused. It disappears while the
        // field has the focus and returns once it is left, while the text itself stays empty.
        QCOMPARE(f.digits->placeholderText(), QStringLiteral("0"));
        f.tabInto(f.digits);
        QCOMPARE(f.digits->placeholderText(), QString());
        QTest::keyClick(&f.window, Qt::Key_Tab);
        QVERIFY(!f.digits->hasFocus());
        QCOMPARE(f.digits->placeholderText(), QStringLiteral("0"));
        QCOMPARE(f.digits->text(), QString());
    }

    void timeFieldOvertypes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Selection>("after");
        // "1030" fills the four digits, stepping over the colon, and leaves P highlighted at 6.
        // Typing through AM ends with the caret at 8 and nothing selected. A colon or blank typed
        // at its own place is taken as itself.
        QTest::newRow("hour and minute") << QStringLiteral("09:11 PM") << QStringLiteral("1030")
                                         << QStringLiteral("10:30 PM") << Selection(6, 1);
        QTest::newRow("whole time, small letters")
            << QStringLiteral("09:11 PM") << QStringLiteral("0745am") << QStringLiteral("07:45 AM")
            << Selection(8, 0);
        QTest::newRow("colon and blank typed over themselves")
            << QStringLiteral("09:11 PM") << QStringLiteral("10:30 am")
            << QStringLiteral("10:30 AM") << Selection(8, 0);
        QTest::newRow("empty field") << QString() << QStringLiteral("1200pm")
                                     << QStringLiteral("12:00 PM") << Selection(8, 0);
        QTest::newRow("one digit") << QStringLiteral("09:11 PM") << QStringLiteral("1")
                                   << QStringLiteral("19:11 PM") << Selection(1, 1);
    }

    void timeFieldOvertypes()
    {
        QFETCH(QString, text);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(Selection, after);
        Fixture f;
        f.start->setText(text);
        QVERIFY(f.show());
        f.tabInto(f.start);
        // Entering by Tab highlights the first character, not the whole text.
        QCOMPARE(selection(*f.start), Selection(0, 1));

        QSignalSpy changes(f.start, &QLineEdit::textChanged);
        f.type(keys);
        QCOMPARE(f.start->text(), typed);
        // displayText is compared too, so what is shown must match text.
        QCOMPARE(f.start->displayText(), typed);
        QCOMPARE(selection(*f.start), after);
        // Only the last textChanged is checked, since each typed character may send one.
        QCOMPARE(changes.constLast().at(0).toString(), typed);
    }

    void timeFieldTypedLettersBecomeCapitals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        // Small a, p and m are stored as capitals. The highlight moves one place on, except after
        // position 7, where the caret stands at the end with nothing selected.
        QTest::newRow("a over P") << QStringLiteral("09:11 PM") << 6 << QStringLiteral("a")
                                  << QStringLiteral("09:11 AM");
        QTest::newRow("p over A") << QStringLiteral("09:11 AM") << 6 << QStringLiteral("p")
                                  << QStringLiteral("09:11 PM");
        QTest::newRow("m into a blank")
            << QStringLiteral("09:11 A") << 7 << QStringLiteral("m") << QStringLiteral("09:11 AM");
        QTest::newRow("capital stays")
            << QStringLiteral("09:11 PM") << 6 << QStringLiteral("A") << QStringLiteral("09:11 AM");
    }

    void timeFieldTypedLettersBecomeCapitals()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, key);
        QFETCH(QString, typed);
        Fixture f;
        f.start->setText(text);
        QVERIFY(f.show());
        f.tabInto(f.start);
        f.start->setSelection(position, 1);
        f.type(key);
        QCOMPARE(f.start->text(), typed);
        // Position 7 gives (8, 0); any other position p gives (p + 1, 1).
        QCOMPARE(selection(*f.start), Selection(position + 1, position < 7 ? 1 : 0));
    }

    // A character the editing position does not take is dropped; the mask alone
    // would blank the highlighted character or jump to a later position.
    void timeFieldRejectedCharacterChangesNothing_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("key");
        QTest::newRow("letter on a digit") << 0 << QStringLiteral("x");
        QTest::newRow("a on a digit") << 3 << QStringLiteral("a");
        QTest::newRow("digit on a letter") << 6 << QStringLiteral("7");
        QTest::newRow("blank on a digit") << 1 << QStringLiteral(" ");
        QTest::newRow("sign on a digit") << 4 << QStringLiteral("-");
        QTest::newRow("letter on the colon") << 2 << QStringLiteral("p");
        // Position 8 is past the last character.
        QTest::newRow("digit at the end") << 8 << QStringLiteral("5");
    }

    void timeFieldRejectedCharacterChangesNothing()
    {
        QFETCH(int, position);
        QFETCH(QString, key);
        Fixture f;
        QVERIFY(f.show());
        f.tabInto(f.start);
        f.start->setSelection(position, 1);
        // The highlight is read back rather than assumed, since at 8 there is no character to
        // select.
        const Selection highlighted = selection(*f.start);
        QSignalSpy changes(f.start, &QLineEdit::textChanged);
        f.type(key);
        QCOMPARE(f.start->displayText(), QStringLiteral("09:11 PM"));
        QCOMPARE(selection(*f.start), highlighted);
        // No textChanged at all: the refused key changes nothing, even for a moment.
        QCOMPARE(changes.size(), 0);
    }

    void timeFieldArrowsMoveOnePlace_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QKeySequence>("arrows");
        QTest::addColumn<Selection>("moved");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        const auto left = Qt::Key_Left;
        const auto right = Qt::Key_Right;
        // Arrows move the one-character highlight a single place, and the typed key then shows
        // where it landed.
        QTest::newRow("right") << 0 << QKeySequence(right) << Selection(1, 1) << QStringLiteral("5")
                               << QStringLiteral("05:11 PM");
        QTest::newRow("right four times")
            << 0 << QKeySequence(right, right, right, right) << Selection(4, 1)
            << QStringLiteral("7") << QStringLiteral("09:17 PM");
        // The colon can be highlighted, but a digit typed on it fills the minutes' first place,
        // giving "09:41 PM".
        QTest::newRow("right onto the colon") << 1 << QKeySequence(right) << Selection(2, 1)
                                              << QStringLiteral("4") << QStringLiteral("09:41 PM");
        QTest::newRow("right onto the letters")
            << 5 << QKeySequence(right) << Selection(6, 1) << QStringLiteral("a")
            << QStringLiteral("09:11 AM");
        QTest::newRow("left") << 4 << QKeySequence(left) << Selection(3, 1) << QStringLiteral("2")
                              << QStringLiteral("09:21 PM");
        // From 3, two presses of Left pass the colon and stop on the hour's second digit.
        QTest::newRow("left over the colon") << 3 << QKeySequence(left, left) << Selection(1, 1)
                                             << QStringLiteral("8") << QStringLiteral("08:11 PM");
        QTest::newRow("left stops at the start")
            << 0 << QKeySequence(left) << Selection(0, 1) << QStringLiteral("1")
            << QStringLiteral("19:11 PM");
        QTest::newRow("right then left") << 3 << QKeySequence(right, left) << Selection(3, 1)
                                         << QStringLiteral("5") << QStringLiteral("09:51 PM");
        // Past M the caret sits at 8 with nothing selected, and an A typed there is refused.
        QTest::newRow("right past the last letter")
            << 7 << QKeySequence(right) << Selection(8, 0) << QStringLiteral("A")
            << QStringLiteral("09:11 PM");
        // At 8, Right does nothing and Left comes back to M. A letter is taken at 7, so "PX"
        // results, left for the check on leaving.
        QTest::newRow("right stops at the end")
            << 8 << QKeySequence(right, left) << Selection(7, 1) << QStringLiteral("x")
            << QStringLiteral("09:11 PX");
    }

    void timeFieldArrowsMoveOnePlace()
    {
        QFETCH(int, position);
        QFETCH(QKeySequence, arrows);
        QFETCH(Selection, moved);
        QFETCH(QString, key);
        QFETCH(QString, typed);
        Fixture f;
        QVERIFY(f.show());
        f.tabInto(f.start);
        f.start->setSelection(position, 1);
        QTest::keySequence(f.window.windowHandle(), arrows);
        QCOMPARE(selection(*f.start), moved);
        f.type(key);
        QCOMPARE(f.start->displayText(), typed);
    }

    void timeFieldEraseKeys_data()
    {
        QTest::addColumn<int>("position");
        // The key is stored as int and cast back to Qt::Key when pressed.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("erased");
        QTest::addColumn<Selection>("after");
        // Erased places show as blanks. Backspace blanks the character before the highlight and
        // highlights it, stepping over the colon. Delete blanks the highlighted character in place
        // but leaves the colon.
        QTest::newRow("Backspace clears the character before")
            << 4 << int(Qt::Key_Backspace) << QStringLiteral("09: 1 PM") << Selection(3, 1);
        QTest::newRow("Backspace steps over the colon")
            << 3 << int(Qt::Key_Backspace) << QStringLiteral("0 :11 PM") << Selection(1, 1);
        QTest::newRow("Backspace on the colon")
            << 2 << int(Qt::Key_Backspace) << QStringLiteral("0 :11 PM") << Selection(1, 1);
        QTest::newRow("Backspace at the start")
            << 0 << int(Qt::Key_Backspace) << QStringLiteral("09:11 PM") << Selection(0, 1);
        QTest::newRow("Delete clears the highlighted character")
            << 0 << int(Qt::Key_Delete) << QStringLiteral(" 9:11 PM") << Selection(0, 1);
        QTest::newRow("Delete keeps the colon")
            << 2 << int(Qt::Key_Delete) << QStringLiteral("09:11 PM") << Selection(2, 1);
    }

    void timeFieldEraseKeys()
    {
        QFETCH(int, position);
        QFETCH(int, key);
        QFETCH(QString, erased);
        QFETCH(Selection, after);
        Fixture f;
        QVERIFY(f.show());
        f.tabInto(f.start);
        f.start->setSelection(position, 1);
        f.press(Qt::Key(key));
        QCOMPARE(f.start->displayText(), erased);
        QCOMPARE(selection(*f.start), after);
    }

    void timeFieldClickHighlightsTheCharacter()
    {
        Fixture f;
        QVERIFY(f.show());
        f.before->setFocus();
        // A click at the first character highlights just that character, and the focus moves in
        // from the field before.
        QTest::mouseClick(f.start, Qt::LeftButton, {}, firstCharacter(*f.start));
        QVERIFY(f.start->hasFocus());
        QCOMPARE(selection(*f.start), Selection(0, 1));
        f.type(u"1");
        QCOMPARE(f.start->text(), QStringLiteral("19:11 PM"));
    }

    void timeFieldLeftInvalidIsReset_data()
    {
        // A reset uses the clock's time in hh:mm AM/PM form: 21:11 gives 09:11 PM, 00:05 gives
        // 12:05 AM, 12:00 gives 12:00 PM and 09:11 gives 09:11 AM. The hour must be 01 to 12, so
        // 13 and 00 are reset.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<bool>("click");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QString>("reset");
        const QKeySequence none;
        // Ctrl+A then Delete empties the field.
        const QKeySequence clear(Qt::CTRL | Qt::Key_A, QKeyCombination(Qt::Key_Delete));
        QTest::newRow("cleared") << QStringLiteral("09:11 PM") << clear << false << QTime(21, 11)
                                 << QStringLiteral("09:11 PM");
        QTest::newRow("cleared, left by a click") << QStringLiteral("09:11 PM") << clear << true
                                                  << QTime(21, 11) << QStringLiteral("09:11 PM");
        // Delete blanks the first digit, leaving " 9:11 PM", which is invalid.
        QTest::newRow("one digit erased")
            << QStringLiteral("09:11 PM") << QKeySequence(Qt::Key_Delete) << false << QTime(0, 5)
            << QStringLiteral("12:05 AM");
        QTest::newRow("empty from the start")
            << QString() << none << false << QTime(12, 0) << QStringLiteral("12:00 PM");
        QTest::newRow("99 minutes") << QStringLiteral("99:99 PM") << none << false << QTime(9, 11)
                                    << QStringLiteral("09:11 AM");
        QTest::newRow("hour 13") << QStringLiteral("13:00 PM") << none << false << QTime(21, 11)
                                 << QStringLiteral("09:11 PM");
        QTest::newRow("hour 00") << QStringLiteral("00:30 AM") << none << false << QTime(21, 11)
                                 << QStringLiteral("09:11 PM");
        QTest::newRow("letters other than AM and PM")
            << QStringLiteral("09:11 PX") << none << false << QTime(21, 11)
            << QStringLiteral("09:11 PM");
    }

    void timeFieldLeftInvalidIsReset()
    {
        QFETCH(QString, text);
        QFETCH(QKeySequence, keys);
        QFETCH(bool, click);
        QFETCH(QTime, now);
        QFETCH(QString, reset);
        Fixture f;
        f.start->setText(text);
        // The row's time is set before showing, so the reset uses it.
        f.clock.setTimeOfDay(now);
        QVERIFY(f.show());
        f.tabInto(f.start);
        QTest::keySequence(f.window.windowHandle(), keys);
        // Editing alone raises no message; the check runs only when the field is left.
        QVERIFY(f.prompts.messages.isEmpty());

        // A click on another field leaves this one just as Tab does.
        if (click)
            QTest::mouseClick(f.after, Qt::LeftButton);
        else
            f.press(Qt::Key_Tab);
        QCOMPARE(f.prompts.messages.size(), 1);
        const FakePrompts::Message& message = f.prompts.messages.at(0);
        // Exactly one message, with this text, title and icon, and with no choices offered.
        QCOMPARE(message.text, QStringLiteral("The time entered in invalid!"));
        QCOMPARE(message.title, QStringLiteral("Chirpwise"));
        QCOMPARE(message.icon, Prompts::Icon::Exclamation);
        QVERIFY(!message.choices);
        QCOMPARE(f.start->text(), reset);

        // The focus comes back to the field after the message, with its first character
        // highlighted. The 50 ms wait checks that it stays there and no second message follows.
        QTRY_VERIFY(f.start->hasFocus());
        QCOMPARE(selection(*f.start), Selection(0, 1));
        QTest::qWait(50);
        QVERIFY(f.start->hasFocus());
        QCOMPARE(f.prompts.messages.size(), 1);
    }

    void timeFieldLeftValidIsKept_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("kept");
        QTest::newRow("as set") << QStringLiteral("09:11 PM") << QString()
                                << QStringLiteral("09:11 PM");
        QTest::newRow("midnight") << QStringLiteral("12:00 AM") << QString()
                                  << QStringLiteral("12:00 AM");
        // Typed values, such as "1030am" becoming "10:30 AM", pass the check, and so does 12:00
        // AM, midnight.
        QTest::newRow("typed") << QStringLiteral("09:11 PM") << QStringLiteral("1030am")
                               << QStringLiteral("10:30 AM");
        // Small letters set by the program are valid and are not rewritten to capitals on leaving.
        QTest::newRow("small letters set by the program")
            << QStringLiteral("07:45 pm") << QString() << QStringLiteral("07:45 pm");
    }

    void timeFieldLeftValidIsKept()
    {
        QFETCH(QString, text);
        QFETCH(QString, keys);
        QFETCH(QString, kept);
        Fixture f;
        f.start->setText(text);
        QVERIFY(f.show());
        f.tabInto(f.start);
        f.type(keys);
        // The spy starts after typing, so it counts only changes made on leaving, and there must
        // be none.
        QSignalSpy changes(f.start, &QLineEdit::textChanged);
        f.press(Qt::Key_Tab);
        QTest::qWait(50);
        QVERIFY(f.prompts.messages.isEmpty());
        QCOMPARE(f.start->text(), kept);
        QVERIFY(f.end->hasFocus());
        QCOMPARE(changes.size(), 0);
    }

    // Switching to another window is not leaving the field: the half-typed time
    // stays until the user moves on inside the window.
    void timeFieldSwitchingWindowsDoesNotCheck()
    {
        Fixture f;
        QVERIFY(f.show());
        f.tabInto(f.start);
        // Delete blanks the first digit, making the time invalid.
        f.press(Qt::Key_Delete);
        QWidget other;
        other.show();
        other.activateWindow();
        // Another window taking activation does not count as leaving the field: it keeps its
        // blanked digit and no message appears.
        QVERIFY(QTest::qWaitForWindowActive(&other));
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QVERIFY(f.start->hasFocus());
        QVERIFY(f.prompts.messages.isEmpty());
        QCOMPARE(f.start->displayText(), QStringLiteral(" 9:11 PM"));
        QCOMPARE(selection(*f.start), Selection(0, 1));
    }

    // The real box takes the focus while it shows; moves of the focus meanwhile
    // must not start another check of the same field.
    void timeFieldFocusMovesDuringTheMessageDoNotCheckAgain()
    {
        Fixture f;
        f.start->setText(QString());
        QVERIFY(f.show());
        f.tabInto(f.start);
        // Runs when the message shows, moving the focus as a real box would: first back onto
        // start, then onto before.
        f.prompts.onNextMessage([&f] {
            f.start->setFocus();
            f.before->setFocus();
        });
        f.press(Qt::Key_Tab);
        QTRY_VERIFY(f.start->hasFocus());
        QTest::qWait(50);
        // Only one message despite the two focus moves, the empty field reset to the clock's 09:11
        // PM, and the focus back on start.
        QCOMPARE(f.prompts.messages.size(), 1);
        QCOMPARE(f.start->text(), QStringLiteral("09:11 PM"));
    }

    // Uses the real prompts and message box to check the box appears once and the focus returns.
    void timeFieldRealMessageBoxShowsOnceAndFocusReturns()
    {
        FakeClock clock(QTime(21, 11));
        WidgetPrompts prompts;
        QWidget window;
        prompts.setParent(&window);
        auto* layout = new QVBoxLayout(&window);
        auto* field = new TimeField(prompts, clock, &window);
        auto* after = new QLineEdit(&window);
        layout->addWidget(field);
        layout->addWidget(after);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The test sets no text on this field. Leaving it raises the box, and afterwards the field
        // holds the clock's 09:11 PM.
        field->setFocus();

        QStringList shown;
        QTimer closer;
        // Every 10 ms the timer looks for an active modal message box. It records the title and
        // text joined by "|", checks the warning icon and presses OK.
        connect(&closer, &QTimer::timeout, this, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->windowTitle() + QLatin1Char('|') + box->text();
                QCOMPARE(box->icon(), QMessageBox::Warning);
                box->button(QMessageBox::Ok)->click();
            }
        });
        // The timer starts before the Tab, since the box runs modally once the field is left.
        closer.start(10);
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        QTRY_COMPARE(shown.size(), 1);
        QTRY_COMPARE(window.focusWidget(), field);
        // Offscreen, nothing gives the window back its activation when the box closes.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The extra 100 ms would let a second box appear; shown must still hold a single entry.
        QTest::qWait(100);
        QCOMPARE(shown, QStringList{QStringLiteral("Chirpwise|The time entered in invalid!")});
        QVERIFY(field->hasFocus());
        QCOMPARE(field->text(), QStringLiteral("09:11 PM"));
    }

    // Each reset makes its field valid, so moving the focus back and forth ends.
    void timeFieldTwoInvalidFieldsSettle()
    {
        Fixture f;
        // Both time fields start invalid: start is empty, end holds 99:99 PM.
        f.start->setText(QString());
        f.end->setText(QStringLiteral("99:99 PM"));
        QVERIFY(f.show());
        f.tabInto(f.start);
        // A single Tab from the invalid start sets off the checks. Each field is reset once, two
        // messages in all, and the 100 ms wait shows no third.
        f.press(Qt::Key_Tab);
        QTRY_COMPARE(f.prompts.messages.size(), 2);
        QTest::qWait(100);
        QCOMPARE(f.prompts.messages.size(), 2);
        // Both resets take the clock's 09:11 PM.
        QCOMPARE(f.start->text(), QStringLiteral("09:11 PM"));
        QCOMPARE(f.end->text(), QStringLiteral("09:11 PM"));
        // Either field may keep the focus; the test asks only that it stays on one of them.
        QVERIFY(f.start->hasFocus() || f.end->hasFocus());
    }
};

// Widgets need a full QApplication, which this main creates.
QTEST_MAIN(EntryFieldsTest)
#include "tst_entryfields.moc"
