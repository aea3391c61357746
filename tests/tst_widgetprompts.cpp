// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgetprompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Chirpwise;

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
    QMessageBox::StandardButtons buttons;
};

void ReadNextBox(QObject* context, SeenBox& seen, QMessageBox::StandardButton click)
{
    QTimer::singleShot(0, context, [&seen, click] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen = {box->text(), box->windowTitle(), box->icon(), box->standardButtons()};
        box->button(click)->click();
    });
}

} // namespace

class WidgetPromptsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        QCOMPARE(WidgetPrompts::displayText(QStringLiteral("a\r\n\r\nb\rc\nd")),
                 QStringLiteral("a\n\nb\nc\nd"));
    }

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
        QFile existing(folder.filePath(QStringLiteral("Evening.chw")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QVERIFY(QDir::current() != QDir(folder.path()));
        WidgetPrompts prompts;
        const Prompts::FileDialog dialog{QStringLiteral("Session"),
                                         QStringLiteral("Session (*.chw)|*.chw"), name,
                                         folder.path()};
        const auto box = save ? prompts.saveDialog(dialog, Prompts::ConfirmOverwrite::No)
                              : prompts.openDialog(dialog, Prompts::FileMustExist::No);
        QCOMPARE(box->directory().absolutePath(), QDir(folder.path()).absolutePath());
        if (!name.isEmpty())
            QCOMPARE(box->selectedFiles(), QStringList(folder.filePath(name)));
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
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(box);
            const auto closeWhenRefused = qScopeGuard([box] {
                if (box->isVisible())
                    box->reject();
            });
            // What a user types goes to the field that has the focus.
            auto* edit = qobject_cast<QLineEdit*>(box->focusWidget());
            QVERIFY(edit);
            // A refusal is a message box over the dialog, running until it is closed.
            QTimer::singleShot(0, box, [&refusal] {
                if (auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    refusal = message->text();
                    message->button(QMessageBox::Ok)->click();
                }
            });
            QTest::keyClicks(edit, QStringLiteral("typed.chw"));
            QTest::keyClick(edit, Qt::Key_Return);
            stayedOpen = box->isVisible();
        });
        const QString chosen =
            prompts.openFile({QStringLiteral("Open Session"),
                              QStringLiteral("Session (*.chw)|*.chw"), QString(), folder.path()},
                             Prompts::FileMustExist(mustExist));
        QCOMPARE(chosen, accepted ? folder.filePath(QStringLiteral("typed.chw")) : QString());
        QCOMPARE(stayedOpen, !accepted);
        QCOMPARE(refusal.contains(QStringLiteral("File not found")), !accepted);
    }

    void warningShowsTextTitleIconAndOnlyOk_data()
    {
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
        prompts.warn(QStringLiteral("Disk full\r\nTry again"), QStringLiteral("Saving"), icon);
        QCOMPARE(seen.text, QStringLiteral("Disk full\nTry again"));
        QCOMPARE(seen.title, QStringLiteral("Saving"));
        QCOMPARE(seen.icon, shown);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void questionShowsItsButtonsAndReturnsTheClickedOne_data()
    {
        QTest::addColumn<Prompts::Choices>("choices");
        QTest::addColumn<QMessageBox::StandardButtons>("buttons");
        QTest::addColumn<QMessageBox::StandardButton>("click");
        QTest::addColumn<Prompts::Answer>("answer");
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
        const Prompts::Answer given =
            prompts.ask(QStringLiteral("Exit Chirpwise?\rReally?"), ProgramTitle(), choices);
        QCOMPARE(given, answer);
        QCOMPARE(seen.text, QStringLiteral("Exit Chirpwise?\nReally?"));
        QCOMPARE(seen.title, QStringLiteral("Chirpwise"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.buttons, buttons);
    }
};

QTEST_MAIN(WidgetPromptsTest)
#include "tst_widgetprompts.moc"
