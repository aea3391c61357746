// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgetprompts.h"
#include "support/memorysettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

using namespace Chirpwise;

// Tests the widget-based prompts: how filter strings and line breaks are converted, how Qt's own
// file dialog is set up, which folder it starts in, how it sizes its columns, what it keeps
// between uses, how it treats typed names, and which message boxes are shown. The prompt calls
// that show a dialog (openFile, warn, ask) block in a modal event loop, so each such test first
// queues a zero-delay timer; the timer runs inside that loop, reads or drives the active modal
// widget, and closes it so the call returns. openDialog and saveDialog return the dialog without
// running it, so it can be inspected or shown directly. init clears Qt's stored dialog state
// before every test, and HomeScope swaps HOME for the tests about the home folder.
Q_DECLARE_METATYPE(Chirpwise::Prompts::Icon)
Q_DECLARE_METATYPE(Chirpwise::Prompts::Choices)
Q_DECLARE_METATYPE(Chirpwise::Prompts::Answer)

namespace {

// What the next message box showed, read once it is open; then `click` closes it.
struct SeenBox
{
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Kept as flags so that a test can compare the whole set of buttons at once, e.g.
    // Yes|No|Cancel.
    QMessageBox::StandardButtons buttons;
};

// Must be called before the blocking prompt call. The queued callback only runs once that call's
// message box spins its event loop. `seen` is written by reference, so it has to outlive the call,
// which holds for a local of the test because the call does not return until the box is clicked.
void ReadNextBox(QObject* context, SeenBox& seen, QMessageBox::StandardButton click)
{
    QTimer::singleShot(0, context, [&seen, click] {
        // The timer fires inside the box's own exec loop, so the active modal widget is the box
        // the prompt just opened.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen = {box->text(), box->windowTitle(), box->icon(), box->standardButtons()};
        // Clicking ends the box's exec loop, which lets the prompt call return with this button's
        // answer.
        box->button(click)->click();
    });
}

// Makes `folder` the home folder for as long as it lives.
class HomeScope
{
public:
    // Saves the current HOME so the destructor can put it back. QDir::homePath reads HOME on Unix,
    // so the dialog sees `folder` as home while this object lives.
    explicit HomeScope(const QString& folder) : m_previous(qgetenv("HOME"))
    {
        // encodeName converts the path to the local 8-bit encoding that the environment expects.
        qputenv("HOME", QFile::encodeName(folder));
    }
    ~HomeScope() { qputenv("HOME", m_previous); }
    // A copy would restore HOME a second time from its own saved value, so copying and moving are
    // disabled.
    Q_DISABLE_COPY_MOVE(HomeScope)

private:
    QByteArray m_previous;
};

// Writes `size` bytes to `path`.
bool WriteFile(const QString& path, qint64 size)
{
    QFile file(path);
    // Fails if the file cannot be opened or if fewer than `size` bytes are written. The content is
    // just `size` copies of 'x'.
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(size, 'x')) == size;
}

QTreeView* FileList(const QFileDialog& box)
{
    // Finds the detail list of Qt's non-native dialog by its object name. The result is null if
    // the dialog has no such child, so callers check it.
    return box.findChild<QTreeView*>(QStringLiteral("treeView"));
}

// Once the next file dialog is open, `type` works in it through its name field,
// as a user typing; a dialog still open afterwards, as after a refusal, is
// closed.
void TypeIntoNextFileDialog(QObject* context,
                            const std::function<void(QFileDialog& box, QLineEdit& edit)>& type)
{
    // `type` is captured by value because this function returns long before the timer fires, and
    // the referenced std::function could be gone by then.
    QTimer::singleShot(0, context, [type] {
        auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(box);
        // The guard also runs when a QVERIFY below returns early. That closes the dialog, so the
        // blocked openFile call returns instead of hanging the test.
        const auto closeWhenRefused = qScopeGuard([box] {
            if (box->isVisible())
                box->reject();
        });
        // What a user types goes to the field that has the focus.
        auto* edit = qobject_cast<QLineEdit*>(box->focusWidget());
        QVERIFY(edit);
        type(*box, *edit);
    });
}

} // namespace

class WidgetPromptsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt's dialog also keeps its view and columns in a settings file of Qt's
    // own; each test starts as on a first run.
    void init()
    {
        // The temporary QSettings is destroyed at the end of this statement, which writes the
        // removal out before the test runs.
        QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
            .remove(QStringLiteral("FileDialog"));
    }

    // Each filter is a sequence of description|patterns pairs with patterns separated by ';'. A
    // description without a pattern in parentheses gets one appended with the ';' turned into
    // spaces, and the pairs are joined with ";;". For example, "All Image Files|*.bmp;*.gif;*.jpg"
    // becomes "All Image Files (*.bmp *.gif *.jpg)".
    void filtersBecomeQtFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qt");
        QTest::newRow("described pattern")
            << QStringLiteral("Sound (*.wav)|*.wav") << QStringLiteral("Sound (*.wav)");
        QTest::newRow("session files") << QStringLiteral("Chirpwise Session (*.chw)|*.chw")
                                       << QStringLiteral("Chirpwise Session (*.chw)");
        QTest::newRow("several, some without patterns in the description")
            << QStringLiteral("All Image Files|*.bmp;*.gif;*.jpg|Bitmap File (*.bmp)|*.bmp")
            << QStringLiteral("All Image Files (*.bmp *.gif *.jpg);;Bitmap File (*.bmp)");
        QTest::newRow("empty") << QString() << QString();
    }

    void filtersBecomeQtFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, qt);
        QCOMPARE(WidgetPrompts::qtFilter(filter), qt);
    }

    void lineBreaksShowAsLineBreaks()
    {
        // "\r\n" and a lone "\r" each become one "\n". So "\r\n\r\n" gives two breaks, not four,
        // and the lone "\r" after b still breaks the line.
        QCOMPARE(WidgetPrompts::displayText(QStringLiteral("a\r\n\r\nb\rc\nd")),
                 QStringLiteral("a\n\nb\nc\nd"));
    }

    // The same flag is passed as FileMustExist for an open dialog and as ConfirmOverwrite for a
    // save dialog. fileMode is carried as int, since no metatype for QFileDialog::FileMode is
    // declared here.
    void fileDialogTakesTheOptions_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("mustExistOrConfirm");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<bool>("asksBeforeOverwriting");
        QTest::newRow("open, any name") << false << false << int(QFileDialog::AnyFile) << false;
        QTest::newRow("open, file must exist")
            << false << true << int(QFileDialog::ExistingFile) << false;
        QTest::newRow("save") << true << false << int(QFileDialog::AnyFile) << false;
        QTest::newRow("save, overwrite prompt")
            << true << true << int(QFileDialog::AnyFile) << true;
    }

    void fileDialogTakesTheOptions()
    {
        QFETCH(bool, save);
        QFETCH(bool, mustExistOrConfirm);
        QFETCH(int, fileMode);
        QFETCH(bool, asksBeforeOverwriting);
        WidgetPrompts prompts;
        const Prompts::FileDialog dialog{QStringLiteral("Open Session"),
                                         QStringLiteral("Session (*.chw)|*.chw"), QString(),
                                         QString()};
        const auto box =
            save ? prompts.saveDialog(dialog, Prompts::ConfirmOverwrite(mustExistOrConfirm))
                 : prompts.openDialog(dialog, Prompts::FileMustExist(mustExistOrConfirm));
        QCOMPARE(box->windowTitle(), QStringLiteral("Open Session"));
        QCOMPARE(int(box->fileMode()), fileMode);
        QCOMPARE(box->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // For an open dialog the left side is false whatever the option, so the open rows expect
        // false.
        QCOMPARE(save && !box->testOption(QFileDialog::DontConfirmOverwrite),
                 asksBeforeOverwriting);
        // The behaviour tested here and below is that of Qt's own dialog.
        QVERIFY(box->testOption(QFileDialog::DontUseNativeDialog));
        // No read-only check box to show, and folders can still be made and renamed.
        QVERIFY(box->findChildren<QCheckBox*>().isEmpty());
        QVERIFY(!box->testOption(QFileDialog::ReadOnly));
    }

    void fileDialogListsTheFilters()
    {
        WidgetPrompts prompts;
        const auto box = prompts.openDialog(
            {QStringLiteral("Open Image"),
             QStringLiteral("All Image Files|*.bmp;*.gif|Bitmap File (*.bmp)|*.bmp"), QString(),
             QString()},
            Prompts::FileMustExist::Yes);
        // Each pattern list in the description gets its ';' separators replaced by spaces. The
        // first filter is the one selected.
        QCOMPARE(box->nameFilters(), QStringList({QStringLiteral("All Image Files (*.bmp *.gif)"),
                                                  QStringLiteral("Bitmap File (*.bmp)")}));
        QCOMPARE(box->selectedNameFilter(), QStringLiteral("All Image Files (*.bmp *.gif)"));
    }

    void fileDialogStartsInTheFolderWithTheNameSelected_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("name");
        QTest::newRow("open a missing file") << false << QStringLiteral("typed.chw");
        QTest::newRow("open an existing file") << false << QStringLiteral("Evening.chw");
        QTest::newRow("save") << true << QStringLiteral("Evening.chw");
        QTest::newRow("no name") << false << QString();
    }

    void fileDialogStartsInTheFolderWithTheNameSelected()
    {
        QFETCH(bool, save);
        QFETCH(QString, name);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Creates an empty file, so that one row names an existing file and another a missing one.
        // Both are expected to end up selected.
        QFile existing(folder.filePath(QStringLiteral("Evening.chw")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        // If the working folder were the temporary folder, a dialog that ignored the given folder
        // would still pass.
        QVERIFY(QDir::current() != QDir(folder.path()));
        WidgetPrompts prompts;
        const Prompts::FileDialog dialog{QStringLiteral("Session"),
                                         QStringLiteral("Session (*.chw)|*.chw"), name,
                                         folder.path()};
        const auto box = save ? prompts.saveDialog(dialog, Prompts::ConfirmOverwrite::No)
                              : prompts.openDialog(dialog, Prompts::FileMustExist::No);
        // Both sides are made absolute so that differently written paths to the same folder
        // compare equal.
        QCOMPARE(box->directory().absolutePath(), QDir(folder.path()).absolutePath());
        if (!name.isEmpty())
            QCOMPARE(box->selectedFiles(), QStringList(folder.filePath(name)));
    }

    // The list shows each file's name, size, type and date in full, side by
    // side, when the dialog opens at its first size.
    void fileDialogShowsEveryColumnWhole()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Two names of different lengths and sizes of different widths give each column texts of
        // different widths.
        QVERIFY(WriteFile(folder.filePath(QStringLiteral("Good morning, pretty bird.chw")), 615));
        QVERIFY(WriteFile(folder.filePath(QStringLiteral("Evening.chw")), 123456));
        WidgetPrompts prompts;
        const auto box =
            prompts.openDialog({QStringLiteral("Open Session"),
                                QStringLiteral("Session (*.chw)|*.chw"), QString(), folder.path()},
                               Prompts::FileMustExist::Yes);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QTreeView* list = FileList(*box);
        QVERIFY(list);
        QVERIFY(list->isVisible());
        // QTRY because the file system model fills the list asynchronously after the dialog is
        // shown.
        QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), 2);
        // The sizes and dates arrive after the names.
        QTRY_VERIFY(!list->model()->index(0, 3, list->rootIndex()).data().toString().isEmpty());
        QHeaderView* header = list->header();
        // What each column needs for its widest text; public as a view's.
        const QAbstractItemView* view = list;
        for (int column = 0; column < header->count(); ++column) {
            const QString name = list->model()->headerData(column, Qt::Horizontal).toString();
            // QTRY because the header may resize its sections after the data arrives.
            QTRY_VERIFY2(header->sectionSize(column) >= view->sizeHintForColumn(column),
                         qPrintable(name + QStringLiteral(" is cut short")));
            // Each column's right edge must lie inside the viewport, so no column is reached only
            // by scrolling.
            QVERIFY2(header->sectionViewportPosition(column) + header->sectionSize(column) <=
                         list->viewport()->width(),
                     qPrintable(name + QStringLiteral(" lies beyond the list's right edge")));
        }
    }

    // What the user made of the last dialog, its size, column widths and view,
    // the next one takes over, also in the next run of the program.
    void fileDialogKeepsWhatTheUserMadeOfIt()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The two WidgetPrompts objects below share only these in-memory settings, and init
        // cleared Qt's own store, so anything carried over from the first dialog went through this
        // object.
        MemorySettings settings;
        const Prompts::FileDialog dialog{QStringLiteral("Open Session"),
                                         QStringLiteral("Session (*.chw)|*.chw"), QString(),
                                         folder.path()};
        QSize firstSize;
        // Runs inside openFile's modal loop. It records the dialog's size before changing it, then
        // changes the size, the first column's width and the view mode.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(box);
            firstSize = box->size();
            box->resize(box->size() + QSize(130, 70));
            FileList(*box)->header()->resizeSection(0, 333);
            box->setViewMode(QFileDialog::List);
            // Rejecting makes openFile return an empty string. The dialog's state is still
            // expected to be kept after a cancel.
            box->reject();
        });
        QCOMPARE(WidgetPrompts(&settings).openFile(dialog, Prompts::FileMustExist::Yes), QString());
        QVERIFY(firstSize.isValid());

        const auto next = WidgetPrompts(&settings).openDialog(dialog, Prompts::FileMustExist::Yes);
        next->show();
        QVERIFY(QTest::qWaitForWindowExposed(next.get()));
        // The restored size is the first size plus exactly the growth applied above, e.g. 130
        // wider and 70 taller.
        QCOMPARE(next->size(), firstSize + QSize(130, 70));
        QCOMPARE(FileList(*next)->header()->sectionSize(0), 333);
        QCOMPARE(next->viewMode(), QFileDialog::List);
    }

    // A folder that is not there, or none, starts the dialog in the home
    // folder, never in the working folder; without a folder, a dialog left in
    // one before starts there.
    void fileDialogStartsAtHomeWithoutItsFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("leftBefore");
        QTest::addColumn<QString>("start");
        QTest::newRow("missing folder")
            << QStringLiteral("Documents") << false << QStringLiteral("home");
        QTest::newRow("missing folder, another left before")
            << QStringLiteral("Documents") << true << QStringLiteral("home");
        QTest::newRow("no folder") << QString() << false << QStringLiteral("home");
        QTest::newRow("no folder, one left before") << QString() << true << QStringLiteral("left");
    }

    // Example: in the row "no folder, one left before" the first dialog is left in root/left, so
    // the save dialog starts there. In "missing folder, another left before" a folder was given,
    // so the dialog starts at home even though one was left before.
    void fileDialogStartsAtHomeWithoutItsFolder()
    {
        QFETCH(QString, folder);
        QFETCH(bool, leftBefore);
        QFETCH(QString, start);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // Both candidate start folders live under one temporary root, so `start` names a subfolder
        // of it.
        for (const char* made : {"home", "left"})
            QVERIFY(QDir(root.path()).mkdir(QLatin1String(made)));
        const HomeScope home(root.filePath(QStringLiteral("home")));
        // Rules out the working folder being the expected start, which would hide a dialog that
        // starts in the working folder.
        QVERIFY(QDir::current() != QDir(root.filePath(start)));
        MemorySettings settings;
        // The first dialog shares `settings` with the second, so the folder it was left in can be
        // remembered. The timer cancels it right away.
        if (leftBefore) {
            QTimer::singleShot(0, this, [] {
                if (auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                    box->reject();
            });
            WidgetPrompts(&settings).openFile({QStringLiteral("Open"), QString(), QString(),
                                               root.filePath(QStringLiteral("left"))},
                                              Prompts::FileMustExist::Yes);
        }
        const auto box = WidgetPrompts(&settings).saveDialog(
            {QStringLiteral("Save Session As..."), QStringLiteral("Session (*.chw)|*.chw"),
             QStringLiteral("Morning.chw"), folder.isEmpty() ? folder : root.filePath(folder)},
            Prompts::ConfirmOverwrite::Yes);
        QCOMPARE(box->directory().absolutePath(), QDir(root.filePath(start)).absolutePath());
        // The given name is selected inside whatever folder the dialog starts in.
        QCOMPARE(box->selectedFiles(),
                 QStringList(QDir(root.filePath(start)).filePath(QStringLiteral("Morning.chw"))));
    }

    // A bare name typed into a dialog whose folder is missing is a file in the
    // home folder.
    void aTypedNameWithoutTheFolderLandsAtHome()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // Home is the root itself, while the dialog's folder root/Documents is never created.
        const HomeScope home(root.path());
        QVERIFY(QDir::current() != QDir(root.path()));
        WidgetPrompts prompts;
        TypeIntoNextFileDialog(this, [](QFileDialog& /*box*/, QLineEdit& edit) {
            // Cleared first, in case the name field starts with text already in it.
            edit.clear();
            QTest::keyClicks(&edit, QStringLiteral("typed.chw"));
            // Return accepts the dialog, and openFile returns the full path of the typed name.
            QTest::keyClick(&edit, Qt::Key_Return);
        });
        const QString chosen = prompts.openFile({QStringLiteral("Open Session"),
                                                 QStringLiteral("Session (*.chw)|*.chw"), QString(),
                                                 root.filePath(QStringLiteral("Documents"))},
                                                Prompts::FileMustExist::No);
        // The bare name resolves against home, not against the working folder, which the check
        // above showed to be different.
        QCOMPARE(chosen, root.filePath(QStringLiteral("typed.chw")));
    }

    void typedNameOfAMissingFile_data()
    {
        QTest::addColumn<bool>("mustExist");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << false << true;
        QTest::newRow("refused when the file must exist") << true << false;
    }

    void typedNameOfAMissingFile()
    {
        QFETCH(bool, mustExist);
        QFETCH(bool, accepted);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        WidgetPrompts prompts;
        QString refusal;
        bool stayedOpen = false;
        TypeIntoNextFileDialog(this, [&](QFileDialog& box, QLineEdit& edit) {
            // A refusal is a message box over the dialog, running until it is closed.
            QTimer::singleShot(0, &box, [&refusal] {
                if (auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    refusal = message->text();
                    message->button(QMessageBox::Ok)->click();
                }
            });
            QTest::keyClicks(&edit, QStringLiteral("typed.chw"));
            QTest::keyClick(&edit, Qt::Key_Return);
            // Read right after Return: after a refusal the message box has already been closed and
            // the dialog is still visible. The scope guard then rejects the dialog, so openFile
            // returns an empty string.
            stayedOpen = box.isVisible();
        });
        const QString chosen =
            prompts.openFile({QStringLiteral("Open Session"),
                              QStringLiteral("Session (*.chw)|*.chw"), QString(), folder.path()},
                             Prompts::FileMustExist(mustExist));
        QCOMPARE(chosen, accepted ? folder.filePath(QStringLiteral("typed.chw")) : QString());
        QCOMPARE(stayedOpen, !accepted);
        // The refusal message is Qt's own dialog text for a missing file.
        QCOMPARE(refusal.contains(QStringLiteral("File not found")), !accepted);
    }

    void warningShowsTextTitleIconAndOnlyOk_data()
    {
        // Each prompt icon maps to one message-box icon, with Exclamation shown as Warning.
        QTest::addColumn<Prompts::Icon>("icon");
        QTest::addColumn<QMessageBox::Icon>("shown");
        QTest::newRow("none") << Prompts::Icon::None << QMessageBox::NoIcon;
        QTest::newRow("information") << Prompts::Icon::Information << QMessageBox::Information;
        QTest::newRow("exclamation") << Prompts::Icon::Exclamation << QMessageBox::Warning;
        QTest::newRow("critical") << Prompts::Icon::Critical << QMessageBox::Critical;
    }

    void warningShowsTextTitleIconAndOnlyOk()
    {
        QFETCH(Prompts::Icon, icon);
        QFETCH(QMessageBox::Icon, shown);
        WidgetPrompts prompts;
        SeenBox seen;
        ReadNextBox(this, seen, QMessageBox::Ok);
        // Blocks until the queued callback clicks Ok. The "\r\n" in the text must reach the box as
        // a single "\n".
        prompts.warn(QStringLiteral("Disk full\r\nTry again"), QStringLiteral("Saving"), icon);
        QCOMPARE(seen.text, QStringLiteral("Disk full\nTry again"));
        QCOMPARE(seen.title, QStringLiteral("Saving"));
        QCOMPARE(seen.icon, shown);
        // The set must be exactly Ok, so no other button may appear beside it.
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void questionShowsItsButtonsAndReturnsTheClickedOne_data()
    {
        QTest::addColumn<Prompts::Choices>("choices");
        QTest::addColumn<QMessageBox::StandardButtons>("buttons");
        QTest::addColumn<QMessageBox::StandardButton>("click");
        QTest::addColumn<Prompts::Answer>("answer");
        // The expected button sets as flags, built once and shared by the rows.
        const QMessageBox::StandardButtons yesNo = QMessageBox::Yes | QMessageBox::No;
        const QMessageBox::StandardButtons yesNoCancel = yesNo | QMessageBox::Cancel;
        const QMessageBox::StandardButtons okCancel = QMessageBox::Ok | QMessageBox::Cancel;
        QTest::newRow("yes") << Prompts::Choices::YesNo << yesNo << QMessageBox::Yes
                             << Prompts::Answer::Yes;
        QTest::newRow("no") << Prompts::Choices::YesNoCancel << yesNoCancel << QMessageBox::No
                            << Prompts::Answer::No;
        QTest::newRow("cancel") << Prompts::Choices::YesNoCancel << yesNoCancel
                                << QMessageBox::Cancel << Prompts::Answer::Cancel;
        QTest::newRow("ok") << Prompts::Choices::OkCancel << okCancel << QMessageBox::Ok
                            << Prompts::Answer::Ok;
    }

    void questionShowsItsButtonsAndReturnsTheClickedOne()
    {
        QFETCH(Prompts::Choices, choices);
        QFETCH(QMessageBox::StandardButtons, buttons);
        QFETCH(QMessageBox::StandardButton, click);
        QFETCH(Prompts::Answer, answer);
        WidgetPrompts prompts;
        SeenBox seen;
        ReadNextBox(this, seen, click);
        // The lone "\r" must arrive as "\n", and ProgramTitle() must show as "Chirpwise".
        const Prompts::Answer given =
            prompts.ask(QStringLiteral("Exit Chirpwise?\rReally?"), ProgramTitle(), choices);
        QCOMPARE(given, answer);
        QCOMPARE(seen.text, QStringLiteral("Exit Chirpwise?\nReally?"));
        QCOMPARE(seen.title, QStringLiteral("Chirpwise"));
        // The icon is Question for every set of choices in the rows.
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.buttons, buttons);
    }
};

// QTEST_MAIN creates a QApplication, which the widgets need. The moc include is required because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(WidgetPromptsTest)
#include "tst_widgetprompts.moc"
