// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/help/aboutbox.h"
#include "gui/help/weblinks.h"
#include "support/fakeprompts.h"
#include "support/windowchecks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Chirpwise;

namespace {

// A missing label gives a text naming it, so the QCOMPARE failure says which label is absent
// instead of crashing on a null pointer.
QString LabelText(const AboutBox& box, const QString& name)
{
    const auto* label = box.findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<no label %1>").arg(name);
}

} // namespace

class AboutBoxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheProgramsTexts()
    {
        FakePrompts prompts;
        AboutBox box(prompts);
        // The dialog's object name, title, four texts and two buttons are pinned exactly, so any
        // change of wording fails here.
        QCOMPARE(box.objectName(), QStringLiteral("aboutBox"));
        QCOMPARE(box.windowTitle(), QStringLiteral("About Chirpwise"));
        QCOMPARE(LabelText(box, QStringLiteral("titleLabel")), QStringLiteral("Chirpwise"));
        QCOMPARE(LabelText(box, QStringLiteral("versionLabel")), QStringLiteral("Version 1.0.0"));
        // The box and the build agree on the version.
        QCOMPARE(LabelText(box, QStringLiteral("versionLabel")),
                 QStringLiteral("Version ") + QStringLiteral(CHIRPWISE_PROJECT_VERSION));
        QCOMPARE(LabelText(box, QStringLiteral("descriptionLabel")),
                 QStringLiteral("Chirpwise is designed to help teach your pet bird how to talk "
                                "through repetitious speech.  We make no claim regarding how "
                                "well this program will work for your particular pet bird."));
        QCOMPARE(LabelText(box, QStringLiteral("disclaimerLabel")),
                 QStringLiteral("Copyright \u00A9 the Chirpwise developers. Chirpwise is provided "
                                "as it is, without warranty of any kind. The authors are not "
                                "liable for any damage that comes from using it. Chirpwise is "
                                "free software: you can redistribute it and/or modify it under "
                                "the terms of the GNU General Public License, version 3 or "
                                "later."));

        auto* ok = box.findChild<QPushButton*>(QStringLiteral("okButton"));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        // Being the default button is what lets Return accept the box from a field that does not
        // take Return itself.
        QVERIFY(ok->isDefault());
        QCOMPARE(box.findChild<QPushButton*>(QStringLiteral("systemInfoButton"))->text(),
                 QStringLiteral("&System Info..."));
    }

    void theWebSiteLabelLooksLikeALinkAndOpensTheSite()
    {
        FakePrompts prompts;
        AboutBox box(prompts);
        QList<QUrl> opened;
        // The opener records each URL and reports success, so no browser starts and the clicks can
        // be counted.
        box.setUrlOpener([&](const QUrl& url) {
            opened << url;
            return true;
        });
        box.show();
        auto* link = box.findChild<QLabel*>(QStringLiteral("webSiteLink"));
        QVERIFY(link->isVisible());
        QVERIFY(link->font().underline());
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        // The link's shown text must be the end of the full web site URL.
        QVERIFY(WebSiteUrl().endsWith(link->text()));

        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{QUrl(WebSiteUrl())});
        // A right click is not a click on the link.
        QTest::mouseClick(link, Qt::RightButton);
        QCOMPARE(opened.size(), 1);
        // From the keyboard, Space presses it as it presses a button; the box stays open.
        link->setFocus();
        // Space on the focused link opens the site a second time, and the box stays visible.
        QTest::keyClick(link, Qt::Key_Space);
        QCOMPARE(opened.size(), 2);
        QVERIFY(box.isVisible());
        QVERIFY(prompts.messages.isEmpty());
    }

    void theLinkTakesThePalettesLinkColour()
    {
        const QPalette desktop = QApplication::palette();
        // The scope guard puts the desktop palette back even when a QVERIFY below returns early.
        const auto restore = qScopeGuard([&desktop] { QApplication::setPalette(desktop); });
        // An arbitrary colour, unlikely to appear in the label by chance, so finding it proves the
        // link follows QPalette::Link.
        const QColor unusual(0x1b, 0xa8, 0x3c);
        QPalette palette = desktop;
        palette.setColor(QPalette::Link, unusual);
        QApplication::setPalette(palette);

        FakePrompts prompts;
        AboutBox box(prompts);
        box.show();
        const QImage drawn =
            box.findChild<QLabel*>(QStringLiteral("webSiteLink"))->grab().toImage();
        // The underline is drawn solid in the text's colour.
        bool found = false;
        // Every pixel of the grabbed label is searched; the loops stop at the first one in the
        // link colour.
        for (int y = 0; y < drawn.height() && !found; ++y)
            for (int x = 0; x < drawn.width() && !found; ++x)
                found = drawn.pixelColor(x, y) == unusual;
        QVERIFY(found);
    }

    void enterInAFreshBoxClosesItWithoutFollowingTheLink()
    {
        FakePrompts prompts;
        AboutBox box(prompts);
        QList<QUrl> opened;
        box.setUrlOpener([&](const QUrl& url) {
            opened << url;
            return true;
        });
        // open() shows the box without blocking. Waiting for it to become active makes sure a
        // widget has the focus before keys are pressed.
        box.open();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        // Focus must start on OK, not on the link, so Return accepts the box and opens no URL.
        QCOMPARE(focus->objectName(), QStringLiteral("okButton"));
        QTest::keyClick(focus, Qt::Key_Return);
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
        QVERIFY(opened.isEmpty());
    }

    // Runs the next test once per desktop font row.
    void captionsFitTheDesktopFont_data() { AddDesktopFontRows(); }

    void captionsFitTheDesktopFont()
    {
        QFETCH(QFont, font);
        // Declared before the box, so the box is destroyed first and the old font comes back
        // afterwards.
        const DesktopFontScope desktopFont(font);
        FakePrompts prompts;
        AboutBox box(prompts);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(ClippedCaptions(&box), QStringList());
    }

    void theWebSiteLabelWithoutABrowserSaysSo()
    {
        FakePrompts prompts;
        AboutBox box(prompts);
        // An opener that fails must lead to exactly one message, with the title and text checked
        // below.
        box.setUrlOpener([](const QUrl&) { return false; });
        box.show();
        QTest::mouseClick(box.findChild<QLabel*>(QStringLiteral("webSiteLink")), Qt::LeftButton);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().text,
                 QStringLiteral("Could not find associated Browser"));
        QCOMPARE(prompts.messages.first().title, QStringLiteral("Browser Not Found"));
    }

    void okAndEscapeClose_data()
    {
        // Key 0 means a mouse click on OK instead of a key press.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("OK button") << 0 << int(QDialog::Accepted);
        QTest::newRow("Enter takes the default OK")
            << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }

    void okAndEscapeClose()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        FakePrompts prompts;
        AboutBox box(prompts);
        box.open();
        QVERIFY(box.isVisible());
        auto* ok = box.findChild<QPushButton*>(QStringLiteral("okButton"));
        if (key == 0)
            ok->click();
        else
            QTest::keyClick(&box, Qt::Key(key));
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), result);
        QVERIFY(prompts.messages.isEmpty());
    }

    void systemInfoStartsTheFirstInstalledTool_data()
    {
        // Tools are tried in list order. starts is what the program starter reports, and started
        // is the tool expected to be run, empty for none.
        QTest::addColumn<QStringList>("tools");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("started");
        QTest::newRow("no tools") << QStringList() << true << QString();
        QTest::newRow("none installed")
            << QStringList({QStringLiteral("missing"), QStringLiteral("also-missing")}) << true
            << QString();
        QTest::newRow("first installed one wins")
            << QStringList({QStringLiteral("missing"), QStringLiteral("tool"),
                            QStringLiteral("other-tool")})
            << true << QStringLiteral("tool");
        // "not-executable" lacks the execute bit and "folder" is a directory, so both are passed
        // over for the next entry.
        QTest::newRow("files that cannot run and folders are passed over")
            << QStringList({QStringLiteral("not-executable"), QStringLiteral("folder"),
                            QStringLiteral("other-tool")})
            << true << QStringLiteral("other-tool");
        // When the first installed tool fails to start, "other-tool" is never tried; one message
        // is shown instead.
        QTest::newRow("a tool that does not start")
            << QStringList({QStringLiteral("tool"), QStringLiteral("other-tool")}) << false
            << QStringLiteral("tool");
    }

    void systemInfoStartsTheFirstInstalledTool()
    {
        QFETCH(QStringList, tools);
        QFETCH(bool, starts);
        QFETCH(QString, started);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QDir folder(dir.path());
        // Three scripts are made, of which two are executable; together with the folder below they
        // cover every kind of entry the rows name.
        for (const QString& name : {QStringLiteral("tool"), QStringLiteral("other-tool"),
                                    QStringLiteral("not-executable")}) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\n");
            file.close();
            if (name != QStringLiteral("not-executable"))
                QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
        }
        QVERIFY(folder.mkdir(QStringLiteral("folder")));
        QStringList paths;
        // std::as_const stops the range-for from detaching the shared Qt list.
        for (const QString& tool : std::as_const(tools))
            paths << folder.filePath(tool);

        FakePrompts prompts;
        AboutBox box(prompts);
        box.setSystemInfoTools(paths);
        QStringList startedPrograms;
        box.setProgramStarter([&](const QString& program) {
            startedPrograms << program;
            return starts;
        });
        box.show();
        box.findChild<QPushButton*>(QStringLiteral("systemInfoButton"))->click();

        // At most one program is expected to be started: the first installed tool, whether or not
        // it starts.
        const QStringList expectedStarts =
            started.isEmpty() ? QStringList() : QStringList{folder.filePath(started)};
        QCOMPARE(startedPrograms, expectedStarts);
        // The same message comes both when nothing is installed and when the chosen tool fails to
        // start.
        if (!started.isEmpty() && starts) {
            QVERIFY(prompts.messages.isEmpty());
        } else {
            QCOMPARE(prompts.messages.size(), 1);
            const FakePrompts::Message& shown = prompts.messages.first();
            QCOMPARE(shown.text, QStringLiteral("System Information Is Unavailable At This Time"));
            QCOMPARE(shown.title, QStringLiteral("Chirpwise"));
            // The message has no icon and offers no choices, only a plain acknowledgement.
            QCOMPARE(shown.icon, Prompts::Icon::None);
            QVERIFY(!shown.choices);
        }
    }

    void relativeToolNamesAreNeverRun()
    {
        // A bare name would be looked up on the search path; only fixed places count.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(QDir(dir.path()).filePath(QStringLiteral("tool")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
        const QString before = QDir::currentPath();
        // The current folder holds an executable "tool", so a lookup relative to it would find
        // one. The guard restores the old folder afterwards.
        QVERIFY(QDir::setCurrent(dir.path()));
        const auto restore = qScopeGuard([&] { QDir::setCurrent(before); });

        FakePrompts prompts;
        AboutBox box(prompts);
        box.setSystemInfoTools({QStringLiteral("tool")});
        bool startedAny = false;
        box.setProgramStarter([&](const QString&) { return startedAny = true; });
        // The action is called directly instead of through the button, so no dialog needs to be
        // shown.
        box.startSystemInfo();
        QVERIFY(!startedAny);
        QCOMPARE(prompts.messageTexts(),
                 QStringList{QStringLiteral("System Information Is Unavailable At This Time")});
        // Every built-in tool path must be absolute, so the default list keeps the same rule the
        // test checks for a relative name.
        for (const QString& tool : AboutBox::DefaultSystemInfoTools())
            QVERIFY2(QDir::isAbsolutePath(tool), qPrintable(tool));
    }
};

// With the widgets module included, QTEST_MAIN creates a QApplication, which the dialogs and fonts
// above need.
QTEST_MAIN(AboutBoxTest)
#include "tst_aboutbox.moc"
