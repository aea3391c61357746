// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/subjectlistmodel.h"
#include "core/sound/mediadevice.h"
#include "gui/mainwindow/statusdisplay.h"
#include "gui/mainwindow/subjectlistview.h"
#include "gui/mainwindow/windowlayout.h"
#include "gui/picture/photowindow.h"
#include "gui/subject/soundfiles.h"
#include "gui/subject/subjectdialog.h"
#include "support/filebytes.h"
#include "support/testwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

using namespace Chirpwise;

namespace {

// A subject whose sound exists in the window's folder and plays for a second
// on its fake device.
Subject PlayableSubject(TestWindow& t, const QString& name, bool enabled = true)
{
    // The subject is built field by field so that each test gets a fresh value with only the name
    // and the enabled flag varying.
    Subject subject;
    subject.name = name;
    // The sound path is the lower-cased name plus .wav in the window's folder, so "Hello" becomes
    // hello.wav; two names that differ only in case would share one file.
    subject.soundFile = t.folder.filePath(name.toLower() + QStringLiteral(".wav"));
    // The file only needs to exist on disk; how long it plays is given to the two fakes below, not
    // read from its content.
    WriteBytes(subject.soundFile, "x");
    // The editor's device and the player's output are both told the sound lasts 1000 ms, so either
    // one that plays it sees the same one-second length.
    t.device.addSound(subject.soundFile, 1000);
    t.output.addSound(subject.soundFile, 1000);
    // One repetition of a one-second sound keeps a played session short enough for the
    // clock-driven tests.
    subject.repetitions = 1;
    subject.length = QStringLiteral("1");
    subject.enabled = enabled;
    return subject;
}

// Opens a session file with one subject (4 seconds, a pause of 3, a minute's
// break), so that the window starts unmodified.
void OpenOneSubject(TestWindow& t)
{
    // Evening.chw is also the file several tests later expect in the recent list and as the last
    // session.
    const QString path = t.folder.filePath(QStringLiteral("Evening.chw"));
    // The session is written as INI text with CRLF line ends: a General section with name, pause,
    // break and a count of one, then Subject1 with its sound, repetitions, pause and length of 4.
    WriteBytes(path, "[General]\r\nTrainingSessionName=Evening\r\nSubjectPause=3\r\nBreakTime=1\r\n"
                     "TotalSubjects=1\r\n[Subject1]\r\nSubjectName=Hello\r\n"
                     "AudioFile=hello.wav\r\nRepetitions=2\r\nPause=1\r\nLength=4\r\n");
    // Opening through the document, instead of typing into the window's fields, leaves the session
    // unmodified, which tests rely on when they check isModified or expect a save question only
    // after their own change.
    t.document().openFile(path);
}

// Shows the window and makes it active so that simulated keys, clicks and drops reach it; QVERIFY
// inside this void helper returns only from the helper, so the caller carries on after a failure
// is recorded.
void Show(TestWindow& t)
{
    t.window->show();
    QApplication::setActiveWindow(t.window.get());
    QVERIFY(QTest::qWaitForWindowActive(t.window.get()));
}

QMenu* RecentMenu(TestWindow& t)
{
    // The Recent Sessions submenu is found by its object name.
    auto* menu = t.window->findChild<QMenu*>(QStringLiteral("recentMenu"));
    // A missing menu stops the whole run with qFatal instead of handing a null pointer to callers,
    // which all dereference the result.
    if (!menu)
        qFatal("the Session menu has no Recent Sessions");
    return menu;
}

QStringList ItemTexts(const QMenu* menu)
{
    // The action texts are collected in menu order, so comparisons also check the order of the
    // entries.
    QStringList texts;
    for (const QAction* item : menu->actions())
        texts << item->text();
    return texts;
}

// A session file of that name in the window's folder, named inside as well.
QString SessionFile(TestWindow& t, const QString& name)
{
    // .chw is added to the given name, and the file holds only the General section's name, written
    // as UTF-8.
    QString path = t.folder.filePath(name + QStringLiteral(".chw"));
    WriteBytes(path, "[General]\r\nTrainingSessionName=" + name.toUtf8() + "\r\n");
    return path;
}

// Sends a drag of `urls` over the window and, when it is taken, drops it;
// returns whether the window took it.
bool DropOn(QWidget* window, const QList<QUrl>& urls)
{
    // File managers send the paths as text as well, which entry fields take.
    QMimeData data;
    // The same paths go in twice, as URLs and as newline-joined text, so any widget that reads
    // either form sees them.
    data.setUrls(urls);
    QStringList paths;
    for (const QUrl& url : urls)
        paths << url.toLocalFile();
    data.setText(paths.join(u'\n'));
    // The drop point is the centre of the target in its own coordinates, so a drop aimed at the
    // name field lands on the field itself.
    const QPoint at = window->rect().center();
    // The enter event is sent straight to the widget with sendEvent, so whether it was taken can
    // be read from isAccepted as soon as the call returns.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    // A refused enter ends here without a drop, as a real drag that was not accepted never drops.
    if (!enter.isAccepted())
        return false;
    // The drop event takes the position as QPointF, unlike the enter event.
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    // Taking the enter is not enough: the result is whether the drop itself was accepted.
    return drop.isAccepted();
}

// A double click as the user makes it: the first click's release comes before
// the double click.
void DoubleClick(QWidget* widget, QPoint at)
{
    // The single click first delivers a press and release, so the widget sees the same sequence of
    // events as from a real double click before the double-click event.
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
}

// The middle of a row's name.
QPoint OnRow(const SubjectListView& list, int row)
{
    // visualRect gives viewport coordinates, so callers send the point to list.viewport(), not to
    // the list.
    return list.visualRect(list.model()->index(row, SubjectListModel::NameColumn)).center();
}

QImage Picture(const QVariant& decoration)
{
    // The icon is rendered at 16 px so its pixels can be checked; a null icon gives a null image
    // with zero width and height, and loops over it do nothing.
    return decoration.value<QIcon>().pixmap(16).toImage();
}

} // namespace

// Each private slot is a test that QTest runs in turn; a slot ending in _data supplies named rows
// for the slot of the same name, and each run builds its own TestWindow so nothing carries over
// between rows.
class MainWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsShowTheirStatePictures_data()
    {
        // All four combinations of enabled and played are tried, so each picture is checked both
        // shown and absent.
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("played");
        QTest::newRow("enabled, not played") << true << false;
        QTest::newRow("disabled, played") << false << true;
        QTest::newRow("enabled, played") << true << true;
        QTest::newRow("disabled, not played") << false << false;
    }

    void rowsShowTheirStatePictures()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, played);
        TestWindow t;
        // The subject is added through the document's model, while the pictures are read below
        // from the model the list view shows.
        SubjectListModel& subjects = *t.document().subjects();
        subjects.append(PlayableSubject(t, QStringLiteral("Hello"), enabled));
        subjects.setPlayed(0, played);
        // Reading from the view's own model checks what the user would see, not just what the
        // document holds.
        const QAbstractItemModel& shown = *t.ui().subjectList->model();
        const QVariant speaker =
            shown.index(0, SubjectListModel::EnabledColumn).data(Qt::DecorationRole);
        const QVariant check =
            shown.index(0, SubjectListModel::PlayedColumn).data(Qt::DecorationRole);
        // A disabled subject has no loudspeaker and an unplayed one no check mark: the decoration
        // is a null icon, not a blank picture.
        QCOMPARE(speaker.value<QIcon>().isNull(), !enabled);
        QCOMPARE(check.value<QIcon>().isNull(), !played);
        // The pictures are drawn in the list's text colour.
        const QColor text = t.ui().subjectList->palette().color(QPalette::Text);
        // Only fully opaque pixels must match the list's text colour, so partly transparent edge
        // pixels are left out; for a null icon the image is empty and nothing is checked.
        for (const QVariant& decoration : {speaker, check}) {
            const QImage picture = Picture(decoration);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (qAlpha(picture.pixel(x, y)) == 255)
                        QCOMPARE(picture.pixelColor(x, y).rgb(), text.rgb());
        }
    }

    void enablingASubjectShowsTheLoudspeakerAgain()
    {
        TestWindow t;
        SubjectListModel& subjects = *t.document().subjects();
        subjects.append(PlayableSubject(t, QStringLiteral("Hello"), false));
        // The row must be current for the Enable button and action to act on it.
        t.ui().subjectList->setCurrentRow(0);
        const QModelIndex speaker = subjects.index(0, SubjectListModel::EnabledColumn);
        QVERIFY(speaker.data(Qt::DecorationRole).value<QIcon>().isNull());
        // The button enables the disabled subject, so the loudspeaker appears.
        t.ui().enableSubjectButton->click();
        QVERIFY(!speaker.data(Qt::DecorationRole).value<QIcon>().isNull());
        // Triggering the Enable action on the same row switches it back off, so the action toggles
        // the same state the button did.
        t.ui().enableSubjectAction->trigger();
        QVERIFY(speaker.data(Qt::DecorationRole).value<QIcon>().isNull());
    }

    void doubleClickEditsOnlyOnDataRows()
    {
        TestWindow t;
        Show(t);
        SubjectListView& list = *t.ui().subjectList;
        t.document().subjects()->append(PlayableSubject(t, QStringLiteral("Hello")));
        // Only whether Edit is asked for matters here, not the dialog it opens.
        QObject::disconnect(t.ui().editSubjectButton, &QPushButton::clicked, nullptr, nullptr);
        // The spy counts clicked emissions, which now come only from the list asking for Edit,
        // since the button's own handlers were removed.
        QSignalSpy edits(t.ui().editSubjectButton, &QPushButton::clicked);
        const QPoint onRow = OnRow(list, 0);
        // Ten pixels below the only row's bottom edge lies empty viewport with no index under it.
        const QPoint belowRows(onRow.x(), list.visualRect(list.model()->index(0, 0)).bottom() + 10);
        DoubleClick(list.viewport(), belowRows);
        QCOMPARE(edits.size(), 0);
        // Half the header's height lands on the header, in the header viewport's own coordinates.
        const QPoint onHeader(onRow.x(), list.header()->height() / 2);
        DoubleClick(list.header()->viewport(), onHeader);
        QCOMPARE(edits.size(), 0);
        // Only the double click on a data row asks for Edit, and exactly once.
        DoubleClick(list.viewport(), onRow);
        QCOMPARE(edits.size(), 1);
    }

    // The list is edited through the subject commands, never in place; an edit
    // of a subject shows in the session length.
    void subjectsAreNotEditedInPlace()
    {
        TestWindow t;
        Show(t);
        OpenOneSubject(t);
        SubjectListView& list = *t.ui().subjectList;
        // The length column is made current so that F2 would open an editor on that cell if
        // in-place editing were possible.
        list.setCurrentIndex(list.model()->index(0, SubjectListModel::LengthColumn));
        list.setFocus();
        // Focus arrives through the event loop, so the check retries until the list has it.
        QTRY_VERIFY(list.hasFocus());
        QTest::keyClick(&list, Qt::Key_F2);
        QTest::keyClicks(&list, QStringLiteral("45"));
        // With no line edit under the list no editor was opened, and the typed "45" changed
        // nothing.
        QVERIFY(!list.findChild<QLineEdit*>());
        QCOMPARE(QApplication::focusWidget(), &list);
        // The session stays unmodified and the length keeps the 4 read from the file.
        QVERIFY(!t.document().isModified());
        QCOMPARE(t.document().subjects()->subject(0).length, QStringLiteral("4"));

        Subject longer = t.document().subjects()->subject(0);
        longer.length = QStringLiteral("45");
        // Replacing the subject through the model is what marks the document modified and updates
        // the session length label.
        t.document().subjects()->replace(0, longer);
        QVERIFY(t.document().isModified());
        // 45 + 3 seconds and a minute's break.
        QCOMPARE(t.ui().sessionLengthLabel->text(), QStringLiteral("1.80 Minute(s)"));
    }

    void addOpensTheSubjectDialogAndClosingItAddsNothing_data()
    {
        // The two rows close the dialog in the two ways a user can without adding anything.
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancel") << true;
        QTest::newRow("title bar close") << false;
    }

    void addOpensTheSubjectDialogAndClosingItAddsNothing()
    {
        QFETCH(bool, cancel);
        TestWindow t;
        Show(t);
        bool dialogOpen = false;
        // trigger blocks while the modal dialog runs its own event loop; a zero timer fires inside
        // that loop, where the dialog can be inspected and closed.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // All three must hold while the dialog shows: it is the subject dialog, its part
            // reports open, and no row has been added yet.
            dialogOpen = dialog->objectName() == QLatin1String("subjectDialog") &&
                         t.part<SubjectDialog>().isOpen() &&
                         t.ui().subjectList->model()->rowCount() == 0;
            // reject stands for Cancel, close for the title bar's close button.
            if (cancel)
                dialog->reject();
            else
                dialog->close();
        });
        t.ui().addSubjectAction->trigger();
        // dialogOpen stays false if the timer found no modal dialog, so a dialog that never
        // opened, or opened without being modal, fails here.
        QVERIFY(dialogOpen);
        QCOMPARE(t.ui().subjectList->model()->rowCount(), 0);
        QCOMPARE(t.document().subjectCount(), 0);
        QVERIFY(!t.document().isModified());
        // After either way of closing, nothing was added, the document is unmodified and the
        // dialog part reports closed.
        QVERIFY(!t.part<SubjectDialog>().isOpen());
    }

    void nothingInTheListReactsWhileASessionPlays()
    {
        TestWindow t;
        Show(t);
        // The widget pointers are taken once, before play starts, and reused inside the timed
        // callback.
        const WindowWidgets ui = t.ui();
        SubjectListView& list = *ui.subjectList;
        SubjectListModel& subjects = *t.document().subjects();
        subjects.append(PlayableSubject(t, QStringLiteral("Pretty")));
        subjects.append(PlayableSubject(t, QStringLiteral("Hello")));
        // Edit's own handlers are removed so a double click only counts instead of opening a
        // dialog.
        QObject::disconnect(ui.editSubjectButton, &QPushButton::clicked, nullptr, nullptr);
        QSignalSpy edits(ui.editSubjectButton, &QPushButton::clicked);
        int menus = 0;
        // The subject menu is counted each time it is about to show and closed on the next event
        // loop pass, so a context menu that did open cannot block the test.
        QObject::connect(ui.subjectMenu, &QMenu::aboutToShow, ui.subjectMenu, [&] {
            ++menus;
            QTimer::singleShot(0, ui.subjectMenu, &QMenu::close);
        });
        // Row 1 is Hello, the second subject added.
        const QPoint onRow = OnRow(list, 1);
        const QPoint onHeader(onRow.x(), list.header()->height() / 2);

        bool playing = false;
        // The callback runs 500 ms into play, halfway through the first one-second subject, while
        // the session is still playing.
        t.clock.singleShot(500, t.window.get(), [&] {
            // The list stays enabled, so that its marks show in colour.
            QVERIFY(list.isEnabled());
            playing = t.window->isPlaying();
            // A double click, a right click and a header click are all tried during play; none may
            // edit, open the menu or sort.
            DoubleClick(list.viewport(), onRow);
            QTest::mouseClick(list.viewport(), Qt::RightButton, {}, onRow);
            QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, onHeader);
            // Clicking Start/Stop again from inside the callback ends the session.
            ui.startStopButton->click();
        });
        ui.startStopButton->click();
        // The test clock is advanced until play has stopped, and QVERIFY requires that it did.
        QVERIFY(t.clock.runUntil([&] { return !t.window->isPlaying(); }));
        QVERIFY(playing);
        QVERIFY(!t.window->isPlaying());
        QCOMPARE(edits.size(), 0);
        QCOMPARE(menus, 0);
        // Pretty is still first, so the header click made during play did not sort the list.
        QCOMPARE(subjects.subject(0).name, QStringLiteral("Pretty"));
        QVERIFY(!ui.sortByNameAction->isChecked());

        // The same header click after play sorts by name, Hello before Pretty, and checks the Sort
        // by Name action along with it.
        QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, onHeader);
        QCOMPARE(subjects.subject(0).name, QStringLiteral("Hello"));
        QVERIFY(ui.sortByNameAction->isChecked());
        // After sorting, the double click on row 1 asks for Edit once.
        DoubleClick(list.viewport(), onRow);
        QCOMPARE(edits.size(), 1);
    }

    void rightClickOpensTheMenuWithItsCancelEntry()
    {
        TestWindow t;
        Show(t);
        SubjectListView& list = *t.ui().subjectList;
        t.document().subjects()->append(PlayableSubject(t, QStringLiteral("Hello")));
        t.document().subjects()->append(PlayableSubject(t, QStringLiteral("Goodbye")));
        // Row 0 is current before the right click, so the click's effect on the current row can be
        // seen.
        list.setCurrentRow(0);
        bool cancelShown = false;
        // The menu blocks inside the right click; this zero timer runs within its loop and waits
        // until the menu is visible.
        QTimer::singleShot(0, this, [&] {
            QMenu* open = t.ui().subjectMenu;
            QTRY_VERIFY(open->isVisible());
            // Cancel and its separator must both be visible while this menu is open from a right
            // click.
            cancelShown =
                t.ui().menuCancelAction->isVisible() && t.ui().menuCancelSeparator->isVisible();
            open->close();
        });
        QTest::mouseClick(list.viewport(), Qt::RightButton, {}, OnRow(list, 1));
        QVERIFY(cancelShown);
        // Once the menu has closed, Cancel is hidden again.
        QVERIFY(!t.ui().menuCancelAction->isVisible());
        // The right click made the clicked row current and selected only that row.
        QCOMPARE(list.currentRow(), 1);
        const QModelIndexList selected = list.selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().row(), 1);
    }

    void theEyeShowsAndTogglesShowImages()
    {
        TestWindow t;
        const WindowWidgets ui = t.ui();
        // The button is enabled here because a disabled button ignores click().
        ui.showImagesButton->setEnabled(true);
        // The icon is rendered at 32 px so the eye's two states can be compared as images.
        const QImage open = ui.showImagesButton->icon().pixmap(32).toImage();
        ui.showImagesButton->click();
        QVERIFY(!ui.showImagesBox->isChecked());
        const QImage closed = ui.showImagesButton->icon().pixmap(32).toImage();
        // Unticking Show Images changes the eye's picture; a second click ticks the box again and
        // brings back the same image as at first.
        QVERIFY(closed != open);
        ui.showImagesButton->click();
        QVERIFY(ui.showImagesBox->isChecked());
        QCOMPARE(ui.showImagesButton->icon().pixmap(32).toImage(), open);
    }

    void hidingAPlayedPictureUnticksShowImages()
    {
        TestWindow t;
        // A 40 by 30 red bitmap is saved to the folder so the picture window has a real file to
        // show.
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString picture = t.folder.filePath(QStringLiteral("red.bmp"));
        QVERIFY(red.save(picture));
        PhotoWindow& photo = t.part<PhotoWindow>();
        photo.showImage(picture, QStringLiteral("Hello"));
        // The picture window may show through the event loop, so the check retries.
        QTRY_VERIFY(photo.isVisible());
        // Hiding the picture with the picture window's own button unticks Show Images in the main
        // window as well as hiding the picture window.
        photo.findChild<QPushButton*>(QStringLiteral("hideButton"))->click();
        QVERIFY(!t.ui().showImagesBox->isChecked());
        QVERIFY(photo.isHidden());
    }

    void statusClampsThePercentIntoTheBar_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("shown");
        // Values above 100 become 100, values below 0 become 0, and values in between, zero among
        // them, stay unchanged.
        QTest::newRow("above") << 150 << 100;
        QTest::newRow("below") << -5 << 0;
        QTest::newRow("inside") << 42 << 42;
        QTest::newRow("zero") << 0 << 0;
    }

    void statusClampsThePercentIntoTheBar()
    {
        QFETCH(int, given);
        QFETCH(int, shown);
        TestWindow t;
        // updateStatus takes the percent by reference and writes the clamped value back, which the
        // next check reads; for example 150 comes back as 100 and the bar shows 100.
        qint16 percent = qint16(given);
        t.part<StatusDisplay>().updateStatus(QStringLiteral("Playing Hello"), percent);
        QCOMPARE(int(percent), shown);
        QCOMPARE(t.ui().passProgress->value(), shown);
        QCOMPARE(t.ui().activityLabel->text(), QStringLiteral("Playing Hello"));
        // An empty text with zero percent clears the label and empties the bar.
        qint16 none = 0;
        t.part<StatusDisplay>().updateStatus(QString(), none);
        QCOMPARE(t.ui().activityLabel->text(), QString());
        QCOMPARE(t.ui().passProgress->value(), 0);
    }

    void lockoutCoversTheEditingControls_data()
    {
        QTest::addColumn<bool>("starting");
        QTest::newRow("while playing") << false;
        QTest::newRow("while starting") << true;
    }

    // While a session plays, everything that edits it or opens another is
    // locked, but the means to end it and Exit; while the program starts, the
    // means to start a session and the list too.
    void lockoutCoversTheEditingControls()
    {
        QFETCH(bool, starting);
        TestWindow t;
        const WindowWidgets ui = t.ui();
        // For start-up the start option is ticked and the window is told it is starting, with no
        // session playing.
        if (starting) {
            ui.startOption->setChecked(true);
            t.window->setStartingUp(true);
        } else {
            // For play, one playable subject is added so that Start begins a session at once.
            t.document().subjects()->append(PlayableSubject(t, QStringLiteral("Hello")));
            ui.startStopButton->click();
            QVERIFY(t.window->isPlaying());
        }

        // These controls are disabled in both rows.
        const QList<QWidget*> locked{ui.addSubjectButton,    ui.editSubjectButton,
                                     ui.deleteSubjectButton, ui.copySubjectButton,
                                     ui.enableSubjectButton, ui.nameField,
                                     ui.startField,          ui.endField,
                                     ui.playForField,        ui.playForOption,
                                     ui.startOption,         ui.nameLabel,
                                     ui.minutesLabel,        ui.endLabel,
                                     ui.breakField,          ui.breakLabel,
                                     ui.breakUnitLabel,      ui.subjectPauseField,
                                     ui.pauseLabel,          ui.pauseUnitLabel};
        for (QWidget* widget : locked)
            QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
        // Start/Stop, Show Images and the list stay usable while a session plays, but not while
        // the program starts.
        for (QWidget* widget :
             QList<QWidget*>{ui.startStopButton, ui.showImagesBox, ui.subjectList})
            QVERIFY2(widget->isEnabled() == !starting, qPrintable(widget->objectName()));
        // Toolbar buttons are looked up by their text; these seven are off in both rows.
        for (const char* button : {"New", "Open", "Save", "Options", "Help", "Internet", "Exit"})
            QVERIFY2(!ui.toolbarButton(QString::fromLatin1(button))->isEnabled(), button);
        // Start and End follow the same rule as the Start/Stop button.
        for (const char* button : {"Start", "End"})
            QVERIFY2(ui.toolbarButton(QString::fromLatin1(button))->isEnabled() == !starting,
                     button);
        for (QAction* action :
             {ui.newSessionAction, ui.openSessionAction, ui.saveSessionAction,
              ui.saveSessionAsAction, ui.optionsAction, RecentMenu(t)->menuAction(),
              ui.subjectMenu->menuAction(), ui.helpMenu->menuAction()})
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        QCOMPARE(ui.startStopAction->isEnabled(), !starting);
        // Exit and the Session menu stay enabled in both rows, so the program can always be ended.
        QVERIFY(ui.exitAction->isEnabled());
        QVERIFY(ui.sessionMenu->menuAction()->isEnabled());
        // A locked entry field uses the palette's Button colour as its Base; once unlocked it goes
        // back to the normal Base colour.
        QCOMPARE(ui.nameField->palette().color(QPalette::Base),
                 QApplication::palette(ui.nameField).color(QPalette::Button));

        // Ending start-up, or stopping play and letting the clock run until it has stopped, lifts
        // the lock.
        if (starting) {
            t.window->setStartingUp(false);
        } else {
            ui.startStopButton->click();
            QVERIFY(t.clock.runUntil([&] { return !t.window->isPlaying(); }));
        }
        // The schedule's fields follow the play option.
        const bool between = ui.startOption->isChecked();
        for (QWidget* widget : locked) {
            // With the start option ticked only playForField stays off; otherwise startField and
            // endField are both off. For example, between = false leaves startField and endField
            // disabled and every other control enabled.
            const bool scheduleOff = widget == (between ? ui.playForField : ui.startField) ||
                                     (!between && widget == ui.endField);
            QVERIFY2(widget->isEnabled() == !scheduleOff, qPrintable(widget->objectName()));
        }
        // Every toolbar action is enabled again once the lock is lifted.
        for (QAction* action : ui.toolbar->actions())
            QVERIFY2(action->isEnabled(), qPrintable(action->iconText()));
        QVERIFY(ui.startStopAction->isEnabled());
        QVERIFY(ui.subjectMenu->menuAction()->isEnabled());
        QCOMPARE(ui.nameField->palette().color(QPalette::Base),
                 QApplication::palette(ui.nameField).color(QPalette::Base));
    }

    void eachToolbarButtonRunsItsCommand_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("effect");
        // With no subjects, Start and End both end in the same message, so one string serves both
        // rows.
        const QString noSubjects = QStringLiteral("message: There are no subjects to play.");
        QTest::newRow("New") << QStringLiteral("New") << QStringLiteral("images shown");
        QTest::newRow("Open") << QStringLiteral("Open") << QStringLiteral("open dialog");
        QTest::newRow("Save") << QStringLiteral("Save") << QStringLiteral("save dialog");
        QTest::newRow("Options") << QStringLiteral("Options") << QStringLiteral("optionsDialog");
        QTest::newRow("Start") << QStringLiteral("Start") << noSubjects;
        QTest::newRow("End") << QStringLiteral("End") << noSubjects;
        QTest::newRow("Help") << QStringLiteral("Help") << QStringLiteral("help contents");
        // Internet is expected to hand the program's web address to the URL opener.
        QTest::newRow("Internet") << QStringLiteral("Internet") << WebSiteUrl();
        QTest::newRow("Exit") << QStringLiteral("Exit")
                              << QStringLiteral("message: Exit Chirpwise?");
    }

    // Each button has a command of its own, the same as the menu item's of that name.
    void eachToolbarButtonRunsItsCommand()
    {
        QFETCH(QString, button);
        QFETCH(QString, effect);
        TestWindow t;
        Show(t);
        const WindowWidgets ui = t.ui();
        // Show Images is unticked first, so New, which ticks it again, leaves a trace through the
        // toggled signal.
        ui.showImagesBox->setChecked(false);
        QStringList effects;
        // Each URL given to the opener is recorded instead of opened and reported as opened.
        t.window->setUrlOpener([&effects](const QUrl& url) {
            effects << url.toString();
            return true;
        });
        QObject::connect(ui.showImagesBox, &QCheckBox::toggled, t.window.get(),
                         [&effects] { effects << QStringLiteral("images shown"); });
        // A zero timer records the object name of any modal dialog the command opens and closes
        // it; it runs inside that dialog's event loop.
        QTimer::singleShot(0, t.window.get(), [&effects] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                effects << modal->objectName();
                modal->close();
            }
        });
        // Exit asks for confirmation; No keeps the window open, which the visibility check at the
        // end relies on.
        if (button == QLatin1String("Exit"))
            t.prompts.answer(Prompts::Answer::No);

        ui.toolbarButton(button)->trigger();
        // File dialogs, help requests and messages recorded by the prompts are turned into the
        // same effect strings as the other commands.
        for (const FakePrompts::FileRequest& request : t.prompts.fileRequests)
            effects << (request.save ? QStringLiteral("save dialog")
                                     : QStringLiteral("open dialog"));
        for (const HelpTopic topic : t.prompts.helpRequests)
            effects << (topic == HelpTopic::Contents ? QStringLiteral("help contents")
                                                     : QStringLiteral("help, another topic"));
        for (const QString& text : t.prompts.messageTexts())
            effects << QStringLiteral("message: ") + text;
        // Exactly one effect must come from each button, so a command that did two things, or
        // nothing, fails here.
        QCOMPARE(effects, QStringList{effect});
        QVERIFY(t.window->isVisible());
    }

    void storedSizeDoesNotGrowFromRunToRun()
    {
        // Each run starts from the size the run before it stored.
        QSize outer(620, 540);
        for (int run = 0; run < 3; ++run) {
            TestWindow t;
            Show(t);
            // The window's outer size, frame included, is set, and the stored size must come out
            // the same.
            ResizeToOuterSize(*t.window, outer);
            // Resizing and storing follow window system events, so the comparison retries.
            QTRY_COMPARE(t.window->settings().windowSize.value(), outer);
            // Feeding the stored size into the next run means any growth per run would add up and
            // fail the comparison.
            outer = t.window->settings().windowSize;
        }
    }

    // A file handed over from the command line opens as Open Session opens one,
    // the save question first; the window comes forward whatever happens.
    void aHandedOverFileOpensAfterTheSaveQuestion_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QList<Prompts::Answer>>("answers");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("messages");
        const QString other = QStringLiteral("Other.chw");
        const QString evening = QStringLiteral("Evening");
        const QString morning = QStringLiteral("Morning");
        // Without changes no question is asked and Morning opens from Other.chw.
        QTest::newRow("no changes: no question")
            << false << QList<Prompts::Answer>{} << other << morning << 0;
        QTest::newRow("changes dropped")
            << true << QList<Prompts::Answer>{Prompts::Answer::No} << other << morning << 1;
        QTest::newRow("changes saved first")
            << true << QList<Prompts::Answer>{Prompts::Answer::Yes} << other << morning << 1;
        // Cancel at the save question keeps the changed session and opens nothing.
        QTest::newRow("cancelled: the session stays")
            << true << QList<Prompts::Answer>{Prompts::Answer::Cancel} << other
            << QStringLiteral("Changed") << 1;
        // Folder.chw is a directory, not a file: one message refuses it and Evening stays.
        QTest::newRow("no session file: refused, the session stays")
            << false << QList<Prompts::Answer>{} << QStringLiteral("Folder.chw") << evening << 1;
        // An empty path does nothing but bring the window forward.
        QTest::newRow("none: only comes forward")
            << false << QList<Prompts::Answer>{} << QString() << evening << 0;
    }

    void aHandedOverFileOpensAfterTheSaveQuestion()
    {
        QFETCH(bool, modified);
        QFETCH(QList<Prompts::Answer>, answers);
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(int, messages);
        TestWindow t;
        // Evening is opened first, so the Yes row has a file to save the change into.
        OpenOneSubject(t);
        const QString evening = t.document().fileName();
        // Typing a new name modifies the session, which brings the save question before another
        // file opens.
        if (modified)
            t.ui().nameField->setText(QStringLiteral("Changed"));
        WriteBytes(t.folder.filePath(QStringLiteral("Other.chw")),
                   "[General]\r\nTrainingSessionName=Morning\r\nTotalSubjects=0\r\n");
        // The directory made here is what the Folder.chw row tries to open.
        QVERIFY(QDir(t.folder.path()).mkdir(QStringLiteral("Folder.chw")));
        // Answers are queued on the prompts in order, before the call that asks for them.
        for (const Prompts::Answer answer : answers)
            t.prompts.answer(answer);
        // The window is minimized first so that coming forward shows in its window state.
        t.window->showMinimized();

        // An empty name is passed on as is; the others become paths in the test folder.
        t.window->openSessionFile(file.isEmpty() ? file : t.folder.filePath(file));
        QVERIFY(t.window->isVisible());
        QVERIFY(!(t.window->windowState() & Qt::WindowMinimized));
        // The count takes in every message, the save question or the refusal of the folder.
        QCOMPARE(t.prompts.messages.size(), messages);
        QCOMPARE(t.ui().nameField->text(), name);
        // value(0) gives a value-initialized Answer for an empty list, so only the Yes row reads
        // the saved Evening file for the new name.
        if (answers.value(0) == Prompts::Answer::Yes)
            QVERIFY(ReadBytes(evening).contains("TrainingSessionName=Changed"));
    }

    // Open is locked while a session plays, and a dialog works on the session
    // as it stands: the file only brings the window forward then.
    void aHandedOverFileIsNotOpenedUnderASessionOrADialog_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::newRow("a session plays") << true;
        QTest::newRow("a dialog is open") << false;
    }

    void aHandedOverFileIsNotOpenedUnderASessionOrADialog()
    {
        QFETCH(bool, playing);
        TestWindow t;
        Show(t);
        t.document().subjects()->append(PlayableSubject(t, QStringLiteral("Pretty")));
        const QString other = t.folder.filePath(QStringLiteral("Other.chw"));
        WriteBytes(other, "[General]\r\nTrainingSessionName=Morning\r\nTotalSubjects=0\r\n");
        // The dialog exists in both rows but is shown, modal, only in the dialog row.
        QDialog dialog(t.window.get());
        if (playing) {
            t.ui().startStopButton->click();
            QVERIFY(t.window->isPlaying());
        } else {
            dialog.setModal(true);
            dialog.show();
        }
        t.window->openSessionFile(other);
        // Still one subject and no file name, and no message: nothing was opened and nothing was
        // asked.
        QCOMPARE(t.document().subjectCount(), 1);
        QVERIFY(t.document().fileName().isEmpty());
        QVERIFY(t.prompts.messages.isEmpty());
        QVERIFY(t.window->isVisible());
    }

    // The files opened and saved, newest first, each once, at most five.
    void recentSessionsListTheFilesLastOpenedAndSaved()
    {
        TestWindow t;
        QMenu* recent = RecentMenu(t);
        // An empty list shows a single "(none)" entry, which is disabled.
        QCOMPARE(ItemTexts(recent), QStringList{QStringLiteral("(none)")});
        QVERIFY(!recent->actions().first()->isEnabled());

        QStringList files;
        // Opening six files, A to F, keeps the five newest, F down to B.
        for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
            files << SessionFile(t, QString::fromLatin1(name));
            QVERIFY(t.document().openFile(files.last()));
        }
        // Reopening D moves it to the top instead of listing it twice.
        QVERIFY(t.document().openFile(files.at(3)));
        // Save As is given "G & H"; the menu shows the ampersand doubled so it is not read as a
        // shortcut mark, and .chw is added to the name.
        t.prompts.chooseFile(t.folder.filePath(QStringLiteral("G & H")));
        QVERIFY(t.document().save(true));
        const QString saved = t.folder.filePath(QStringLiteral("G && H.chw"));
        // Traced: after F, E, D, C, B, reopening D gives D F E C B, and saving G & H gives G D F E
        // C, so B falls off; each entry is prefixed &1 to &5.
        QCOMPARE(
            ItemTexts(recent),
            (QStringList{QStringLiteral("&1 ") + saved, QStringLiteral("&2 ") + files.at(3),
                         QStringLiteral("&3 ") + files.at(5), QStringLiteral("&4 ") + files.at(4),
                         QStringLiteral("&5 ") + files.at(2)}));
        // A new session has no file to list.
        QVERIFY(t.document().newSession());
        // New has no file to add, so the five entries stay.
        QCOMPARE(recent->actions().size(), 5);

        t.window->endWithoutQuestions();
        // The list reaches the store only when the window ends, with D second under
        // RecentSession2.
        QCOMPARE(t.settings.values.value(QStringLiteral("RecentSession2")), files.at(3));
    }

    // Choosing a recent session opens it as Open does, the save question first;
    // a file that is gone is reported and taken off the list.
    void aRecentSessionOpensOrIsReportedGone_data()
    {
        QTest::addColumn<bool>("gone");
        QTest::newRow("there") << false;
        QTest::newRow("gone") << true;
    }

    void aRecentSessionOpensOrIsReportedGone()
    {
        QFETCH(bool, gone);
        TestWindow t;
        // Morning is opened, then Evening, so Morning is second in the recent list.
        const QString morning = SessionFile(t, QStringLiteral("Morning"));
        QVERIFY(t.document().openFile(morning));
        OpenOneSubject(t);
        // Changing the name modifies the session, which brings the save question before a recent
        // file opens.
        t.ui().nameField->setText(QStringLiteral("Changed"));
        // Removing Morning's file makes choosing it fail; otherwise No at the save question drops
        // the changes and lets it open.
        if (gone)
            QVERIFY(QFile::remove(morning));
        else
            t.prompts.answer(Prompts::Answer::No);

        QMenu* recent = RecentMenu(t);
        // Two entries, Evening first and Morning second.
        QCOMPARE(recent->actions().size(), 2);
        recent->actions().at(1)->trigger();

        // One message either way: the report of the missing file or the save question.
        QCOMPARE(t.prompts.messages.size(), 1);
        if (gone) {
            QCOMPARE(t.prompts.messages.first().text,
                     QStringLiteral("The session file %1 no longer exists, so it was taken off "
                                    "the list of recent sessions.")
                         .arg(morning));
            // Only Evening is left in the list, and the changed name is kept since nothing opened.
            QCOMPARE(ItemTexts(recent),
                     QStringList{QStringLiteral("&1 ") +
                                 t.folder.filePath(QStringLiteral("Evening.chw"))});
            QCOMPARE(t.ui().nameField->text(), QStringLiteral("Changed"));
        } else {
            QCOMPARE(t.prompts.messages.first().choices, Prompts::Choices::YesNoCancel);
            QCOMPARE(t.document().fileName(), morning);
            QCOMPARE(t.ui().nameField->text(), QStringLiteral("Morning"));
            // The length label is refreshed to match the opened session.
            QCOMPARE(t.ui().sessionLengthLabel->text(), t.document().lengthText());
        }
    }

    void aDroppedSessionFileOpens_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("onField");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("taken");
        const QStringList morning{QStringLiteral("Morning.chw")};
        // Only a single file whose extension is .chw, in any case, is taken, on the window or on
        // an entry field, and only while no session plays.
        QTest::newRow("session file") << morning << false << false << true;
        QTest::newRow("on an entry field") << morning << true << false << true;
        QTest::newRow("capitals") << QStringList{QStringLiteral("MORNING.CHW")} << false << false
                                  << true;
        QTest::newRow("other kind of file")
            << QStringList{QStringLiteral("Morning.txt")} << false << false << false;
        QTest::newRow("two files")
            << QStringList{QStringLiteral("Morning.chw"), QStringLiteral("Other.chw")} << false
            << false << false;
        QTest::newRow("while a session plays") << morning << false << true << false;
    }

    void aDroppedSessionFileOpens()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, onField);
        QFETCH(bool, playing);
        QFETCH(bool, taken);
        TestWindow t;
        Show(t);
        // The added subject modifies the session, so a taken drop asks the save question first.
        t.document().subjects()->append(PlayableSubject(t, QStringLiteral("Pretty")));
        QList<QUrl> urls;
        for (const QString& name : names) {
            const QString path = t.folder.filePath(name);
            // Every dropped file holds a session named Morning, whatever the file itself is
            // called.
            WriteBytes(path, "[General]\r\nTrainingSessionName=Morning\r\n");
            urls << QUrl::fromLocalFile(path);
        }
        if (playing) {
            t.ui().startStopButton->click();
            QVERIFY(t.window->isPlaying());
        }
        // No at the save question drops the changes and lets the dropped file open.
        if (taken)
            t.prompts.answer(Prompts::Answer::No);

        // The drop goes to the name field in one row and to the window itself in the others.
        QWidget* target = onField ? static_cast<QWidget*>(t.ui().nameField) : t.window.get();
        QCOMPARE(DropOn(target, urls), taken);
        // A refused drop is given a moment to act; there must still be no message and the one
        // subject.
        if (!taken) {
            QTest::qWait(10);
            QVERIFY(t.prompts.messages.isEmpty());
            QCOMPARE(t.document().subjectCount(), 1);
            return;
        }
        // The save question first, as Open asks it.
        QTRY_COMPARE(t.document().fileName(), urls.first().toLocalFile());
        QCOMPARE(t.prompts.messageTexts(),
                 QStringList{QStringLiteral("You have made changes to this training session.  Do "
                                            "you wish to save them?")});
        // The name field shows the session's name, not the file's.
        QCOMPARE(t.ui().nameField->text(), QStringLiteral("Morning"));
    }

    // A file handed over while a session plays brings the window forward above
    // the picture window, says it waits, and opens when the session has ended.
    void aFileHandedOverWhileASessionPlaysOpensWhenItEnds()
    {
        TestWindow t;
        Show(t);
        // A playing session needs a subject, and its changes make the save question come when the
        // file finally opens.
        t.document().subjects()->append(PlayableSubject(t, QStringLiteral("Pretty")));
        const QString other = t.folder.filePath(QStringLiteral("Other.chw"));
        WriteBytes(other, "[General]\r\nTrainingSessionName=Morning\r\nTotalSubjects=0\r\n");
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString picture = t.folder.filePath(QStringLiteral("red.bmp"));
        // A saved red bitmap gives the picture window something to show over the main window.
        QVERIFY(red.save(picture));
        t.ui().startStopButton->click();
        QVERIFY(t.window->isPlaying());
        PhotoWindow& photo = t.part<PhotoWindow>();
        photo.showImage(picture, QStringLiteral("Pretty"));
        QTRY_VERIFY(photo.isVisible());

        // Handing the file over during play hides the picture window, unticks Show Images and puts
        // a waiting note in the status bar, while the session keeps its one subject.
        t.window->openSessionFile(other);
        QVERIFY(photo.isHidden());
        QVERIFY(!t.ui().showImagesBox->isChecked());
        QVERIFY(t.window->isVisible());
        QCOMPARE(t.window->statusBar()->currentMessage(),
                 QStringLiteral("%1 opens when the session has ended.").arg(other));
        QCOMPARE(t.document().subjectCount(), 1);

        // The session's end; the changes made are asked about first.
        t.prompts.answer(Prompts::Answer::No);
        // Stopping ends the session, and the waiting file then opens after the queued No.
        t.ui().startStopButton->click();
        QVERIFY(t.clock.runUntil([&] { return !t.window->isPlaying(); }));
        QTRY_COMPARE(t.document().fileName(), other);
        QCOMPARE(t.ui().nameField->text(), QStringLiteral("Morning"));
        // Exactly one message, the save question, came during the whole sequence.
        QCOMPARE(t.prompts.messages.size(), 1);
        // The waiting note is cleared once the file has opened.
        QCOMPARE(t.window->statusBar()->currentMessage(), QString());
    }

    // The options reach the store as soon as they are accepted, and only then.
    void acceptedOptionsAreStoredAtOnce_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    void acceptedOptionsAreStoredAtOnce()
    {
        QFETCH(bool, accept);
        TestWindow t;
        Show(t);
        bool dialogOpen = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialogOpen = dialog->objectName() == QLatin1String("optionsDialog");
            // Repetitions is set to 9 in both rows; only OK may store it.
            dialog->findChild<QLineEdit*>(QStringLiteral("repetitionsField"))
                ->setText(QStringLiteral("9"));
            if (accept)
                dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
            else
                dialog->reject();
        });
        t.ui().optionsAction->trigger();
        QVERIFY(dialogOpen);
        const QString none = QStringLiteral("(not stored)");
        // The store is read right after the dialog, with a marker for an absent key, so Cancel
        // must leave no Repetitions key at all.
        QCOMPARE(t.settings.values.value(QStringLiteral("Repetitions"), none),
                 accept ? QStringLiteral("9") : none);
        // Without OK the window's default repetitions keep their earlier value, 15.
        QCOMPARE(t.window->settings().defaultRepetitions,
                 accept ? QStringLiteral("9") : QStringLiteral("15"));
    }

    // The stored devices reach the player's output and the editor's device when
    // the window is made and again on OK; a missing one is told once.
    void soundDeviceChoicesReachTheOutputs()
    {
        TestWindow t;
        // The stored output and microphone are set before the window is made, because it reads
        // them when it is made.
        t.settings.setValue(QStringLiteral("SoundOutput"), QStringLiteral("usb"));
        t.settings.setValue(QStringLiteral("Microphone"), QStringLiteral("loopmic"));
        // loopmic is listed as an input, while usb is reported below as not connected.
        t.soundDevices.inputList = {{QStringLiteral("loopmic"), QStringLiteral("Loopback")}};
        // The window is made again so that it starts from these settings.
        t.makeWindow(DataFolders(t.folder.path()));
        Show(t);
        // Both the player's output and the editor's device get the stored output, and the editor
        // gets the stored microphone.
        QCOMPARE(t.output.device, QStringLiteral("usb"));
        QCOMPARE(t.device.outputDevice(), QStringLiteral("usb"));
        QCOMPARE(t.device.inputDevice(), QStringLiteral("loopmic"));
        const QString missing = QStringLiteral(
            "The sound output “usb” is not connected; the desktop's default plays instead.");
        // The status line may wrap the text.
        QCOMPARE(t.ui().activityLabel->text().replace(u'\n', u' '), missing);
        // Announcing the device list again emits no status update, so the missing output is told
        // only once.
        QSignalSpy updates(&t.part<StatusDisplay>(), &StatusDisplay::updated);
        t.soundDevices.announce();
        QCOMPARE(updates.size(), 0);

        // In Options the first output entry is chosen and OK clicked; the checks below show that
        // this entry stands for the default, with an empty device name.
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QComboBox*>(QStringLiteral("soundOutputList"))->setCurrentIndex(0);
            dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
        t.ui().optionsAction->trigger();
        // Both outputs now use the default, the microphone is unchanged, the store holds an empty
        // output, and no new status message appeared.
        QCOMPARE(t.output.device, QString());
        QCOMPARE(t.device.outputDevice(), QString());
        QCOMPARE(t.device.inputDevice(), QStringLiteral("loopmic"));
        QCOMPARE(t.settings.values.value(QStringLiteral("SoundOutput")), QString());
        QCOMPARE(updates.size(), 0);
    }

    // The last session is the file the session was last bound to, by New as
    // well, even when the session had no file before; it is stored at the end.
    void theLastSessionFollowsTheSessionsFileName_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("opened") << true;
        QTest::newRow("new, never bound before") << false;
    }

    void theLastSessionFollowsTheSessionsFileName()
    {
        QFETCH(bool, open);
        TestWindow t;
        Show(t);
        // A last session is set first so the test sees it replaced.
        t.window->settings().lastSession = QStringLiteral("/home/b/Gone.chw");
        if (open)
            OpenOneSubject(t);
        else
            QVERIFY(t.document().newSession());
        const QString expected =
            open ? t.folder.filePath(QStringLiteral("Evening.chw")) : QString();
        // The new value is held in the window's settings at once but not yet written to the store.
        QCOMPARE(t.window->settings().lastSession, expected);
        QVERIFY(!t.settings.values.contains(QStringLiteral("LastSession")));

        t.window->endWithoutQuestions();
        // Ending writes it; after New that is an empty string.
        QCOMPARE(t.settings.values.value(QStringLiteral("LastSession")), expected);
    }

    // As when the system ends the program: nothing is asked, nothing keeps
    // playing, the temporary recordings go and the settings are kept.
    void endingWithoutQuestionsLetsEverythingGo()
    {
        TestWindow t;
        Show(t);
        t.document().subjects()->append(PlayableSubject(t, QStringLiteral("Pretty")));
        // Two temporary recordings, numbered 0 and 1, are created, and the device holds the second
        // one open.
        const QStringList recordings{TemporarySoundPath(DataFolders(t.folder.path()), 0),
                                     TemporarySoundPath(DataFolders(t.folder.path()), 1)};
        for (const QString& recording : recordings)
            WriteBytes(recording, "x");
        t.device.open(recordings.last());
        t.ui().startStopButton->click();
        QVERIFY(t.window->isPlaying());
        // The store is emptied so the check below sees only what the ending writes.
        t.settings.values.clear();

        t.window->endWithoutQuestions();
        // Everything after the first space-separated word of the output's last trace entry must be
        // Close.
        QCOMPARE(t.output.trace.last().section(QLatin1Char(' '), 1), QStringLiteral("Close"));
        // The editor's device is closed and both recordings are deleted.
        QCOMPARE(t.device.state(), MediaDevice::State::NotOpen);
        for (const QString& recording : recordings)
            QVERIFY2(!QFile::exists(recording), qPrintable(recording));
        QVERIFY(t.settings.values.contains(QStringLiteral("WindowWidth")));
        // The session changed, and the window closes without a word.
        QVERIFY(t.document().isModified());
        // close succeeds without any prompt, though the session is modified.
        QVERIFY(t.window->close());
        QVERIFY(t.prompts.messages.isEmpty());
    }

    // The session manager closes the window at the end of the desktop session:
    // no "Exit Chirpwise?" and no refusal while a session plays, but unsaved
    // changes are still asked about.
    void atTheDesktopsEndOnlyTheSaveQuestionIsAsked_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("closes");
        // A saved, playing session closes at once, without a question.
        QTest::newRow("a playing session") << false << true;
        // With unsaved changes, Cancel at the save question keeps the window open.
        QTest::newRow("changes kept: the desktop waits") << true << false;
    }

    void atTheDesktopsEndOnlyTheSaveQuestionIsAsked()
    {
        QFETCH(bool, modified);
        QFETCH(bool, closes);
        TestWindow t;
        Show(t);
        t.document().subjects()->append(PlayableSubject(t, QStringLiteral("Pretty")));
        // Saving first leaves the session unmodified; then play starts, which a normal close would
        // refuse.
        if (!modified) {
            const QString saved = t.folder.filePath(QStringLiteral("Saved.chw"));
            t.prompts.chooseFile(saved);
            QVERIFY(t.document().save());
            t.ui().startStopButton->click();
            QVERIFY(t.window->isPlaying());
        } else {
            // Cancel is queued for the save question the modified session brings.
            t.prompts.answer(Prompts::Answer::Cancel);
        }
        // The close is marked as coming from the session manager at the desktop's end.
        t.window->setDesktopEnding();
        QCOMPARE(t.window->close(), closes);
        QCOMPARE(t.prompts.messages.size(), modified ? 1 : 0);
        QCOMPARE(t.window->isVisible(), !closes);
        // A close that went through also stopped the player's output.
        if (closes)
            QCOMPARE(t.output.trace.last().section(QLatin1Char(' '), 1), QStringLiteral("Close"));
    }
};

// QTEST_MAIN makes a main that creates the application and runs every test slot; the .moc include
// supplies the meta-object code that Q_OBJECT needs for a class defined in a .cpp file.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
