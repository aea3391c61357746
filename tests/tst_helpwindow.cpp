// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/prompts.h"
#include "gui/help/helpwindow.h"
#include "support/windowchecks.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QWindow>

using namespace Chirpwise;

// Registers HelpTopic with the meta-type system so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(Chirpwise::HelpTopic)

namespace {

// The help pages the program ships.
const QString ShippedHelp = QStringLiteral(CHIRPWISE_HELP_SOURCE);

// Writes a minimal HTML page with the given head and body into folder as UTF-8. QVERIFY inside
// this void helper returns only from the helper, so a failed open records the failure while the
// calling test goes on.
void WritePage(const QString& folder, const QString& name, const QString& head, const QString& body)
{
    QFile file(QDir(folder).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        QStringLiteral("<html><head>%1</head><body>%2</body></html>").arg(head, body).toUtf8());
}

// The tests reach the window's widgets only by object name, so each name used here and below must
// match the one set on the widget in HelpWindow.
QTextBrowser* Browser(const HelpWindow& window)
{
    return window.findChild<QTextBrowser*>(QStringLiteral("pageBrowser"));
}

// Reduces the shown page's URL to its file name so checks do not depend on the help folder; an
// empty URL gives an empty name.
QString PageName(const HelpWindow& window)
{
    return QFileInfo(window.currentPage().toLocalFile()).fileName();
}

// The rows of the keyword list that are shown, as "keyword|topic".
QStringList ShownKeywords(const HelpWindow& window)
{
    // Column 0 holds the keyword and column 1 the title of its page, so a row reads like
    // "recording|Sound"; rows hidden by the search filter are left out.
    const auto* list = window.findChild<QTreeWidget*>(QStringLiteral("keywordList"));
    QStringList shown;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        if (!item->isHidden())
            shown << item->text(0) + QLatin1Char('|') + item->text(1);
    }
    return shown;
}

QString CurrentKeyword(const HelpWindow& window)
{
    const auto* list = window.findChild<QTreeWidget*>(QStringLiteral("keywordList"));
    // Empty when the list has no current item, as after a search that matches nothing.
    return list->currentItem() ? list->currentItem()->text(0) : QString();
}

} // namespace

class HelpWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each topic maps to one shipped page file and its title. The title is checked both as the
    // document title and in the visible text.
    void requestsShowTheirTopic_data()
    {
        QTest::addColumn<HelpTopic>("topic");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        QTest::newRow("contents") << HelpTopic::Contents << QStringLiteral("contents.html")
                                  << QStringLiteral("Chirpwise Help");
        QTest::newRow("first run") << HelpTopic::Welcome << QStringLiteral("welcome.html")
                                   << QStringLiteral("Welcome to Chirpwise");
        QTest::newRow("options dialog")
            << HelpTopic::OptionsDialog << QStringLiteral("options.html")
            << QStringLiteral("Program Options");
        QTest::newRow("subject dialog")
            << HelpTopic::SubjectDialog << QStringLiteral("subject.html")
            << QStringLiteral("Subject Properties");
        QTest::newRow("help on help") << HelpTopic::HelpOnHelp << QStringLiteral("usinghelp.html")
                                      << QStringLiteral("How to Use Help");
    }

    void requestsShowTheirTopic()
    {
        QFETCH(HelpTopic, topic);
        QFETCH(QString, page);
        QFETCH(QString, title);
        HelpWindow window(ShippedHelp);
        // The window starts hidden; showHelp both shows it and loads the page, and it must not be
        // modal.
        QVERIFY(!window.isVisible());
        window.showHelp(topic);
        QVERIFY(window.isVisible());
        QVERIFY(!window.isModal());
        QCOMPARE(PageName(window), page);
        QCOMPARE(Browser(window)->documentTitle(), title);
        QVERIFY(Browser(window)->toPlainText().contains(title));
    }

    // AddDesktopFontRows supplies the font column fetched below, so the layout checks run once per
    // desktop font.
    void captionsFitAndEveryFieldHasItsOwnName_data() { AddDesktopFontRows(); }

    // On a page, with the keyword search open beside it.
    void captionsFitAndEveryFieldHasItsOwnName()
    {
        QFETCH(QFont, font);
        // The scope object lives for the whole case, so the window is built and laid out under
        // this row's font.
        const DesktopFontScope desktopFont(font);
        HelpWindow window(ShippedHelp);
        window.showHelp(HelpTopic::OptionsDialog);
        // Asking for Search after a page opens the keyword list beside that page instead of
        // replacing it, as the page-name check confirms.
        window.showHelp(HelpTopic::Search);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(PageName(window), QStringLiteral("options.html"));
        QVERIFY(window.findChild<QTreeWidget*>(QStringLiteral("keywordList"))->isVisible());
        // Each helper returns a description of every widget it flags, so an empty list means none
        // was found and a failure names the widgets.
        QCOMPARE(ClippedCaptions(&window), QStringList());
        QCOMPARE(UnnamedOrRepeatedFields(&window), QStringList());
        // The window must also fit in the screen's available area at this font; the failure
        // message gives both sizes.
        const QSize screen = window.screen()->availableGeometry().size();
        QVERIFY2(window.width() <= screen.width() && window.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(window.width())
                                .arg(window.height())
                                .arg(screen.width())
                                .arg(screen.height())));
    }

    // The pages share one style sheet beside them; a page that lost it would show
    // its headings plain.
    void everyShippedPageTakesTheSharedLook()
    {
        // Each page is loaded from its file in its own QTextBrowser, so the style sheet beside it
        // is found relative to the page and its first block must come out as a level-1 heading in
        // the colour checked.
        const QStringList pages = QDir(ShippedHelp).entryList({QStringLiteral("*.html")});
        // An empty folder would pass the loop with nothing checked, so at least one page is
        // required.
        QVERIFY(!pages.isEmpty());
        for (const QString& page : pages) {
            QTextBrowser browser;
            browser.setSource(QUrl::fromLocalFile(QDir(ShippedHelp).filePath(page)));
            const QTextBlock heading = browser.document()->firstBlock();
            QVERIFY2(heading.blockFormat().headingLevel() == 1, qPrintable(page));
            QCOMPARE(heading.charFormat().foreground().color(), QColor(0x2b, 0x5a, 0xa8));
        }
    }

    void aSecondRequestReusesTheWindow()
    {
        QWidget owner;
        HelpWindow window(ShippedHelp, &owner);
        // Even with an owner widget, the help is a top-level window and not embedded in its owner.
        QVERIFY(window.isWindow());
        window.showHelp(HelpTopic::Welcome);
        window.showHelp(HelpTopic::SubjectDialog);
        QCOMPARE(PageName(window), QStringLiteral("subject.html"));
        // The second request reuses this window; the owner still has only one HelpWindow child.
        QCOMPARE(owner.findChildren<HelpWindow*>().size(), 1);

        // Back returns to the page shown by the earlier request, so each showHelp adds an entry to
        // the browsing history, which Forward then walks again.
        window.findChild<QPushButton*>(QStringLiteral("backButton"))->click();
        QCOMPARE(PageName(window), QStringLiteral("welcome.html"));
        window.findChild<QPushButton*>(QStringLiteral("forwardButton"))->click();
        QCOMPARE(PageName(window), QStringLiteral("subject.html"));
        window.findChild<QPushButton*>(QStringLiteral("contentsButton"))->click();
        QCOMPARE(PageName(window), QStringLiteral("contents.html"));
    }

    // Help asked for from a modal dialog takes clicks while the dialog stays
    // open, whether the help was open before the dialog or not, and stays above
    // the dialog.
    void helpFromAModalDialogIsUsableBesideIt_data()
    {
        QTest::addColumn<bool>("openBefore");
        QTest::newRow("first opened from the dialog") << false;
        QTest::newRow("already open when the dialog opened") << true;
    }

    void helpFromAModalDialogIsUsableBesideIt()
    {
        QFETCH(bool, openBefore);
        QWidget main;
        // The main window is shown first so the modal dialog has a visible parent when it becomes
        // the active modal widget.
        main.show();
        HelpWindow window(ShippedHelp, &main);
        if (openBefore)
            window.showHelp(HelpTopic::Welcome);
        QDialog dialog(&main);
        dialog.setModal(true);
        dialog.show();
        // Confirms the dialog really holds modality before help is asked for; otherwise the click
        // check below would prove nothing.
        QCOMPARE(QApplication::activeModalWidget(), &dialog);

        window.showHelp(HelpTopic::SubjectDialog);

        QVERIFY(window.isVisible());
        // Making the dialog its transient parent is what keeps the help window above the dialog.
        QCOMPARE(window.windowHandle()->transientParent(), dialog.windowHandle());
        // A click as the window system delivers it, which modality would hold back.
        auto* contents = window.findChild<QPushButton*>(QStringLiteral("contentsButton"));
        // mapTo gives the button's centre in window coordinates, which a click sent to the QWindow
        // needs.
        const QPoint centre = contents->mapTo(&window, contents->rect().center());
        // Clicking through the QWindow, not the widget, sends the event along the window-system
        // path where a modal dialog would block input to other windows.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, centre);
        QCOMPARE(PageName(window), QStringLiteral("contents.html"));
        QVERIFY(dialog.isVisible());

        // Once the dialog has closed, the help is a window of its own again.
        dialog.accept();
        QVERIFY(window.isVisible());
        // Once the dialog is accepted, the transient parent returns to the main window.
        QCOMPARE(window.windowHandle()->transientParent(), main.windowHandle());
    }

    void escapeAndCtrlWClose_data()
    {
        // Both shortcuts must close the window whichever child has focus, including the search
        // field and keyword list, which take keys themselves.
        QTest::addColumn<QKeyCombination>("keys");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Escape on the page")
            << QKeyCombination(Qt::Key_Escape) << QStringLiteral("pageBrowser");
        QTest::newRow("Escape in the search field")
            << QKeyCombination(Qt::Key_Escape) << QStringLiteral("searchField");
        QTest::newRow("Ctrl+W on the page")
            << QKeyCombination(Qt::CTRL | Qt::Key_W) << QStringLiteral("pageBrowser");
        QTest::newRow("Ctrl+W in the keyword list")
            << QKeyCombination(Qt::CTRL | Qt::Key_W) << QStringLiteral("keywordList");
    }

    void escapeAndCtrlWClose()
    {
        QFETCH(QKeyCombination, keys);
        QFETCH(QString, focus);
        HelpWindow window(ShippedHelp);
        window.showHelp(HelpTopic::Search);
        // Waiting until the window is active ensures the focus change and key event reach the
        // chosen child.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* focused = window.findChild<QWidget*>(focus);
        focused->setFocus();
        QCOMPARE(QApplication::focusWidget(), focused);

        QTest::keyClick(focused, keys.key(), keys.keyboardModifiers());

        // Closing only hides the window; the same object shows again on the next request.
        QVERIFY(!window.isVisible());
        // It opens again on the next request.
        window.showHelp(HelpTopic::Contents);
        QVERIFY(window.isVisible());
    }

    void partialKeywordSearchFindsShippedPages_data()
    {
        // Typed text is partial and matched anywhere in a keyword without regard to case, and
        // Return shows the page of the chosen keyword.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("page");
        QTest::newRow("rec") << QStringLiteral("rec") << QStringLiteral("recording.html");
        QTest::newRow("BACKUP in capitals")
            << QStringLiteral("BACKUP") << QStringLiteral("sessions.html");
        QTest::newRow("start-up sound")
            << QStringLiteral("start-up") << QStringLiteral("options.html");
        QTest::newRow("first run") << QStringLiteral("first r") << QStringLiteral("welcome.html");
    }

    void partialKeywordSearchFindsShippedPages()
    {
        QFETCH(QString, typed);
        QFETCH(QString, page);
        HelpWindow window(ShippedHelp);
        window.showHelp(HelpTopic::Search);
        QVERIFY(window.isVisible());
        // Search opens the search panel and, with no page shown yet, loads contents.html beside
        // it.
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("searchPanel"))->isVisible());
        // Something is shown beside the search from the start.
        QCOMPARE(PageName(window), QStringLiteral("contents.html"));

        auto* edit = window.findChild<QLineEdit*>(QStringLiteral("searchField"));
        QTest::keyClicks(edit, typed);
        const QStringList shown = ShownKeywords(window);
        QVERIFY(!shown.isEmpty());
        // The keyword is the part before the bar, so each shown row must contain the typed text
        // ignoring case.
        for (const QString& row : shown)
            QVERIFY2(row.section(u'|', 0, 0).contains(typed, Qt::CaseInsensitive), qPrintable(row));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(PageName(window), page);
    }

    // Pages written here check the keyword parsing: tag and attribute names in any case, either
    // quote style, attributes in either order, other meta tags ignored, commas splitting keywords
    // with blanks trimmed, and no keywords from a page without the tag. Titles come from the title
    // element with entities decoded, and "parrot" after "Parrot" shows that repeats on a page are
    // found without regard to case and the first spelling is kept.
    void keywordsComeFromEachPagesMetaTag()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        WritePage(folder.path(), QStringLiteral("birds.html"),
                  QStringLiteral("<title>Birds &amp; Cages</title>"
                                 "<meta name=\"keywords\" content=\"Parrot, perch, parrot\">"),
                  QStringLiteral("birds"));
        WritePage(folder.path(), QStringLiteral("sound.html"),
                  QStringLiteral("<TITLE>Sound</TITLE>"
                                 "<meta content='recording,  microphone ' NAME='Keywords'>"),
                  QStringLiteral("sound"));
        WritePage(folder.path(), QStringLiteral("older.html"),
                  QStringLiteral("<title>Older Sounds</title>"
                                 "<meta name=\"description\" content=\"not keywords\">"
                                 "<meta name=\"keywords\" content=\"prerecorded sounds, perch\">"),
                  QStringLiteral("older"));
        WritePage(folder.path(), QStringLiteral("plain.html"),
                  QStringLiteral("<title>Plain</title>"), QStringLiteral("no keywords"));

        HelpWindow window(folder.path());
        window.showHelp(HelpTopic::Search);
        // Sorted without regard to case; a word named twice on one page is listed
        // once; a word on two pages is listed with each topic.
        QCOMPARE(ShownKeywords(window),
                 QStringList(
                     {QStringLiteral("microphone|Sound"), QStringLiteral("Parrot|Birds & Cages"),
                      QStringLiteral("perch|Birds & Cages"), QStringLiteral("perch|Older Sounds"),
                      QStringLiteral("prerecorded sounds|Older Sounds"),
                      QStringLiteral("recording|Sound")}));

        auto* edit = window.findChild<QLineEdit*>(QStringLiteral("searchField"));
        auto* display = window.findChild<QPushButton*>(QStringLiteral("displayButton"));
        // "REC" matches both "recording" and "prerecorded sounds", so filtering ignores case and
        // looks inside words.
        QTest::keyClicks(edit, QStringLiteral("REC"));
        QCOMPARE(ShownKeywords(window),
                 QStringList({QStringLiteral("prerecorded sounds|Older Sounds"),
                              QStringLiteral("recording|Sound")}));
        // A keyword that begins with the typed text is chosen before one that only
        // contains it.
        QCOMPARE(CurrentKeyword(window), QStringLiteral("recording"));
        // Display is enabled while a keyword is current and shows that keyword's page.
        QVERIFY(display->isEnabled());
        display->click();
        QCOMPARE(PageName(window), QStringLiteral("sound.html"));

        // Double-clicking a row shows its page.
        auto* list = window.findChild<QTreeWidget*>(QStringLiteral("keywordList"));
        const QList<QTreeWidgetItem*> older =
            list->findItems(QStringLiteral("prerecorded sounds"), Qt::MatchExactly);
        QCOMPARE(older.size(), 1);
        // The row is clicked before the double-click, both at the centre of its rectangle in
        // viewport coordinates, where the list takes mouse events.
        const QPoint where = list->visualItemRect(older.first()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, where);
        QCOMPARE(PageName(window), QStringLiteral("older.html"));

        // Nothing matches: no row, nothing to display, the page stays.
        edit->clear();
        // Text that matches nothing leaves no current keyword, so Return below shows no page and
        // the earlier one stays.
        QTest::keyClicks(edit, QStringLiteral("zebra"));
        QVERIFY(ShownKeywords(window).isEmpty());
        QVERIFY(!display->isEnabled());
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(PageName(window), QStringLiteral("older.html"));

        // Clearing the text lists every keyword again.
        edit->clear();
        // Six rows are every keyword from the four pages after repeats on one page are merged.
        QCOMPARE(ShownKeywords(window).size(), 6);
    }

    void aMissingHelpFolderShowsAMessage()
    {
        QTemporaryDir parent;
        // The parent folder exists but "help" inside it was never created, so this path is
        // missing.
        const QString missing = QDir(parent.path()).filePath(QStringLiteral("help"));
        HelpWindow window(missing);
        for (const HelpTopic topic :
             {HelpTopic::Welcome, HelpTopic::Contents, HelpTopic::HelpOnHelp, HelpTopic::Search}) {
            // Every topic, Search included, shows the message naming the missing folder, and
            // currentPage stays empty.
            window.showHelp(topic);
            QVERIFY(window.isVisible());
            QVERIFY(window.currentPage().isEmpty());
            const QString text = Browser(window)->toPlainText();
            QVERIFY2(text.contains(QStringLiteral("could not be found")), qPrintable(text));
            QVERIFY2(text.contains(missing), qPrintable(text));
        }
        // With no pages to read, the keyword list has no rows.
        QVERIFY(ShownKeywords(window).isEmpty());
    }

    void aMissingPageShowsAMessageAndTheNextRequestShowsItsPage()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        WritePage(folder.path(), QStringLiteral("contents.html"),
                  QStringLiteral("<title>Contents</title>"), QStringLiteral("All topics"));
        // Only contents.html exists here, so SubjectDialog asks for a page that is missing.
        HelpWindow window(folder.path());

        window.showHelp(HelpTopic::Contents);
        QCOMPARE(Browser(window)->toPlainText(), QStringLiteral("All topics"));

        window.showHelp(HelpTopic::SubjectDialog);
        // While the message is shown, currentPage is empty and the text names the missing file.
        QVERIFY(window.currentPage().isEmpty());
        const QString text = Browser(window)->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("subject.html")), qPrintable(text));

        // The same page as before the message is shown again, not the message.
        window.showHelp(HelpTopic::Contents);
        QCOMPARE(PageName(window), QStringLiteral("contents.html"));
        QCOMPARE(Browser(window)->toPlainText(), QStringLiteral("All topics"));
    }
};

// QTEST_MAIN creates the full QApplication the widgets, screens and key and mouse events here
// need.
QTEST_MAIN(HelpWindowTest)
#include "tst_helpwindow.moc"
