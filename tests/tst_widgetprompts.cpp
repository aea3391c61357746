#include "platform/widgetprompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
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
