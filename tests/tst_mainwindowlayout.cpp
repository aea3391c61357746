// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/subjectlistmodel.h"
#include "gui/mainwindow/startup.h"
#include "gui/mainwindow/statusdisplay.h"
#include "gui/mainwindow/subjectlistview.h"
#include "gui/mainwindow/windowlayout.h"
#include "gui/twips.h"
#include "support/testwindow.h"
#include "support/windowchecks.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

using namespace Chirpwise;

namespace {

// The sample session with its sounds and pictures in the window's own folder,
// each sound playing for a second on the fake devices.
void OpenSample(TestWindow& t)
{
    const QDir shipped(QStringLiteral(CHIRPWISE_PROGRAM_SOURCE));
    for (const QString& name : shipped.entryList(QDir::Files)) {
        const QString copy = t.folder.filePath(name);
        QVERIFY(QFile::copy(shipped.filePath(name), copy));
        if (name.endsWith(QLatin1String(".wav"))) {
            t.device.addSound(copy, 1000);
            t.output.addSound(copy, 1000);
        }
    }
    QVERIFY(t.document().openFile(t.folder.filePath(QStringLiteral("Sample.chw"))));
}

// Makes the window anew on the same doubles, as a new run of the program does:
// the settings are read when the window is made.
void Remake(TestWindow& t)
{
    // Replaces the window held in t with a new one built over the folder's path, while the
    // settings and device doubles in t carry over, so the new window reads whatever the previous
    // one stored.
    t.makeWindow(DataFolders(t.folder.path()));
}

void Show(TestWindow& t)
{
    // The window is shown, then made active and waited for, so that key clicks sent later reach
    // the focused field.
    t.window->show();
    QApplication::setActiveWindow(t.window.get());
    QVERIFY(QTest::qWaitForWindowActive(t.window.get()));
}

int Pixels(int twips, const QWidget& widget)
{
    // Converts through the given widget, so each size below is computed for the screen that widget
    // is on.
    return TwipsToPixels(twips, &widget);
}

// The WCAG contrast ratio of two colours.
double Contrast(const QColor& first, const QColor& second)
{
    // Relative luminance: each channel in 0..1 is linearised, then weighted, with green counting
    // most.
    const auto luminance = [](const QColor& colour) {
        const auto channel = [](double value) {
            // Small values are scaled linearly and the rest follow the 2.4 power curve; for
            // example 1.0 stays 1.0 and 0.0 stays 0.0.
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    };
    // The order of the two arguments does not matter: the lighter one always goes on top. White on
    // black gives (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1.
    const double lighter = qMax(luminance(first), luminance(second));
    const double darker = qMin(luminance(first), luminance(second));
    return (lighter + 0.05) / (darker + 0.05);
}

// A dark desktop palette: light text on dark backgrounds.
QPalette DarkPalette()
{
    // The base colour fills every role not set below; Highlight and HighlightedText pair a blue
    // with black text.
    QPalette dark(QColor(53, 53, 53));
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

// The colour of a drawn area that stands out most from its background, the
// colour at its top left corner.
std::pair<QColor, QColor> ForegroundAndBackground(const QImage& area)
{
    // The corner pixel is taken as the background, so the area must not start on text or a
    // picture.
    const QColor background = area.pixelColor(0, 0);
    // Starting with the background means a uniform area returns the same colour twice, with a
    // contrast of 1.
    QColor foreground = background;
    // Each pixel is compared against the best so far; only a strictly higher contrast replaces it,
    // so the first of equally contrasting pixels wins.
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (Contrast(area.pixelColor(x, y), background) > Contrast(foreground, background))
                foreground = area.pixelColor(x, y);
    return {foreground, background};
}

} // namespace

class MainWindowLayoutTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The application font and palette are saved once, before any test function runs.
    void initTestCase()
    {
        m_font = QApplication::font();
        m_palette = QApplication::palette();
    }

    void cleanup()
    {
        // Runs after each test function, so a font or palette set by one data row or test does not
        // carry into the next.
        QApplication::setFont(m_font);
        QApplication::setPalette(m_palette);
    }

    // The rows supply the "font" column fetched below, one per desktop font.
    void captionsFitWithTheSampleSession_data() { AddDesktopFontRows(); }

    void captionsFitWithTheSampleSession()
    {
        QFETCH(QFont, font);
        QApplication::setFont(font);
        TestWindow t;
        OpenSample(t);
        QVERIFY(t.startUp());
        QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
        // The clipped captions are joined into one string, so a failure prints every clipped
        // caption; the comparison is retried while the layout settles.
        QTRY_COMPARE(ClippedCaptions(t.window.get()).join(u'\n'), QString());
        // However small the screen, the whole window is on it.
        const QRect screen = t.window->screen()->availableGeometry();
        // The message gives the outer window size and the available screen size when the window
        // does not fit.
        QVERIFY2(screen.contains(t.window->frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(t.window->frameGeometry().width())
                                .arg(t.window->frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));

        // Every subject shows at the window's size, the names whole, with no
        // scroll bar across.
        const SubjectListView& list = *t.ui().subjectList;
        // The sample session has four subjects.
        QCOMPARE(list.model()->rowCount(), 4);
        QTRY_VERIFY(!list.horizontalScrollBar()->isVisible());
        QVERIFY(!list.verticalScrollBar()->isVisible());
        for (int row = 0; row < 4; ++row) {
            const QModelIndex name = list.model()->index(row, SubjectListModel::NameColumn);
            // Each name cell lies wholly inside the viewport, so no row is scrolled out of sight.
            QVERIFY(list.viewport()->rect().contains(list.visualRect(name)));
            // The comparison is strict, so the cell must be wider than the text itself.
            QVERIFY(list.visualRect(name).width() >
                    list.fontMetrics().horizontalAdvance(name.data().toString()));
        }
        // The name column takes the room left: no empty filler after the last one.
        const QHeaderView& header = *list.header();
        // Length is the last column, so its right edge meeting the viewport's width means the
        // columns fill the width exactly, with nothing left over.
        QCOMPARE(header.sectionViewportPosition(SubjectListModel::LengthColumn) +
                     header.sectionSize(SubjectListModel::LengthColumn),
                 list.viewport()->width());
    }

    void captionsFitWhilePlaying_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("status");
        const QStringList statuses{
            QStringLiteral("Break between subject list.  [.9 minute(s) remaining.]"),
            QStringLiteral("Session will start at 12:00 PM"),
            QStringLiteral("Waiting for a sound device…"),
            QStringLiteral("Pausing between subjects."),
            QStringLiteral("Playing What are you doing?"),
            QStringLiteral("What are you doing? was not played. The file could not be read."),
        };
        // Every desktop font is crossed with every status: six rows per font, each named by font
        // and status.
        for (const auto& [name, font] : DesktopFonts())
            for (const QString& status : statuses)
                QTest::addRow("%s, %s", name, qPrintable(status)) << font << status;
    }

    void captionsFitWhilePlaying()
    {
        QFETCH(QFont, font);
        QFETCH(QString, status);
        QApplication::setFont(font);
        TestWindow t;
        OpenSample(t);
        QVERIFY(t.startUp());
        // The pictures box is cleared before Start is clicked, so the session starts with it off.
        t.ui().showImagesBox->setChecked(false);
        t.ui().startStopButton->click();
        QVERIFY(t.window->isPlaying());
        // Forty percent is passed as the progress that goes with the status.
        qint16 percent = 40;
        t.part<StatusDisplay>().updateStatus(status, percent);
        QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
        QTRY_COMPARE(ClippedCaptions(t.window.get()).join(u'\n'), QString());
        // A status never makes the contents taller than the window, or than they
        // need where the screen is too small for them, so that they scroll.
        const QScrollArea& area = *t.ui().contentArea;
        // The contents must be exactly as tall as the viewport when they fit, or as their minimum
        // hint when they do not: with a 500-pixel viewport and a 620-pixel hint, qMax gives 620
        // and the area scrolls.
        QTRY_COMPARE(area.widget()->height(),
                     qMax(area.viewport()->height(), area.widget()->minimumSizeHint().height()));
        // The played checks show in colour: the list is not greyed out.
        QVERIFY(t.ui().subjectList->isEnabled());
    }

    // A name as long as the field takes is shortened in the status line: it
    // neither widens the window nor pushes anything else out of its place.
    void aVeryLongStatusKeepsTheWindowAsItIs()
    {
        TestWindow t;
        OpenSample(t);
        QVERIFY(t.startUp());
        QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
        // Both the size and the minimum size are recorded before the status is set, so a change to
        // either one is caught.
        const QSize before = t.window->size();
        const QSize minimum = t.window->minimumSize();
        qint16 percent = 0;
        // The name is 256 W's, wide characters, ahead of the rest of the status text.
        t.part<StatusDisplay>().updateStatus(
            QString(256, QLatin1Char('W')) + QStringLiteral(" was not played. No sound device."),
            percent);
        // Handles pending events once, so that a layout queued by the new status has run before
        // the sizes are compared.
        QTest::qWait(0);
        QCOMPARE(t.window->size(), before);
        QCOMPARE(t.window->minimumSize(), minimum);
        QCOMPARE(ClippedCaptions(t.window.get()), QStringList());
    }

    void aLongStatusShowsWhatFitsAndTellsTheWhole_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("status");
        const QStringList statuses{
            QString(256, QLatin1Char('W')) + QStringLiteral(" was not played. No sound device."),
            QStringLiteral("Good morning, pretty bird, who is the finest talker in the whole "
                           "house, the garden and the street this fine and sunny morning? was "
                           "not played. The file could not be read."),
        };
        for (const auto& [name, font] : DesktopFonts())
            for (const QString& status : statuses)
                QTest::addRow("%s, %s", name, qPrintable(status.left(20))) << font << status;
    }

    void aLongStatusShowsWhatFitsAndTellsTheWhole()
    {
        QFETCH(QFont, font);
        QFETCH(QString, status);
        QApplication::setFont(font);
        TestWindow t;
        OpenSample(t);
        QVERIFY(t.startUp());
        QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
        // Counts the updated signals from this one call onwards.
        QSignalSpy updates(&t.part<StatusDisplay>(), &StatusDisplay::updated);
        qint16 percent = 0;
        t.part<StatusDisplay>().updateStatus(status, percent);

        const QLabel& line = *t.ui().activityLabel;
        // Spaces and line breaks are removed on both sides, so a shortened text that breaks or
        // drops spaces differently still matches the status it came from.
        const auto noSpaces = [](QString text) {
            return text.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
        };
        const auto showsWhatFits = [&] {
            // U+2026 is the ellipsis that ends a shortened status.
            QVERIFY2(line.text().endsWith(QStringLiteral("\u2026")), qPrintable(line.text()));
            // With the ellipsis chopped off, what is shown must be the start of the status.
            QVERIFY(noSpaces(status).startsWith(noSpaces(line.text()).chopped(1)));
            QCOMPARE(ClippedCaptions(t.window.get()).join(u'\n'), QString());
            // The tooltip and the accessible description both hold the whole status, so it can
            // still be read in full.
            QCOMPARE(line.toolTip(), status);
            QCOMPARE(line.accessibleDescription(), status);
        };
        showsWhatFits();
        // One update emitted once, and its first argument is the whole status, not the shortened
        // text.
        QCOMPARE(updates.size(), 1);
        QCOMPARE(updates.first().first().toString(), status);

        // A wider line shows more of it.
        const QString narrow = line.text();
        // Widening the label by 200 pixels makes it shorten the text again for the new width.
        t.ui().activityLabel->resize(line.width() + 200, line.height());
        QVERIFY(line.text().size() > narrow.size());
        QVERIFY(line.text().endsWith(QStringLiteral("\u2026")));
        QCOMPARE(line.toolTip(), status);

        // A status that fits shows whole, with no tip.
        t.part<StatusDisplay>().updateStatus(QStringLiteral("Pausing between subjects."), percent);
        QCOMPARE(line.text(), QStringLiteral("Pausing between subjects."));
        QCOMPARE(line.toolTip(), QString());
        QCOMPARE(line.accessibleDescription(), QString());
    }

    void everyFieldHasItsOwnName()
    {
        TestWindow t;
        OpenSample(t);
        // The window is shown, not made active; naming does not depend on focus.
        t.window->show();
        // An empty list means every field has a name of its own and no two fields share one.
        QCOMPARE(UnnamedOrRepeatedFields(t.window.get()), QStringList());
        const WindowWidgets ui = t.ui();
        const auto name = [](QWidget* widget) {
            // Names are read the way a screen reader gets them, through the accessibility
            // interface.
            return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        };
        QCOMPARE(name(ui.nameField), QStringLiteral("Name:"));
        QCOMPARE(name(ui.playForField), QStringLiteral("Play for minutes"));
        QCOMPARE(name(ui.startField), QStringLiteral("Start time"));
        QCOMPARE(name(ui.endField), QStringLiteral("End time"));
        QCOMPARE(name(ui.subjectPauseField),
                 QStringLiteral("Pause after each subject, in seconds"));
        QCOMPARE(name(ui.breakField),
                 QStringLiteral("Break before repeating the subject list, in minutes"));
        QCOMPARE(name(ui.subjectList), QStringLiteral("Subject List"));
        QCOMPARE(name(ui.startStopButton), QStringLiteral("Start"));
        QVERIFY(!name(ui.showImagesButton).isEmpty());
        // The pictures button and the pictures box need different names, so the two can be told
        // apart.
        QVERIFY(name(ui.showImagesButton) != name(ui.showImagesBox));
        QVERIFY(!ui.showImagesButton->toolTip().isEmpty());
    }

    // A screen reader reads the list as the table it shows: a row of the six
    // column headers, then one row of cells per subject with the pictures as
    // words; no row headers, no corner and no cell without text.
    void theListReadsAsItsTable()
    {
        TestWindow t;
        OpenSample(t);
        // Subject 1 is disabled and subject 0 is marked played, so the first two rows read
        // differently from each other.
        Subject disabled = t.document().subjects()->subject(1);
        disabled.enabled = false;
        t.document().subjects()->replace(1, disabled);
        t.document().subjects()->setPlayed(0, true);
        t.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(t.ui().subjectList);
        QVERIFY(list);
        QAccessibleTableInterface* table = list->tableInterface();
        QVERIFY(table);
        constexpr int Columns = SubjectListModel::ColumnCount;
        QCOMPARE(Columns, 6);
        QCOMPARE(table->columnCount(), Columns);
        QCOMPARE(table->rowCount(), 4);
        // One header row plus four subject rows, six children each: 30 children in all.
        QCOMPARE(list->childCount(), (1 + 4) * Columns);

        const QStringList headers{QStringLiteral("Played"),  QStringLiteral("Enabled"),
                                  QStringLiteral("Subject"), QStringLiteral("Repetitions"),
                                  QStringLiteral("Pause"),   QStringLiteral("Length")};
        QStringList shownHeaders;
        for (int column = 0; column < Columns; ++column) {
            // The first six children are the column headers, in order.
            QAccessibleInterface* header = list->child(column);
            QCOMPARE(header->role(), QAccessible::ColumnHeader);
            shownHeaders << header->text(QAccessible::Name);
        }
        QCOMPARE(shownHeaders, headers);
        // Cells come after the headers, row by row: child 6 is row 0, column 0, and child 29 is
        // row 3, column 5.
        for (int child = Columns; child < list->childCount(); ++child) {
            QAccessibleInterface* cell = list->child(child);
            const QString where = QStringLiteral("child %1").arg(child);
            // The message gives the child index when a cell has the wrong role or no text.
            QVERIFY2(cell->role() == QAccessible::TreeItem, qPrintable(where));
            QVERIFY2(!cell->text(QAccessible::Name).isEmpty(), qPrintable(where));
            QCOMPARE(cell->tableCellInterface()->rowIndex(), child / Columns - 1);
            QCOMPARE(cell->tableCellInterface()->columnIndex(), child % Columns);
        }

        // The played and enabled pictures are read as words, and the two rows show the changes
        // made above.
        const QList<QStringList> rows{
            {QStringLiteral("Played"), QStringLiteral("Enabled"), QStringLiteral("Hello"),
             QStringLiteral("10"), QStringLiteral("3"), QStringLiteral("36.76")},
            {QStringLiteral("Not played"), QStringLiteral("Disabled"),
             QStringLiteral("Pretty bird"), QStringLiteral("10"), QStringLiteral("3"),
             QStringLiteral("39.92")},
        };
        for (int row = 0; row < rows.size(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column)
                cells << table->cellAt(row, column)->text(QAccessible::Name);
            QCOMPARE(cells, rows.at(row));
        }
    }

    void tabFollowsTheWindowAndLeavesTheList()
    {
        TestWindow t;
        OpenSample(t);
        Show(t);
        const WindowWidgets ui = t.ui();
        // Tab enters the play options once; the arrows choose between them.
        const QList<QWidget*> order{ui.nameField,           ui.playForOption,
                                    ui.playForField,        ui.subjectList,
                                    ui.addSubjectButton,    ui.copySubjectButton,
                                    ui.editSubjectButton,   ui.deleteSubjectButton,
                                    ui.enableSubjectButton, ui.subjectPauseField,
                                    ui.breakField,          ui.showImagesBox,
                                    ui.startStopButton,     ui.nameField};
        ui.nameField->setFocus();
        QTRY_VERIFY(ui.nameField->hasFocus());
        for (qsizetype next = 1; next < order.size(); ++next) {
            // Each Tab goes to whichever widget has focus now, so the walk follows the focus chain
            // the window itself sets up.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // A failure names the expected widget, the one before it, and the one that took focus
            // instead.
            QVERIFY2(order.at(next)->hasFocus(),
                     qPrintable(order.at(next)->objectName() + QStringLiteral(" after ") +
                                order.at(next - 1)->objectName() + QStringLiteral(", not ") +
                                QApplication::focusWidget()->objectName()));
        }
    }

    void firstRunOpensAtItsDesignedSize()
    {
        TestWindow t;
        QVERIFY(t.startUp());
        QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
        // The design size is given in twips and turned into pixels for the window's screen.
        const QSize designed(Pixels(7890, *t.window), Pixels(6555, *t.window));
        const QSize frame = t.window->frameGeometry().size() - t.window->size();
        // The minimum size plus the frame wins in any dimension where it is larger: a 500x400
        // design with a 520x300 minimum and a 0x30 frame gives max(500,520) by max(400,330), so
        // 520x400.
        QCOMPARE(t.window->frameGeometry().size(),
                 designed.expandedTo(t.window->minimumSize() + frame));
        // On a first run the settings take the outer size the window opened at.
        QCOMPARE(t.window->settings().windowSize.value(), t.window->frameGeometry().size());
    }

    void aStoredSizeComesBackUnchanged()
    {
        TestWindow t;
        // The width and height are stored in twips, together with a LastEntry value, so the
        // start-up does not count as a first run.
        t.settings.values.insert(QStringLiteral("WindowWidth"), QStringLiteral("9900"));
        t.settings.values.insert(QStringLiteral("WindowHeight"), QStringLiteral("8100"));
        t.settings.values.insert(QStringLiteral("LastEntry"),
                                 QStringLiteral("2026-12-01T08:00:00"));
        // Three runs in a row, each reading what the last one stored, so rounding between twips
        // and pixels must not make the size drift.
        for (int run = 0; run < 3; ++run) {
            Remake(t);
            QVERIFY(t.startUp());
            QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
            // The window has its frame: the size is the outer one.
            QVERIFY(t.window->frameGeometry().size() != t.window->size());
            QCOMPARE(t.window->frameGeometry().size(),
                     QSize(Pixels(9900, *t.window), Pixels(8100, *t.window)));
            // Centred with its frame, to the pixel.
            const QPoint offCentre = t.window->frameGeometry().center() -
                                     t.window->screen()->availableGeometry().center();
            // A difference of one pixel in total is allowed, for rounding when halving odd sizes.
            QVERIFY2(offCentre.manhattanLength() <= 1,
                     qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
            // The exit prompt is answered Yes, so close() goes through and the size is stored.
            t.prompts.answer(Prompts::Answer::Yes);
            QVERIFY(t.window->close());
            QCOMPARE(t.settings.values.value(QStringLiteral("WindowWidth")),
                     QStringLiteral("9900"));
            QCOMPARE(t.settings.values.value(QStringLiteral("WindowHeight")),
                     QStringLiteral("8100"));
            // The prompt messages are cleared before the next run reuses the same doubles.
            t.prompts.messages.clear();
        }
    }

    // Uses the same desktop font rows as the first test.
    void theLayoutSetsTheSmallestSize_data() { captionsFitWithTheSampleSession_data(); }

    void theLayoutSetsTheSmallestSize()
    {
        QFETCH(QFont, font);
        QApplication::setFont(font);
        TestWindow t;
        OpenSample(t);
        Show(t);
        const QSize minimum = t.window->minimumSize();
        // The minimum size is the one the layout asks for, not a fixed value.
        QCOMPARE(minimum, t.window->minimumSizeHint());
        QVERIFY(!minimum.isEmpty());
        // The window manager is told too.
        QCOMPARE(t.window->windowHandle()->minimumSize(), minimum);
        // Asking for 100x100 on the outside is far below the minimum, so the window must stop at
        // its minimum.
        ResizeToOuterSize(*t.window, QSize(100, 100));
        QTRY_COMPARE(t.window->size(), minimum);
        // Even a resize that was clamped stores the outer size it ended at.
        QCOMPARE(t.window->settings().windowSize.value(), t.window->frameGeometry().size());
        // The captions are fitted again once the layout the resize asked for has run.
        QTRY_COMPARE(ClippedCaptions(t.window.get()).join(u'\n'), QString());

        // The smallest window fits the screen; its contents keep their layout's
        // minimum and scroll only where the screen is too small for that.
        const QSize frame = t.window->frameGeometry().size() - t.window->size();
        // The room left for the window's inside is the available screen less the frame.
        const QSize room = t.window->screen()->availableGeometry().size() - frame;
        QVERIFY(minimum.width() <= room.width() && minimum.height() <= room.height());
        const QWidget& contents = *t.ui().central;
        QTRY_VERIFY(contents.width() >= contents.minimumSizeHint().width());
        QVERIFY(contents.height() >= contents.minimumSizeHint().height());
        const QScrollArea& area = *t.ui().contentArea;
        // The scroll bars are checked only in a dimension where the minimum is strictly smaller
        // than the room.
        if (minimum.width() < room.width())
            QVERIFY(!area.horizontalScrollBar()->isVisible());
        if (minimum.height() < room.height())
            QVERIFY(!area.verticalScrollBar()->isVisible());
        // Logs the smallest size for each font row.
        qInfo("smallest size %dx%d pixels", minimum.width(), minimum.height());
    }

    void aSizeLargerThanTheScreenIsFittedAndCentred()
    {
        TestWindow t;
        // A stored size far larger than any screen, given in twips.
        t.settings.values.insert(QStringLiteral("WindowWidth"), QStringLiteral("60000"));
        t.settings.values.insert(QStringLiteral("WindowHeight"), QStringLiteral("50000"));
        t.settings.values.insert(QStringLiteral("LastEntry"),
                                 QStringLiteral("2026-12-01T08:00:00"));
        Remake(t);
        QVERIFY(t.startUp());
        QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
        const QRect screen = t.window->screen()->availableGeometry();
        const QRect outer = t.window->frameGeometry();
        // The outer frame, not the inside, takes exactly the available size and shares its centre.
        QCOMPARE(outer.size(), screen.size());
        QCOMPARE(outer.center(), screen.center());
    }

    void statusValuesAndThePlayingRowReadOnADarkPalette()
    {
        // The dark palette is reset by cleanup() after this test.
        QApplication::setPalette(DarkPalette());
        TestWindow t;
        OpenSample(t);
        Show(t);
        const WindowWidgets ui = t.ui();
        qint16 percent = 0;
        t.part<StatusDisplay>().updateStatus(QStringLiteral("Playing Hello"), percent);
        for (QLabel* value : {ui.sessionLengthLabel, ui.activityLabel}) {
            // Each label is drawn to an image; its strongest colour is taken as the text and its
            // top-left pixel as the background.
            const auto [text, background] = ForegroundAndBackground(value->grab().toImage());
            // A ratio of 4.5 is the WCAG minimum for normal text.
            QVERIFY2(Contrast(text, background) >= 4.5, qPrintable(value->objectName()));
        }

        SubjectListView& list = *ui.subjectList;
        // Row 1 is made the playing row and then also made current, so its look is checked with
        // both states on it.
        t.document().subjects()->setPlaying(1, 10);
        t.document().subjects()->setPlayed(0, true);
        list.setCurrentRow(1);
        const QImage shown = list.viewport()->grab().toImage();
        const auto cell = [&](int row, int column) {
            const QRect rect = list.visualRect(list.model()->index(row, column));
            // The grab is in device pixels, so the logical cell rectangle is scaled: at a ratio of
            // 2, a 50x16 cell at (10,20) becomes 100x32 at (20,40).
            return shown.copy(QRect(rect.topLeft() * shown.devicePixelRatio(),
                                    rect.size() * shown.devicePixelRatio()));
        };
        const auto [name, nameBackground] =
            ForegroundAndBackground(cell(1, SubjectListModel::NameColumn));
        // The name cell of the playing, current row keeps the Base colour behind it.
        QCOMPARE(nameBackground, list.palette().color(QPalette::Base));
        QVERIFY(Contrast(name, nameBackground) >= 4.5);
        // The played picture in row 0 and the enabled picture in row 2 must stand out from their
        // cells too.
        for (const auto& [row, column] : {std::pair{0, int(SubjectListModel::PlayedColumn)},
                                          std::pair{2, int(SubjectListModel::EnabledColumn)}}) {
            const auto [picture, background] = ForegroundAndBackground(cell(row, column));
            QVERIFY2(Contrast(picture, background) >= 4.5, qPrintable(QString::number(column)));
        }
    }

    void quitAsksToExit()
    {
        TestWindow t;
        Show(t);
        // The exit prompt is answered No, so after Ctrl+Q the window must stay open.
        t.prompts.answer(Prompts::Answer::No);
        QTest::keyClick(t.window.get(), Qt::Key_Q, Qt::ControlModifier);
        // Exactly one prompt is shown, asking whether to exit.
        QCOMPARE(t.prompts.messageTexts(), QStringList{QStringLiteral("Exit Chirpwise?")});
        QVERIFY(t.window->isVisible());
    }

    void ctrlXInTheNameFieldCuts()
    {
        TestWindow t;
        Show(t);
        QLineEdit& name = *t.ui().nameField;
        name.setText(QStringLiteral("Evening"));
        name.setFocus();
        QTRY_VERIFY(name.hasFocus());
        name.selectAll();
        // Exit carries Ctrl+X as a shortcut too; with the name field focused and its text
        // selected, the key must cut the text instead.
        QTest::keyClick(&name, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(name.text(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Evening"));
        // No exit prompt was shown, and the window is still open.
        QVERIFY(t.prompts.messages.isEmpty());
        QVERIFY(t.window->isVisible());
        QCOMPARE(t.ui().exitAction->text(), QStringLiteral("E&xit"));
        QVERIFY(t.ui().exitAction->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_X)));
    }

    void theToolbarsExitButtonHasNoTip()
    {
        TestWindow t;
        Show(t);
        const WindowWidgets ui = t.ui();
        const auto tipOf = [&](const QString& key) {
            QWidget* button = ui.toolbar->widgetForAction(ui.toolbarButton(key));
            // Any tip left showing is hidden first, so isVisible reflects only the event sent
            // next.
            QToolTip::hideText();
            // A tooltip request is sent at the button's centre, in both local and global
            // coordinates, as hovering would.
            QHelpEvent help(QEvent::ToolTip, button->rect().center(),
                            button->mapToGlobal(button->rect().center()));
            QApplication::sendEvent(button, &help);
            // A button that shows no tip gives an empty string.
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(tipOf(QStringLiteral("Exit")), QString());
        QCOMPARE(tipOf(QStringLiteral("New")), QStringLiteral("New Session"));
    }

private:
    // Font and palette saved at the start, restored after every test function.
    QFont m_font;
    QPalette m_palette;
};

// Creates the application and runs every private slot of the test object as a test function.
QTEST_MAIN(MainWindowLayoutTest)
#include "tst_mainwindowlayout.moc"
