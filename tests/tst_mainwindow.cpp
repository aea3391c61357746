#include "gui/datagrid.h"
#include "gui/lockout.h"
#include "gui/photowindow.h"
#include "gui/session.h"
#include "gui/statusdisplay.h"
#include "gui/subjectcolumns.h"
#include "gui/subjectdialog.h"
#include "gui/subjectlistgrid.h"
#include "gui/twips.h"
#include "gui/windowlayout.h"
#include "support/testwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Chirpwise;

namespace {

QString Row(const QString& enabled, const QString& completed)
{
    return QStringLiteral("\t\tHello\t3\t2\t6\t") + enabled +
           QStringLiteral("\t\thello.wav\tNEW\t") + completed + QStringLiteral("\t");
}

void Show(TestWindow& t)
{
    t.window->show();
    QApplication::setActiveWindow(t.window.get());
    QVERIFY(QTest::qWaitForWindowActive(t.window.get()));
}

// A double click as the user makes it: the first click's release comes before
// the double click.
void DoubleClick(QWidget* widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
}

// Layout sizes are whole pixels: a designed size in twips is met to the pixel.
void CompareTwips(int pixels, QWidget* widget, int twips)
{
    QVERIFY2(qAbs(PixelsToTwips(pixels, widget) - twips) < PixelsToTwips(1, widget),
             qPrintable(widget->objectName() + QStringLiteral(": %1 twips, %2 designed")
                                                   .arg(PixelsToTwips(pixels, widget))
                                                   .arg(twips)));
}

int Twips(int pixels, QWidget* widget)
{
    return PixelsToTwips(pixels, widget);
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsShowTheirStatePictures_data()
    {
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("completed");
        QTest::addColumn<QString>("speaker");
        QTest::addColumn<QString>("stat");
        QTest::newRow("True, 0") << QStringLiteral("True") << QStringLiteral("0")
                                 << QStringLiteral("Active") << QString();
        QTest::newRow("False, True") << QStringLiteral("False") << QStringLiteral("True")
                                     << QStringLiteral("Inactive") << QStringLiteral("Completed");
        QTest::newRow("1, 1") << QStringLiteral("1") << QStringLiteral("1")
                              << QStringLiteral("Active") << QStringLiteral("Completed");
        QTest::newRow("0, False") << QStringLiteral("0") << QStringLiteral("False")
                                  << QStringLiteral("Inactive") << QString();
    }

    void rowsShowTheirStatePictures()
    {
        QFETCH(QString, enabled);
        QFETCH(QString, completed);
        QFETCH(QString, speaker);
        QFETCH(QString, stat);
        TestWindow t;
        DataGrid& grid = *t.ui().grid;
        const GridBookmark row = grid.addItem(Row(enabled, completed));
        QCOMPARE(grid.cellStyleSet(SubjectColumn::Speaker, row), speaker);
        QCOMPARE(grid.cellStyleSet(SubjectColumn::Stat, row), stat);
        const QModelIndex speakerCell = grid.model()->index(0, SubjectColumn::Speaker);
        QCOMPARE(grid.model()->data(speakerCell, Qt::DecorationRole).value<QIcon>().isNull(),
                 speaker != QLatin1String("Active"));
    }

    void switchingASubjectOnShowsTheLoudspeakerAgain()
    {
        TestWindow t;
        DataGrid& grid = *t.ui().grid;
        const GridBookmark row = grid.addItem(Row(QStringLiteral("False"), QStringLiteral("0")));
        grid.setBookmark(row);
        grid.setValue(SubjectColumn::Enable, QStringLiteral("True"));
        QCOMPARE(grid.cellStyleSet(SubjectColumn::Speaker, row), QStringLiteral("Active"));
    }

    void doubleClickEditsOnlyOnDataRows()
    {
        TestWindow t;
        Show(t);
        DataGrid& grid = *t.ui().grid;
        grid.addItem(Row(QStringLiteral("True"), QStringLiteral("0")));
        // Only whether Edit is asked for matters here, not the dialog it opens.
        QObject::disconnect(t.ui().editSubjectButton, &QPushButton::clicked, nullptr, nullptr);
        QSignalSpy edits(t.ui().editSubjectButton, &QPushButton::clicked);
        const QPoint onRow(grid.columnViewportPosition(SubjectColumn::Subject) + 5,
                           grid.rowViewportPosition(0) + 3);
        const QPoint belowRows(onRow.x(), grid.rowViewportPosition(0) + grid.rowHeight(0) + 10);
        DoubleClick(grid.viewport(), belowRows);
        QCOMPARE(edits.size(), 0);
        const QPoint onHeader(onRow.x(), grid.horizontalHeader()->height() / 2);
        DoubleClick(grid.horizontalHeader()->viewport(), onHeader);
        QCOMPARE(edits.size(), 0);
        DoubleClick(grid.viewport(), onRow);
        QCOMPARE(edits.size(), 1);
    }

    void addOpensTheSubjectDialogAndCancelTakesTheRowBack()
    {
        TestWindow t;
        Show(t);
        t.window->clearAllFields();
        t.session().changed = false;
        bool dialogOpen = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialogOpen = dialog->objectName() == QLatin1String("frmProperties") &&
                         t.window->subjectDialog().isOpen() && t.ui().grid->rows() == 1;
            dialog->reject();
        });
        t.ui().addSubjectAction->trigger();
        QVERIFY(dialogOpen);
        QCOMPARE(t.ui().grid->rows(), 0);
        QCOMPARE(t.session().totalSubjects, 0);
        QVERIFY(!t.session().changed);
        QVERIFY(!t.window->subjectDialog().isOpen());
    }

    void nothingReactsWhileASessionPlays()
    {
        TestWindow t;
        Show(t);
        DataGrid& grid = *t.ui().grid;
        grid.addItem(Row(QStringLiteral("True"), QStringLiteral("0")));
        const QPoint onRow(grid.columnViewportPosition(SubjectColumn::Subject) + 5,
                           grid.rowViewportPosition(0) + 3);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, onRow);
        const QPointF remembered = t.window->subjectList().lastMouseUp();

        t.ui().startStopButton->setText(QStringLiteral("&End"));
        QSignalSpy edits(t.ui().editSubjectButton, &QPushButton::clicked);
        QSignalSpy sorts(&t.window->subjectList(), &SubjectListGrid::headClicked);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, onRow + QPoint(30, 0));
        DoubleClick(grid.viewport(), onRow);
        QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(onRow.x(), 5));
        QCOMPARE(edits.size(), 0);
        QCOMPARE(sorts.size(), 0);
        QCOMPARE(t.window->subjectList().lastMouseUp(), remembered);

        t.ui().startStopButton->setText(QStringLiteral("S&tart"));
        QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(onRow.x(), 5));
        QCOMPARE(sorts.size(), 1);
        QCOMPARE(sorts.first().first().toInt(), int(SubjectColumn::Subject));
    }

    void rightClickOpensTheMenuWithItsCancelEntry()
    {
        TestWindow t;
        Show(t);
        DataGrid& grid = *t.ui().grid;
        grid.addItem(Row(QStringLiteral("True"), QStringLiteral("0")));
        grid.addItem(Row(QStringLiteral("True"), QStringLiteral("0")));
        bool cancelShown = false;
        QTimer::singleShot(0, this, [&] {
            QMenu* open = t.ui().subjectMenu;
            QTRY_VERIFY(open->isVisible());
            cancelShown =
                t.ui().menuCancelAction->isVisible() && t.ui().menuCancelSeparator->isVisible();
            open->close();
        });
        QTest::mouseClick(grid.viewport(), Qt::RightButton, {},
                          QPoint(20, grid.rowViewportPosition(1) + 3));
        QVERIFY(cancelShown);
        QVERIFY(!t.ui().menuCancelAction->isVisible());
        QCOMPARE(grid.row(), 1);
        QCOMPARE(grid.selBookmarks(), QList<GridBookmark>{grid.addItemBookmark(1)});
    }

    void editInPlaceMarksChangedAndShowsTheLength()
    {
        TestWindow t;
        Show(t);
        t.window->clearAllFields();
        DataGrid& grid = *t.ui().grid;
        grid.addItem(Row(QStringLiteral("True"), QStringLiteral("0")));
        t.session().changed = false;
        grid.setColumnEditable(SubjectColumn::Length, true);
        grid.setRow(0);
        grid.setCurrentIndex(grid.model()->index(0, SubjectColumn::Length));
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("45"));
        QVERIFY(!t.session().changed);
        grid.update();
        QVERIFY(t.session().changed);
        // 45 + 15 + 20 x 60 = 1260 seconds.
        QCOMPARE(t.ui().sessionLengthLabel->text(), QStringLiteral("21.00 Minute(s)"));
    }

    void theEyeShowsAndTogglesShowImages()
    {
        TestWindow t;
        const MainWindowUi& ui = t.ui();
        ui.showImagesButton->setEnabled(true);
        const QImage open = ui.showImagesButton->icon().pixmap(32).toImage();
        ui.showImagesButton->click();
        QVERIFY(!ui.showImagesBox->isChecked());
        const QImage closed = ui.showImagesButton->icon().pixmap(32).toImage();
        QVERIFY(closed != open);
        ui.showImagesButton->click();
        QVERIFY(ui.showImagesBox->isChecked());
        QCOMPARE(ui.showImagesButton->icon().pixmap(32).toImage(), open);
    }

    void hidingAPlayedPictureUnticksShowImages()
    {
        TestWindow t;
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString picture = t.folder.filePath(QStringLiteral("red.bmp"));
        QVERIFY(red.save(picture));
        PhotoWindow& photo = t.window->photoWindow();
        QVERIFY(photo.showImage(picture, QStringLiteral("Hello")));
        photo.findChild<QPushButton*>(QStringLiteral("CloseKey"))->click();
        QVERIFY(!t.ui().showImagesBox->isChecked());
        QVERIFY(photo.isHidden());
    }

    void statusClampsThePercentIntoTheBar_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("shown");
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
        qint16 percent = qint16(given);
        t.window->statusDisplay().updateStatus(QStringLiteral("Playing Hello"), percent);
        QCOMPARE(int(percent), shown);
        QCOMPARE(t.ui().passProgress->value(), shown);
        QCOMPARE(t.ui().activityLabel->text(), QStringLiteral("Playing Hello"));
        qint16 none = 0;
        t.window->statusDisplay().updateStatus(QString(), none);
        QCOMPARE(t.ui().activityLabel->text(), QString());
        QCOMPARE(t.ui().passProgress->value(), 0);
    }

    void percentOfThePass()
    {
        TestWindow t(QTime(10, 0));
        StatusDisplay& status = t.window->statusDisplay();
        const qint32 start = qint32(t.clock.secondsClock());
        t.session().sessionSeconds = 0;
        t.clock.advance(30900);
        QCOMPARE(status.passPercent(start), 0);
        t.session().sessionSeconds = 600;
        QCOMPARE(status.passPercent(start), 5);
        t.clock.advance(600000);
        QCOMPARE(status.passPercent(start), 105);
    }

    void lockoutCoversTheEditingControls_data()
    {
        QTest::addColumn<bool>("all");
        QTest::newRow("while playing") << false;
        QTest::newRow("while starting") << true;
    }

    void lockoutCoversTheEditingControls()
    {
        QFETCH(bool, all);
        TestWindow t;
        const MainWindowUi& ui = t.ui();
        t.session().selectPlaySetting(2);
        LockControls(ui, all);

        const QList<QWidget*> locked{
            ui.addSubjectButton,    ui.editSubjectButton, ui.deleteSubjectButton, ui.copySubjectButton,
            ui.enableSubjectButton, ui.nameField,    ui.startField,        ui.endField,
            ui.playForField,          ui.playForOption,        ui.startOption,          ui.nameLabel,
            ui.minutesLabel,           ui.endLabel,         ui.breakField,        ui.breakLabel,
            ui.breakUnitLabel,    ui.subjectPauseField,   ui.pauseLabel,    ui.pauseUnitLabel};
        for (QWidget* widget : locked)
            QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
        for (QWidget* widget : QList<QWidget*>{ui.startStopButton, ui.showImagesBox, ui.grid})
            QVERIFY2(widget->isEnabled(), qPrintable(widget->objectName()));
        for (int position = 1; position <= MainWindowUi::ToolbarPositions; ++position) {
            // The separators at 10 and 13 stay as they are.
            const bool startOrEnd = position == 8 || position == 9;
            const bool lockedHere = startOrEnd ? all : position != 10 && position != 13;
            QVERIFY2(ui.toolbarActions.at(position - 1)->isEnabled() == !lockedHere,
                     qPrintable(QString::number(position)));
        }
        for (QAction* action :
             {ui.newSessionAction, ui.openSessionAction, ui.saveSessionAction, ui.saveSessionAsAction, ui.optionsAction,
              ui.subjectMenu->menuAction(), ui.helpMenu->menuAction()})
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        QCOMPARE(ui.startStopAction->isEnabled(), !all);
        QVERIFY(ui.exitAction->isEnabled());
        QVERIFY(ui.sessionMenu->menuAction()->isEnabled());
        QCOMPARE(ui.nameField->palette().color(QPalette::Base),
                 QApplication::palette(ui.nameField).color(QPalette::Button));

        UnlockControls(ui, all);
        for (QWidget* widget : locked) {
            const bool playForOnly = widget == ui.playForField;
            QCOMPARE(widget->isEnabled(), !playForOnly);
        }
        for (QAction* action : ui.toolbarActions)
            QVERIFY(action->isEnabled());
        QVERIFY(ui.startStopAction->isEnabled());
        QCOMPARE(ui.nameField->palette().color(QPalette::Base),
                 QApplication::palette(ui.nameField).color(QPalette::Base));
    }

    void layoutFollowsTheWindowSize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("laidWidth");
        QTest::addColumn<int>("laidHeight");
        QTest::newRow("large") << 12000 << 9000 << 12000 << 9000;
        QTest::newRow("too small snaps back") << 6000 << 4500 << 7890 << 6630;
        QTest::newRow("too low only") << 9000 << 6000 << 9000 << 6630;
    }

    void layoutFollowsTheWindowSize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, laidWidth);
        QFETCH(int, laidHeight);
        TestWindow t;
        Show(t);
        ResizeToOuterTwips(*t.window, width, height);
        const MainWindowUi& ui = t.ui();
        QTRY_COMPARE(Twips(t.window->frameGeometry().width(), t.window.get()), laidWidth);
        QTRY_COMPARE(Twips(t.window->frameGeometry().height(), t.window.get()), laidHeight);
        QCOMPARE(t.window->settings().windowWidth, QString::number(laidWidth));
        QCOMPARE(t.window->settings().windowHeight, QString::number(laidHeight));
        CompareTwips(ui.sessionFrame->width(), ui.sessionFrame, laidWidth - 245);
        CompareTwips(ui.subjectFrame->width(), ui.subjectFrame, laidWidth - 245);
        const int f = laidHeight - 3675;
        CompareTwips(ui.subjectFrame->height(), ui.subjectFrame, f);
        CompareTwips(ui.grid->height(), ui.grid, laidHeight - 5125);
        CompareTwips(ui.addSubjectButton->y(), ui.addSubjectButton, f - 1100);
        CompareTwips(ui.breakField->y(), ui.breakField, f - 375);
        CompareTwips(ui.subjectPauseField->y(), ui.subjectPauseField, f - 700);
        CompareTwips(ui.showImagesBox->y(), ui.showImagesBox, f - 640);
        // Nothing in the frame overlaps the buttons or reaches out of it.
        QVERIFY(ui.subjectListArea->geometry().bottom() < ui.addSubjectButton->y());
        QVERIFY(ui.breakField->geometry().bottom() < ui.subjectFrame->height());
    }

    void theExceptionalSizeIsLeftAlone()
    {
        TestWindow t;
        Show(t);
        ResizeToOuterTwips(*t.window, 9000, 7005);
        QTRY_COMPARE(t.window->settings().windowWidth, QStringLiteral("9000"));
        ResizeToOuterTwips(*t.window, 7890, 6555);
        QTRY_COMPARE(Twips(t.window->frameGeometry().height(), t.window.get()), 6555);
        QCOMPARE(t.window->settings().windowWidth, QStringLiteral("9000"));
        QCOMPARE(t.window->settings().windowHeight, QStringLiteral("7005"));
    }

    void storedSizeDoesNotGrowFromRunToRun()
    {
        QString width = QStringLiteral("9300");
        QString height = QStringLiteral("7200");
        for (int run = 0; run < 3; ++run) {
            TestWindow t;
            Show(t);
            ResizeToOuterTwips(*t.window, width.toInt(), height.toInt());
            QTRY_COMPARE(t.window->settings().windowWidth, width);
            QCOMPARE(t.window->settings().windowHeight, height);
            width = t.window->settings().windowWidth;
            height = t.window->settings().windowHeight;
        }
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
