#include "editorfixture.h"
#include "gui/photowindow.h"
#include "gui/programicons.h"

#include <QCheckBox>

using namespace Chirpwise;

namespace {

QString ImageNotFound(const QString& name)
{
    return QStringLiteral("The following Image File could not be found:\r") + name +
           QStringLiteral(".\r\rPlease update with a correct path and filename.");
}

QString ImageNotValid(const QString& name)
{
    return name + QStringLiteral("\rThis file is not an Image file or it is corrupt.");
}

} // namespace

class SubjectDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isAFixedModalWindowCentredOnTheMainWindow()
    {
        Editor e;
        e.t.window->setGeometry(100, 80, 1000, 760);
        e.open({});

        QCOMPARE(e.dialog.windowTitle(), QStringLiteral("Subject Properties"));
        QVERIFY(e.dialog.isModal());
        QCOMPARE(e.dialog.minimumSize(), e.dialog.maximumSize());
        QVERIFY(!(e.dialog.windowFlags() &
                  (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        const QRect main = e.t.window->frameGeometry();
        const QPoint mainCentre(main.left() + main.width() / 2, main.top() + main.height() / 2);
        const QPoint centre(e.dialog.x() + e.dialog.width() / 2,
                            e.dialog.y() + e.dialog.height() / 2);
        QVERIFY2((centre - mainCentre).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    }

    void applyWritesTheRowAndMarksTheSession()
    {
        Editor e;
        const QString sound = e.path(QStringLiteral("hello.wav"));
        Row added;
        added.subject.clear();
        added.reps = QStringLiteral("5");
        added.pause = QStringLiteral("2");
        added.sound.clear();
        added.group = QStringLiteral("NEW");
        e.open(added, true);
        QVERIFY(e.t.prompts.messages.isEmpty());

        QTest::keyClicks(e.field("SubjectName"), QStringLiteral("Hello there "));
        e.t.prompts.chooseFile(sound);
        e.click("OpenKey");
        e.retype("Reps", QStringLiteral("3"));
        e.retype("Pause", QStringLiteral("4"));
        QCOMPARE(e.totalShown(), QStringLiteral("19.50 Second(s)"));
        e.click("Command1");

        QVERIFY(!e.dialog.isVisible());
        QVERIFY(!e.dialog.isOpen());
        QCOMPARE(e.grid().rows(), 1);
        QCOMPARE(
            e.cells(),
            (QStringList{QString(), QString(), QStringLiteral("Hello there "), QStringLiteral("3"),
                         QStringLiteral("4"), QStringLiteral("19.50"), QStringLiteral("True"),
                         QString(), sound, QStringLiteral("NEW"), QStringLiteral("0"), QString()}));
        QVERIFY(e.t.session().changed);
        QCOMPARE(e.t.device.mode(), MediaDevice::NotOpen);
        QCOMPARE(e.t.device.trace.last(), QStringLiteral("0 Close"));
    }

    void applyRefusesAnIncompleteSubject_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<bool>("newSound");
        QTest::addColumn<QString>("text");
        const QString noName = QStringLiteral("You must specify a Subject name.");
        QTest::newRow("no name") << QString() << QStringLiteral("hello.wav") << false << noName;
        QTest::newRow("a name of blanks")
            << QStringLiteral("   ") << QStringLiteral("hello.wav") << false << noName;
        QTest::newRow("no name and no sound") << QString() << QString() << false << noName;
        QTest::newRow("new sound not recorded")
            << QStringLiteral("Polly") << QStringLiteral("hello.wav") << true
            << QStringLiteral("You must either record your sound or select a new sound file.");
        QTest::newRow("no sound") << QStringLiteral("Polly") << QString() << false
                                  << QStringLiteral("You must specify an Sound file to play.");
    }

    void applyRefusesAnIncompleteSubject()
    {
        QFETCH(QString, subject);
        QFETCH(QString, sound);
        QFETCH(bool, newSound);
        QFETCH(QString, text);
        Editor e;
        Row row;
        row.subject = subject;
        row.sound = sound;
        e.open(row);
        const QStringList before = e.cells();
        if (newSound)
            e.click("NewKey");
        e.t.prompts.messages.clear();

        e.click("Command1");

        QCOMPARE(e.t.prompts.messages.size(), 1);
        const FakePrompts::Message& box = e.t.prompts.messages.first();
        QCOMPARE(box.text, text);
        QCOMPARE(box.title, ProgramTitle());
        QCOMPARE(box.icon, Prompts::Icon::Exclamation);
        QCOMPARE(box.buttons, Prompts::Buttons::Ok);
        QVERIFY(e.dialog.isVisible());
        QVERIFY(e.dialog.isOpen());
        QCOMPARE(e.cells(), before);
        QVERIFY(!e.t.session().changed);
    }

    void openingOpensTheRowsSound_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("length");
        const QString inFolder = QStringLiteral("$/hello.wav");
        QTest::newRow("name from the program folder")
            << QStringLiteral("hello.wav  ") << QStringList() << inFolder
            << QStringLiteral("19.50 Second(s)") << QStringLiteral("2.50 sec");
        QTest::newRow("path used as written")
            << QStringLiteral("$/hello.wav") << QStringList() << inFolder
            << QStringLiteral("19.50 Second(s)") << QStringLiteral("2.50 sec");
        QTest::newRow("missing file") << QStringLiteral("gone.wav")
                                      << QStringList{SoundNotFound(QStringLiteral("gone.wav")),
                                                     SoundNotValid(QStringLiteral("gone.wav"))}
                                      << QString() << QString() << QStringLiteral("0.00 sec.");
        QTest::newRow("not a sound")
            << QStringLiteral("text.wav") << QStringList{SoundNotValid(QStringLiteral("text.wav"))}
            << QString() << QString() << QStringLiteral("0.00 sec.");
        QTest::newRow("backslash name not from the folder")
            << QStringLiteral("sub\\hello.wav")
            << QStringList{SoundNotFound(QStringLiteral("sub\\hello.wav")),
                           SoundNotValid(QStringLiteral("sub\\hello.wav"))}
            << QString() << QString() << QStringLiteral("0.00 sec.");
        QTest::newRow("no sound") << QString() << QStringList() << QString() << QString()
                                  << QStringLiteral("0.00 sec.");
    }

    void openingOpensTheRowsSound()
    {
        QFETCH(QString, cell);
        QFETCH(QStringList, messages);
        QFETCH(QString, opened);
        QFETCH(QString, total);
        QFETCH(QString, length);
        Editor e;
        e.write(QStringLiteral("text.wav"), "no sound here");
        e.addSound(QStringLiteral("sub\\hello.wav"), 1000);
        // Whatever the device held before is closed first.
        e.t.device.addSound(QStringLiteral("/elsewhere/session.wav"), 900);
        e.t.device.setFileName(QStringLiteral("/elsewhere/session.wav"));
        e.t.device.setCommand(QStringLiteral("Open"));
        e.t.device.trace.clear();
        const QString folder = e.t.folder.path();
        Row row;
        row.sound = QString(cell).replace(QLatin1Char('$'), folder);

        e.open(row);

        QCOMPARE(e.t.prompts.messageTexts(), messages);
        for (const FakePrompts::Message& box : std::as_const(e.t.prompts.messages)) {
            QCOMPARE(box.icon, Prompts::Icon::Exclamation);
            QCOMPARE(box.title, box.text.startsWith(QStringLiteral("The following"))
                                    ? QStringLiteral("Sound File Not Found")
                                    : ProgramTitle());
        }
        QCOMPARE(e.t.device.trace.value(0), QStringLiteral("0 Close"));
        QCOMPARE(e.t.device.mode() == MediaDevice::NotOpen, opened.isEmpty());
        if (!opened.isEmpty())
            QCOMPARE(e.t.device.fileName(), QString(opened).replace(QLatin1Char('$'), folder));
        QCOMPARE(e.field("AudioFile")->text(), WithoutBlanks(row.sound));
        QCOMPARE(e.totalShown(), total);
        QCOMPARE(e.child<QLabel>("WaveLength")->text(), length);
        QVERIFY(e.dialog.isOpen());
    }

    void openingLoadsTheRowsPicture_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("kept");
        QTest::newRow("picture in the program folder")
            << QStringLiteral("parrot.png ") << QStringList() << QStringLiteral("parrot.png");
        QTest::newRow("missing picture keeps its name")
            << QStringLiteral("gone.png") << QStringList{ImageNotFound(QStringLiteral("gone.png"))}
            << QStringLiteral("gone.png");
        QTest::newRow("hidden file counts as missing")
            << QStringLiteral(".hidden.png")
            << QStringList{ImageNotFound(QStringLiteral(".hidden.png"))}
            << QStringLiteral(".hidden.png");
        QTest::newRow("not a picture is emptied")
            << QStringLiteral("notes.png")
            << QStringList{ImageNotValid(QStringLiteral("notes.png"))} << QString();
    }

    // Nothing the opening does counts as a change: Apply leaves the session as it was.
    void openingLoadsTheRowsPicture()
    {
        QFETCH(QString, cell);
        QFETCH(QStringList, messages);
        QFETCH(QString, kept);
        Editor e;
        e.writePicture(QStringLiteral(".hidden.png"));
        e.write(QStringLiteral("notes.png"), "shopping list");
        Row row;
        row.image = cell;

        e.open(row);

        QCOMPARE(e.t.prompts.messageTexts(), messages);
        for (const FakePrompts::Message& box : std::as_const(e.t.prompts.messages)) {
            QCOMPARE(box.icon, Prompts::Icon::Exclamation);
            QCOMPARE(box.title, box.text.startsWith(QStringLiteral("The following"))
                                    ? QStringLiteral("Image File Not Found")
                                    : QStringLiteral("Invalid Image File"));
        }
        QCOMPARE(e.field("ImageFile")->text(), kept);
        e.click("Command1");
        QCOMPARE(e.grid().value(SubjectColumn::Image), kept);
        QVERIFY(!e.t.session().changed);
    }

    void onlyTheUsersEditsCount_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("changed");
        QTest::newRow("nothing") << QString() << false;
        QTest::newRow("name typed") << QStringLiteral("name") << true;
        QTest::newRow("digit typed in Reps") << QStringLiteral("reps") << true;
        QTest::newRow("letter typed in Pause") << QStringLiteral("letter") << false;
        QTest::newRow("Enable clicked") << QStringLiteral("enable") << true;
        QTest::newRow("picture cleared") << QStringLiteral("clear") << true;
        QTest::newRow("sound opened") << QStringLiteral("sound") << true;
        QTest::newRow("sound dialog cancelled") << QStringLiteral("cancelled") << false;
        QTest::newRow("new sound made, then a sound opened") << QStringLiteral("new") << true;
    }

    void onlyTheUsersEditsCount()
    {
        QFETCH(QString, action);
        QFETCH(bool, changed);
        Editor e;
        e.addSound(QStringLiteral("other.wav"), 1000);
        Row row;
        row.image = QStringLiteral("gone.png");
        e.open(row);

        if (action == QLatin1String("name"))
            QTest::keyClicks(e.field("SubjectName"), QStringLiteral("s"));
        else if (action == QLatin1String("reps"))
            QTest::keyClicks(e.field("Reps"), QStringLiteral("2"));
        else if (action == QLatin1String("letter"))
            QTest::keyClicks(e.field("Pause"), QStringLiteral("x"));
        else if (action == QLatin1String("enable"))
            QTest::mouseClick(e.child<QCheckBox>("SubEnabled"), Qt::LeftButton);
        else if (action == QLatin1String("clear"))
            e.click("ClearImage");
        else if (action == QLatin1String("sound") || action == QLatin1String("cancelled")) {
            if (action == QLatin1String("sound"))
                e.t.prompts.chooseFile(e.path(QStringLiteral("other.wav")));
            e.click("OpenKey");
        } else if (action == QLatin1String("new")) {
            e.click("NewKey");
            e.t.prompts.chooseFile(e.path(QStringLiteral("hello.wav")));
            e.click("OpenKey");
        }
        e.click("Command1");

        QVERIFY(!e.dialog.isOpen());
        QCOMPARE(e.t.session().changed, changed);
    }

    void eachOpeningStartsUnchanged()
    {
        Editor e;
        e.open({});
        QTest::keyClicks(e.field("SubjectName"), QStringLiteral("s"));
        e.click("Command4");
        QCOMPARE(e.grid().value(SubjectColumn::Subject), QStringLiteral("Polly"));

        e.dialog.load(false);
        e.click("Command1");
        QVERIFY(!e.t.session().changed);
    }

    void cancelRemovesOnlyTheRowAddedForThisOpening_data()
    {
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("how");
        QTest::newRow("Add, Cancel") << true << QStringLiteral("NEW") << QStringLiteral("cancel");
        QTest::newRow("Add, close box") << true << QStringLiteral("NEW") << QStringLiteral("close");
        QTest::newRow("Add, Escape") << true << QStringLiteral("NEW") << QStringLiteral("escape");
        QTest::newRow("Edit of a copied row, Cancel")
            << false << QStringLiteral("NEW") << QStringLiteral("cancel");
        QTest::newRow("Edit of a row from the file, close box")
            << false << QStringLiteral("Subject2") << QStringLiteral("close");
    }

    void cancelRemovesOnlyTheRowAddedForThisOpening()
    {
        QFETCH(bool, added);
        QFETCH(QString, group);
        QFETCH(QString, how);
        Editor e;
        Row first;
        first.subject = QStringLiteral("First");
        e.addRow(first);
        Row row;
        row.subject = QStringLiteral("Second");
        row.group = group;
        e.open(row, added);
        const QStringList before = e.cells();
        QTest::keyClicks(e.field("SubjectName"), QStringLiteral(" edited"));

        if (how == QLatin1String("cancel"))
            e.click("Command4");
        else if (how == QLatin1String("close"))
            QVERIFY(e.dialog.close());
        else
            QTest::keyClick(&e.dialog, Qt::Key_Escape);

        QVERIFY(!e.dialog.isVisible());
        QVERIFY(!e.dialog.isOpen());
        QCOMPARE(e.t.device.mode(), MediaDevice::NotOpen);
        QCOMPARE(e.grid().rows(), added ? 1 : 2);
        QCOMPARE(e.grid().cellValue(SubjectColumn::Subject, e.grid().addItemBookmark(0)),
                 QStringLiteral("First"));
        if (!added) {
            e.grid().setRow(1);
            QCOMPARE(e.cells(), before);
        }
        QVERIFY(!e.t.session().changed);
    }

    void totalLengthFollowsRepsAndPause_data()
    {
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("reps");
        QTest::addColumn<QString>("pause");
        QTest::addColumn<QString>("total");
        QTest::newRow("each repetition followed by a pause")
            << QStringLiteral("hello.wav") << QStringLiteral("3") << QStringLiteral("4")
            << QStringLiteral("19.50");
        QTest::newRow("no repetitions") << QStringLiteral("hello.wav") << QString()
                                        << QStringLiteral("4") << QStringLiteral("0.00");
        QTest::newRow("no pause, rounded") << QStringLiteral("odd.wav") << QStringLiteral("2")
                                           << QString() << QStringLiteral("2.47");
        QTest::newRow("large, no thousands separator")
            << QStringLiteral("empty.wav") << QStringLiteral("10000") << QStringLiteral("60")
            << QStringLiteral("600000.00");
        QTest::newRow("no sound open") << QStringLiteral("gone.wav") << QStringLiteral("2")
                                       << QStringLiteral("3") << QStringLiteral("6.00");
    }

    void totalLengthFollowsRepsAndPause()
    {
        QFETCH(QString, sound);
        QFETCH(QString, reps);
        QFETCH(QString, pause);
        QFETCH(QString, total);
        Editor e;
        e.addSound(QStringLiteral("odd.wav"), 1234);
        e.addSound(QStringLiteral("empty.wav"), 0);
        Row row;
        row.sound = sound;
        e.open(row);

        e.retype("Reps", reps);
        e.retype("Pause", pause);
        QCOMPARE(e.totalShown(), total + QStringLiteral(" Second(s)"));
        e.click("Command1");
        QCOMPARE(e.grid().value(SubjectColumn::Length), total);
        QCOMPARE(e.grid().value(SubjectColumn::Reps), reps);
        QCOMPARE(e.grid().value(SubjectColumn::Pause), pause);
    }

    void repsAndPauseTakeDigitsOnly()
    {
        Editor e;
        e.open({});
        for (const char* name : {"Reps", "Pause"}) {
            e.field(name)->clear();
            QTest::keyClicks(e.field(name), QStringLiteral("1a-.5 x"));
            QTest::keyClick(e.field(name), Qt::Key_Backspace);
            QTest::keyClicks(e.field(name), QStringLiteral("7"));
            QCOMPARE(e.field(name)->text(), QStringLiteral("17"));
        }
        QCOMPARE(e.totalShown(), QStringLiteral("331.50 Second(s)"));
    }

    void enableBoxShowsItsIcon_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("True") << QStringLiteral("True") << true;
        QTest::newRow("False") << QStringLiteral("False") << false;
        QTest::newRow("0") << QStringLiteral("0") << false;
        QTest::newRow("-1") << QStringLiteral("-1") << true;
    }

    void enableBoxShowsItsIcon()
    {
        QFETCH(QString, cell);
        QFETCH(bool, ticked);
        Editor e;
        Row row;
        row.enable = cell;
        e.open(row);
        auto* box = e.child<QCheckBox>("SubEnabled");
        auto* picture = e.child<QLabel>("EnabledPic");
        const auto shows = [picture](const char16_t* name) {
            const QPixmap shown = picture->pixmap();
            return !shown.isNull() &&
                   shown.toImage() == ProgramPixmap(name, shown.height()).toImage();
        };

        QCOMPARE(box->isChecked(), ticked);
        QVERIFY(shows(ticked ? u"enable-on" : u"enable-off"));
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(shows(ticked ? u"enable-off" : u"enable-on"));
        e.click("Command1");
        QCOMPARE(e.grid().value(SubjectColumn::Enable),
                 ticked ? QStringLiteral("False") : QStringLiteral("True"));
    }

    void helpShowsItsTopic()
    {
        Editor e;
        e.open({});
        e.click("NameKey");
        QCOMPARE(e.t.prompts.helpRequests, (QList<FakePrompts::HelpRequest>{{1, 42}}));
        QVERIFY(e.dialog.isOpen());
    }

    void pictureOpenTakesADecodablePicture_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("field");
        QTest::newRow("picture") << QStringLiteral("$/parrot.png") << QStringList()
                                 << QStringLiteral("$/parrot.png");
        QTest::newRow("not a picture")
            << QStringLiteral("$/notes.png")
            << QStringList{ImageNotValid(QStringLiteral("$/notes.png"))} << QString();
        QTest::newRow("cancelled") << QString() << QStringList() << QStringLiteral("gone.png");
    }

    void pictureOpenTakesADecodablePicture()
    {
        QFETCH(QString, chosen);
        QFETCH(QStringList, messages);
        QFETCH(QString, field);
        Editor e;
        e.write(QStringLiteral("notes.png"), "not a picture");
        Row row;
        row.image = QStringLiteral("gone.png");
        e.open(row);
        e.t.prompts.messages.clear();
        const QString folder = e.t.folder.path();
        if (!chosen.isEmpty())
            e.t.prompts.chooseFile(chosen.replace(QLatin1Char('$'), folder));

        e.click("Command2");

        QCOMPARE(e.t.prompts.fileRequests.size(), 1);
        const FakePrompts::FileRequest& request = e.t.prompts.fileRequests.first();
        QVERIFY(!request.save);
        QCOMPARE(request.dialog.title, QStringLiteral("Open Image"));
        QCOMPARE(request.dialog.filter,
                 QStringLiteral("All Image Files|*.bmp;*.gif;*.jpg;*.pcx|Bitmap File "
                                "(*.bmp)|*.bmp|GIF File (*.gif)|*.gif|JPG File (*.jpg)|*.jpg|PCX "
                                "File (*.pcx)|*.pcx"));
        QCOMPARE(request.dialog.initialName, QStringLiteral("gone.png"));
        QCOMPARE(request.dialog.options, 0x900Cu);
        for (QString& message : messages)
            message.replace(QLatin1Char('$'), folder);
        QCOMPARE(e.t.prompts.messageTexts(), messages);
        QCOMPARE(e.field("ImageFile")->text(), field.replace(QLatin1Char('$'), folder));
    }

    void viewShowsThePicture_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::newRow("picture") << QStringLiteral("parrot.png") << QString()
                                 << QStringLiteral("parrot.png");
        QTest::newRow("nothing to view")
            << QString() << QStringLiteral("There is nothing the view.") << QString();
        QTest::newRow("missing") << QStringLiteral("gone.png")
                                 << ImageNotFound(QStringLiteral("gone.png"))
                                 << QStringLiteral("gone.png");
        QTest::newRow("spoilt after opening")
            << QStringLiteral("spoilt.png") << ImageNotValid(QStringLiteral("spoilt.png"))
            << QString();
    }

    void viewShowsThePicture()
    {
        QFETCH(QString, image);
        QFETCH(QString, message);
        QFETCH(QString, field);
        Editor e;
        e.writePicture(QStringLiteral("spoilt.png"));
        Row row;
        row.image = image;
        e.open(row);
        e.t.prompts.messages.clear();
        e.write(QStringLiteral("spoilt.png"), "no longer a picture");

        e.click("ViewImage");

        QCOMPARE(e.t.prompts.messageTexts(),
                 message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(e.field("ImageFile")->text(), field);
        PhotoWindow& photo = e.t.window->photoWindow();
        QCOMPARE(photo.isVisible(), message.isEmpty());
        if (message.isEmpty()) {
            QCOMPARE(photo.windowModality(), Qt::ApplicationModal);
            QCOMPARE(photo.findChild<QLabel*>(QStringLiteral("SubjectName"))->text(),
                     QStringLiteral("Subject: Polly"));
            QCOMPARE(photo.findChild<QLabel*>(QStringLiteral("ImageName"))->text(),
                     QStringLiteral("Image: parrot.png"));
            photo.hide();
        }
    }

private:
    static QString WithoutBlanks(QString text)
    {
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text;
    }
};

QTEST_MAIN(SubjectDialogTest)
#include "tst_subjectdialog.moc"
