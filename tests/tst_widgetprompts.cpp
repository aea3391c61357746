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
        QTest::addColumn<unsigned>("options");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<bool>("asksBeforeOverwriting");
        const unsigned chooser = Prompts::FileMustExist | Prompts::HideReadOnly |
                                 Prompts::NoChangeDir | Prompts::NoReadOnlyReturn;
        const unsigned saving = Prompts::HideReadOnly | Prompts::NoReadOnlyReturn;
        QTest::newRow("open, any name") << false << 0u << int(QFileDialog::AnyFile) << false;
        QTest::newRow("open, file must exist")
            << false << chooser << int(QFileDialog::ExistingFile) << false;
        QTest::newRow("save") << true << saving << int(QFileDialog::AnyFile) << false;
        QTest::newRow("save, overwrite prompt")
            << true << (saving | Prompts::OverwritePrompt) << int(QFileDialog::AnyFile) << true;
    }

    void fileDialogTakesTheOptions()
    {
        QFETCH(bool, save);
        QFETCH(unsigned, options);
        QFETCH(int, fileMode);
        QFETCH(bool, asksBeforeOverwriting);
        WidgetPrompts prompts;
        const auto box = prompts.fileDialog({QStringLiteral("Open Session"),
                                             QStringLiteral("Session (*.chw)|*.chw"), QString(),
                                             options, QString()},
                                            save);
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
        const auto box = prompts.fileDialog(
            {QStringLiteral("Open Image"),
             QStringLiteral("All Image Files|*.bmp;*.gif|Bitmap File (*.bmp)|*.bmp"), QString(),
             Prompts::FileMustExist, QString()},
            false);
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
        const auto box =
            prompts.fileDialog({QStringLiteral("Session"), QStringLiteral("Session (*.chw)|*.chw"),
                                name, 0, folder.path()},
                               save);
        QCOMPARE(box->directory().absolutePath(), QDir(folder.path()).absolutePath());
        if (!name.isEmpty())
            QCOMPARE(box->selectedFiles(), QStringList(folder.filePath(name)));
    }

    void typedNameOfAMissingFile_data()
    {
        QTest::addColumn<unsigned>("options");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << 0u << true;
        QTest::newRow("refused when the file must exist")
            << unsigned(Prompts::FileMustExist) << false;
    }

    void typedNameOfAMissingFile()
    {
        QFETCH(unsigned, options);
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
        const QString chosen = prompts.openFileName({QStringLiteral("Open Session"),
                                                     QStringLiteral("Session (*.chw)|*.chw"),
                                                     QString(), options, folder.path()});
        QCOMPARE(chosen, accepted ? folder.filePath(QStringLiteral("typed.chw")) : QString());
        QCOMPARE(stayedOpen, !accepted);
        QCOMPARE(refusal.contains(QStringLiteral("File not found")), !accepted);
    }

    void messageBoxShowsTextTitleIconAndReturnsTheClickedButton_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("click");
        QTest::addColumn<int>("answer");
        QTest::newRow("ok") << int(Prompts::Buttons::Ok) << int(QMessageBox::Ok)
                            << int(Prompts::Answer::Ok);
        QTest::newRow("yes") << int(Prompts::Buttons::YesNo) << int(QMessageBox::Yes)
                             << int(Prompts::Answer::Yes);
        QTest::newRow("no") << int(Prompts::Buttons::YesNoCancel) << int(QMessageBox::No)
                            << int(Prompts::Answer::No);
        QTest::newRow("cancel") << int(Prompts::Buttons::YesNoCancel) << int(QMessageBox::Cancel)
                                << int(Prompts::Answer::Cancel);
    }

    void messageBoxShowsTextTitleIconAndReturnsTheClickedButton()
    {
        QFETCH(int, buttons);
        QFETCH(int, click);
        QFETCH(int, answer);
        WidgetPrompts prompts;
        QString seenText, seenTitle;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenText = box->text();
            seenTitle = box->windowTitle();
            seenIcon = box->icon();
            box->button(QMessageBox::StandardButton(click))->click();
        });
        const Prompts::Answer given =
            prompts.message(QStringLiteral("Exit Chirpwise?\rReally?"), ProgramTitle(),
                            Prompts::Icon::Question, Prompts::Buttons(buttons));
        QCOMPARE(int(given), answer);
        QCOMPARE(seenText, QStringLiteral("Exit Chirpwise?\nReally?"));
        QCOMPARE(seenTitle, QStringLiteral("Chirpwise"));
        QCOMPARE(seenIcon, QMessageBox::Question);
    }
};

QTEST_MAIN(WidgetPromptsTest)
#include "tst_widgetprompts.moc"
