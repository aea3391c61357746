// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/help/aboutbox.h"
#include "gui/help/helpwindow.h"
#include "gui/options/optionsdialog.h"
#include "gui/picture/photowindow.h"
#include "gui/subject/subjectdialog.h"
#include "platform/translations.h"
#include "support/testwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <utility>

using namespace Chirpwise;

namespace {

// The letter Alt or an open menu takes a text's mark to, or nothing: "&&" is an
// ampersand shown as it is.
QString Mnemonic(const QString& text)
{
    // Scans only up to the next-to-last character, because a mark needs a letter after it; a lone
    // "&" at the very end gives nothing. For example, "O&pen" gives "P", and "Save && &Quit" skips
    // the doubled pair and gives "Q".
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) != u'&')
            return text.at(i + 1).toUpper();
        // The extra step jumps over the second ampersand of a pair, so "&&x" is not read as a mark
        // on x.
        ++i;
    }
    // An empty result means the text has no mark, and Letters::add then ignores it.
    return {};
}

// Texts by the letter they are marked with; a letter with two texts clashes.
class Letters
{
public:
    void add(const QString& text)
    {
        // Because Mnemonic upper-cases the letter, "&open" and "&Open" are filed under the same
        // key and so clash with each other.
        if (const QString letter = Mnemonic(text); !letter.isEmpty())
            m_texts[letter] << text;
    }
    // Each clash comes out as its texts joined by " / ". Texts keep the order they were added in,
    // and letters come in the QMap's sorted key order.
    QStringList clashes() const
    {
        QStringList found;
        for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
            if (it->size() > 1)
                found << it->join(QStringLiteral(" / "));
        return found;
    }

private:
    // Maps each upper-cased letter to every text added under it, repeats included. The same text
    // added twice therefore also counts as a clash.
    QMap<QString, QStringList> m_texts;
};

// The marks that Alt reaches in `window`: its menu bar's titles, its buttons
// and group boxes, and the labels that lead to a field. Windows of their own
// inside it (dialogs) have their own letters.
void CollectWindowLetters(QWidget* widget, QWidget* window, Letters& letters)
{
    // Stops at any nested top-level widget, but not at the starting window, which is itself a
    // window. That is why the first test compares against `window`.
    if (widget != window && widget->isWindow())
        return;
    // Only the titles of the menu bar's actions are taken here. The items inside each menu are
    // checked on their own by Clashes.
    if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
        for (QAction* menu : bar->actions())
            letters.add(menu->text());
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        letters.add(button->text());
    } else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy()) {
        letters.add(label->text());
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        letters.add(box->title());
    }
    // Walks the whole child tree depth first. Children that are not widgets are skipped.
    for (QObject* child : widget->children())
        if (auto* inner = qobject_cast<QWidget*>(child))
            CollectWindowLetters(inner, window, letters);
}

// Every clash in the window and in each of its menus, which take a letter of
// their own while open.
QStringList Clashes(QWidget* window)
{
    // The window's own letters come first, then one separate check per menu. findChildren searches
    // all descendants, so menus anywhere below the window are included.
    QStringList found;
    Letters letters;
    CollectWindowLetters(window, window, letters);
    found << letters.clashes();
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        Letters items;
        for (QAction* item : menu->actions())
            items.add(item->text());
        for (const QString& clash : items.clashes())
            found << menu->title() + QStringLiteral(": ") + clash;
    }
    return found;
}

using WindowMaker = std::function<QStringList(TestWindow&)>;

} // namespace

// Registers the std::function type so that a QTest data column can hold it.
Q_DECLARE_METATYPE(WindowMaker)

class MnemonicsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyWindowHasUniqueMnemonics_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<WindowMaker>("clashes");
        // Each row pairs a name with a lambda that builds the window to check and returns its
        // clashes. Dialogs built inside a lambda live only for that call.
        const QList<std::pair<const char*, WindowMaker>> windows{
            {"main window", [](TestWindow& t) { return Clashes(t.window.get()); }},
            {"subject dialog", [](TestWindow& t) { return Clashes(&t.part<SubjectDialog>()); }},
            {"picture window", [](TestWindow& t) { return Clashes(&t.part<PhotoWindow>()); }},
            {"options dialog",
             [](TestWindow& t) {
                 OptionsDialog dialog(t.window->settings(), t.prompts, DataFolders(t.folder.path()),
                                      t.soundDevices, t.window.get());
                 return Clashes(&dialog);
             }},
            {"help window",
             [](TestWindow& t) {
                 HelpWindow help(t.folder.path());
                 return Clashes(&help);
             }},
            {"about box",
             [](TestWindow& t) {
                 AboutBox about(t.prompts, t.window.get());
                 return Clashes(&about);
             }},
        };
        // English first: once installed, the German texts stay.
        for (const char* language : {"en_US", "de_DE"})
            for (const auto& [name, clashes] : windows)
                QTest::addRow("%s, %s", language, name) << QString::fromLatin1(language) << clashes;
    }

    void everyWindowHasUniqueMnemonics()
    {
        QFETCH(QString, language);
        QFETCH(WindowMaker, clashes);
        // The static flag survives from row to row, so translations are installed only once, at
        // the first German row. Every English row was added before it, so the English rows run
        // untranslated.
        static bool german = false;
        if (language == QLatin1String("de_DE") && !german) {
            InstallTranslations(*QCoreApplication::instance(), QLocale(language));
            german = true;
        }
        // Each row gets a fresh TestWindow, so no state carries over from one window check to the
        // next.
        TestWindow t;
        const QStringList found = clashes(t);
        // On failure, the message lists every clash found, separated by "; ".
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    }

    void ctrlNMakesANewSession()
    {
        TestWindow t;
        t.window->show();
        // The window must be active for Ctrl+N to reach its shortcut.
        QApplication::setActiveWindow(t.window.get());
        QVERIFY(QTest::qWaitForWindowActive(t.window.get()));
        t.document().setText(SessionDocument::Field::Name, QStringLiteral("Evening"));
        // The answer No is queued before the key press. The test then expects the name to be
        // cleared, the document to be unmodified, and exactly one prompt message.
        t.prompts.answer(Prompts::Answer::No);
        QTest::keyClick(t.window.get(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(t.document().text(SessionDocument::Field::Name), QString());
        QVERIFY(!t.document().isModified());
        QCOMPARE(t.prompts.messages.size(), 1);
    }
};

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(MnemonicsTest)
#include "tst_mnemonics.moc"
