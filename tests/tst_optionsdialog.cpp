// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/datafolders.h"
#include "core/settings/programsettings.h"
#include "gui/options/optionsdialog.h"
#include "support/fakeprompts.h"
#include "support/fakesounddevicelist.h"
#include "support/memorysettings.h"
#include "support/windowchecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

using namespace Chirpwise;

namespace {

// The Open request is expected to start in this folder, and the SampleStore sound sits inside it.
const QString SoundFolder = QStringLiteral("/opt/chirpwise");
const QString IntroSound = QStringLiteral("/opt/chirpwise/Intro.wav");

// The same Dpi is used for loading and saving, so stored values come back as written. The tests
// compare whole stores key for key.
constexpr int Dpi = 96;

// The store as a returning user has it.
const QHash<QString, QString> SampleStore{
    {QStringLiteral("LastEntry"), QStringLiteral("3/14/2024 8:15:00 AM")},
    {QStringLiteral("PlaySoundAtStartup"), QStringLiteral("Yes")},
    {QStringLiteral("SoundFile"), IntroSound},
    {QStringLiteral("OpenLastSession"), QStringLiteral("Yes")},
    {QStringLiteral("RunLastSession"), QStringLiteral("No")},
    {QStringLiteral("LastSession"), QStringLiteral("/home/b/Morning.chw")},
    {QStringLiteral("DefaultSubjectPause"), QStringLiteral("12")},
    {QStringLiteral("DefaultClassPause"), QStringLiteral("x9")},
    {QStringLiteral("DefaultRepsPause"), QStringLiteral("4")},
    {QStringLiteral("Repetitions"), QString()},
    {QStringLiteral("WindowWidth"), QStringLiteral("7890")},
    {QStringLiteral("WindowHeight"), QStringLiteral("6630")},
};

// Returns the list's entry texts in order, so a whole list can be compared at once.
QStringList Entries(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// What the settings write to the store, by key.
QHash<QString, QString> Stored(const ProgramSettings& settings)
{
    // Saving into an empty store captures exactly the keys SaveProgramSettings writes. Tests
    // compare this with the full expected store, so every sample key must be written back.
    MemorySettings store;
    SaveProgramSettings(store, settings, Dpi);
    return store.values;
}

// The settings read from the store, and the prompts a dialog works on; the
// dialog itself is built by open(), as the main window builds one for each
// opening and saves the settings when it is accepted.
struct Fixture
{
    Fixture()
    {
        stored.values = SampleStore;
        load();
    }

    // Reading always goes through the store, so `settings` is exactly what a fresh start would
    // load.
    void load() { settings = LoadProgramSettings(stored, DataFolders(SoundFolder), Dpi); }
    // Stores that text and reads the settings again.
    void store(const QString& key, const QString& text)
    {
        // Changes to the store must come before open(), because the dialog takes `settings` as it
        // stands when it is built.
        stored.setValue(key, text);
        load();
    }

    MemorySettings stored;
    ProgramSettings settings;
    FakePrompts prompts;
    FakeSoundDeviceList devices;
    // Each open() replaces the previous dialog, which the unique_ptr then destroys.
    std::unique_ptr<OptionsDialog> dialog;

    OptionsDialog& open()
    {
        dialog =
            std::make_unique<OptionsDialog>(settings, prompts, DataFolders(SoundFolder), devices);
        // The dialog is the connection's context, so the lambda goes away with it. The tests see
        // `settings` change after OK, and this handler writes that same object to the store.
        QObject::connect(dialog.get(), &QDialog::accepted, dialog.get(),
                         [this] { SaveProgramSettings(stored, settings, Dpi); });
        dialog->show();
        return *dialog;
    }
    template <typename T> T* child(const QString& name) const
    {
        auto* widget = dialog->findChild<T*>(name);
        // qFatal ends the whole run, so a renamed control shows up at once instead of as a null
        // pointer later.
        if (!widget)
            qFatal("no %s in the options dialog", qPrintable(name));
        return widget;
    }
    QCheckBox* box(const QString& name) const { return child<QCheckBox>(name); }
    QLineEdit* field(const QString& name) const { return child<QLineEdit>(name); }
    QLabel* soundLabel() const { return child<QLabel>(QStringLiteral("soundLabel")); }

    // Clicks on the box's square, where a user clicks.
    void clickBox(const QString& name) const
    {
        QCheckBox* target = box(name);
        // The option is initialised from the box, so the indicator rectangle follows the box's
        // current style and font.
        QStyleOptionButton option;
        option.initFrom(target);
        const QRect square =
            target->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, target);
        QTest::mouseClick(target, Qt::LeftButton, {}, square.center());
    }
    void clickButton(const QString& name) const
    {
        QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton);
    }
    // Replaces a number field's text from the keyboard.
    void retype(const QString& name, const QString& text) const
    {
        QLineEdit* target = field(name);
        // Ctrl+A then Backspace empties the field. Typing key by key makes the field filter each
        // character, as the "2a-5" row stored as "25" shows.
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_Backspace);
        QTest::keyClicks(target, text);
    }
};

} // namespace

class OptionsDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every row also rechecks the dialog's object name, title and modality.
    void controlsCarryTheirNamesAndCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("open last") << QStringLiteral("openLastSessionBox")
                                   << QStringLiteral("Open last session at startup");
        QTest::newRow("run last") << QStringLiteral("runLastSessionBox")
                                  << QStringLiteral("Run last session at startup");
        QTest::newRow("play sound")
            << QStringLiteral("playSoundBox") << QStringLiteral("Play sound at startup");
        QTest::newRow("open sound") << QStringLiteral("soundOpenButton") << QStringLiteral("O&pen");
        QTest::newRow("ok") << QStringLiteral("okButton") << QStringLiteral("&OK");
        QTest::newRow("cancel") << QStringLiteral("cancelButton") << QStringLiteral("&Cancel");
        QTest::newRow("help") << QStringLiteral("helpButton") << QStringLiteral("&Help");
    }
    void controlsCarryTheirNamesAndCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        Fixture f;
        OptionsDialog& dialog = f.open();
        QCOMPARE(dialog.objectName(), QStringLiteral("optionsDialog"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Program Options"));
        QVERIFY(dialog.isModal());
        // QAbstractButton covers both the check boxes and the push buttons in the rows.
        QCOMPARE(f.child<QAbstractButton>(name)->text(), caption);
    }

    void framesFieldsAndLabelsAreThere()
    {
        Fixture f;
        OptionsDialog& dialog = f.open();
        QStringList frames;
        for (const QGroupBox* frame : dialog.findChildren<QGroupBox*>())
            frames << frame->title();
        // The comparison is against the exact list, so an extra frame or a different order fails.
        QCOMPARE(frames, (QStringList{QStringLiteral("Program Defaults"),
                                      QStringLiteral("Subject Defaults")}));
        for (const char16_t* name : {u"soundFileField", u"subjectPauseField", u"breakField",
                                     u"repetitionsField", u"repetitionPauseField"})
            QVERIFY(f.field(QString::fromUtf16(name)));
        // The sound path cannot be edited by hand; only the Open button changes it.
        QVERIFY(f.field(QStringLiteral("soundFileField"))->isReadOnly());
        QVERIFY(!f.field(QStringLiteral("repetitionsField"))->isReadOnly());

        QStringList labels;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            labels << label->text();
        for (const char16_t* text :
             {u"Sound to play:", u"Default Settings:", u"Pause after each subject:", u"second(s)",
              u"Break before repeating list:", u"minute(s)", u"Repetitions:",
              u"Pause between repetitions:", u"in seconds"})
            QVERIFY2(labels.contains(QString::fromUtf16(text)), qPrintable(labels.join(u'|')));
    }

    void opensWithTheStateOfTheSettings_data()
    {
        QTest::addColumn<QString>("openLast");
        QTest::addColumn<QString>("runLast");
        QTest::addColumn<QString>("playSound");
        QTest::addColumn<bool>("openChecked");
        QTest::addColumn<bool>("runChecked");
        QTest::addColumn<bool>("runEnabled");
        QTest::addColumn<bool>("soundChecked");
        QTest::addColumn<QString>("soundShown");
        QTest::newRow("all on") << QStringLiteral("Yes") << QStringLiteral("Yes")
                                << QStringLiteral("Yes") << true << true << true << true
                                << IntroSound;
        QTest::newRow("open without run")
            << QStringLiteral("Yes") << QStringLiteral("No") << QStringLiteral("No") << true
            << false << true << false << QString();
        // A stored run without open loads unchecked and disabled, however run itself was stored.
        QTest::newRow("run without open stays off and locked")
            << QStringLiteral("No") << QStringLiteral("Yes") << QStringLiteral("Yes") << false
            << false << false << true << IntroSound;
        // Only the exact text "Yes" counts as on; "yes" and "1" read as off.
        QTest::newRow("only exact Yes is true")
            << QStringLiteral("yes") << QStringLiteral("Yes") << QStringLiteral("1") << false
            << false << false << false << QString();
    }
    void opensWithTheStateOfTheSettings()
    {
        QFETCH(QString, openLast);
        QFETCH(QString, runLast);
        QFETCH(QString, playSound);
        QFETCH(bool, openChecked);
        QFETCH(bool, runChecked);
        QFETCH(bool, runEnabled);
        QFETCH(bool, soundChecked);
        QFETCH(QString, soundShown);
        Fixture f;
        f.store(QStringLiteral("OpenLastSession"), openLast);
        f.store(QStringLiteral("RunLastSession"), runLast);
        f.store(QStringLiteral("PlaySoundAtStartup"), playSound);
        f.open();

        QCOMPARE(f.box(QStringLiteral("openLastSessionBox"))->isChecked(), openChecked);
        QCOMPARE(f.box(QStringLiteral("runLastSessionBox"))->isChecked(), runChecked);
        QCOMPARE(f.box(QStringLiteral("runLastSessionBox"))->isEnabled(), runEnabled);
        QCOMPARE(f.box(QStringLiteral("playSoundBox"))->isChecked(), soundChecked);
        QCOMPARE(f.soundLabel()->isEnabled(), soundChecked);
        QCOMPARE(f.field(QStringLiteral("soundFileField"))->isEnabled(), soundChecked);
        QCOMPARE(f.child<QPushButton>(QStringLiteral("soundOpenButton"))->isEnabled(),
                 soundChecked);
        // The sound field shows the stored file only while sound is on. Otherwise it is empty,
        // even though SoundFile still holds IntroSound.
        QCOMPARE(f.field(QStringLiteral("soundFileField"))->text(), soundShown);

        // The number fields show the stored text as it is, including "x9" and an empty value.
        QCOMPARE(f.field(QStringLiteral("subjectPauseField"))->text(), QStringLiteral("12"));
        QCOMPARE(f.field(QStringLiteral("breakField"))->text(), QStringLiteral("x9"));
        QCOMPARE(f.field(QStringLiteral("repetitionsField"))->text(), QString());
        QCOMPARE(f.field(QStringLiteral("repetitionPauseField"))->text(), QStringLiteral("4"));
    }

    void checkBoxesEnableTheirControls()
    {
        Fixture f;
        f.store(QStringLiteral("RunLastSession"), QStringLiteral("Yes"));
        f.open();
        QCheckBox* run = f.box(QStringLiteral("runLastSessionBox"));
        QVERIFY(run->isChecked());

        // Unchecking open both clears and disables run, so the click on run that follows changes
        // nothing. Checking open again enables run but leaves it unchecked until it is clicked.
        f.clickBox(QStringLiteral("openLastSessionBox"));
        QVERIFY(!run->isChecked());
        QVERIFY(!run->isEnabled());
        f.clickBox(QStringLiteral("runLastSessionBox"));
        QVERIFY(!run->isChecked());
        f.clickBox(QStringLiteral("openLastSessionBox"));
        QVERIFY(run->isEnabled());
        QVERIFY(!run->isChecked());
        f.clickBox(QStringLiteral("runLastSessionBox"));
        QVERIFY(run->isChecked());

        QLineEdit* sound = f.field(QStringLiteral("soundFileField"));
        QPushButton* openButton = f.child<QPushButton>(QStringLiteral("soundOpenButton"));
        // Turning sound off disables its label, field and button but keeps the path in the field,
        // so turning it back on shows the same file.
        f.clickBox(QStringLiteral("playSoundBox"));
        QVERIFY(!f.soundLabel()->isEnabled());
        QVERIFY(!sound->isEnabled());
        QVERIFY(!openButton->isEnabled());
        QCOMPARE(sound->text(), IntroSound);
        f.clickBox(QStringLiteral("playSoundBox"));
        QVERIFY(f.soundLabel()->isEnabled());
        QVERIFY(sound->isEnabled());
        QVERIFY(openButton->isEnabled());
        QCOMPARE(sound->text(), IntroSound);
    }

    void okStoresTheBoxesAndTheSound_data()
    {
        QTest::addColumn<QString>("openLast");
        QTest::addColumn<QString>("runLast");
        QTest::addColumn<QString>("playSound");
        // The boxes are clicked in the listed order before OK. The last four columns are the texts
        // expected in the store afterwards.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("openStored");
        QTest::addColumn<QString>("runStored");
        QTest::addColumn<QString>("playStored");
        QTest::addColumn<QString>("soundStored");
        const QStringList none;
        const QString yes = QStringLiteral("Yes");
        const QString no = QStringLiteral("No");
        QTest::newRow("unchanged") << yes << yes << yes << none << yes << yes << yes << IntroSound;
        QTest::newRow("unchecking open also stores run off")
            << yes << yes << yes << QStringList{QStringLiteral("openLastSessionBox")} << no << no
            << yes << IntroSound;
        QTest::newRow("open checked again leaves run off")
            << yes << yes << yes
            << QStringList{QStringLiteral("openLastSessionBox"),
                           QStringLiteral("openLastSessionBox")}
            << yes << no << yes << IntroSound;
        QTest::newRow("checking run")
            << yes << no << yes << QStringList{QStringLiteral("runLastSessionBox")} << yes << yes
            << yes << IntroSound;
        QTest::newRow("checking open lets run be checked")
            << no << no << yes
            << QStringList{QStringLiteral("openLastSessionBox"),
                           QStringLiteral("runLastSessionBox")}
            << yes << yes << yes << IntroSound;
        QTest::newRow("run cannot be checked while open is off")
            << no << no << yes << QStringList{QStringLiteral("runLastSessionBox")} << no << no
            << yes << IntroSound;
        QTest::newRow("a stored run without open is stored off")
            << no << yes << yes << none << no << no << yes << IntroSound;
        // Unchecking sound stores an empty SoundFile, even though the field still shows the path.
        QTest::newRow("unchecking sound stores no file")
            << yes << no << yes << QStringList{QStringLiteral("playSoundBox")} << yes << no << no
            << QString();
        QTest::newRow("sound checked again keeps its file")
            << yes << no << yes
            << QStringList{QStringLiteral("playSoundBox"), QStringLiteral("playSoundBox")} << yes
            << no << yes << IntroSound;
        QTest::newRow("sound off stays off without a file")
            << yes << no << no << none << yes << no << no << QString();
        // Sound that was off opens with an empty field, so turning it on without choosing a file
        // stores none.
        QTest::newRow("sound checked after it was off has no file")
            << yes << no << no << QStringList{QStringLiteral("playSoundBox")} << yes << no << yes
            << QString();
        QTest::newRow("inexact yes is stored as No")
            << QStringLiteral("yes") << no << QStringLiteral("1") << none << no << no << no
            << QString();
    }
    void okStoresTheBoxesAndTheSound()
    {
        QFETCH(QString, openLast);
        QFETCH(QString, runLast);
        QFETCH(QString, playSound);
        QFETCH(QStringList, clicks);
        QFETCH(QString, openStored);
        QFETCH(QString, runStored);
        QFETCH(QString, playStored);
        QFETCH(QString, soundStored);
        Fixture f;
        f.store(QStringLiteral("OpenLastSession"), openLast);
        f.store(QStringLiteral("RunLastSession"), runLast);
        f.store(QStringLiteral("PlaySoundAtStartup"), playSound);
        // Starts from the store after the setup writes and overrides only four keys. Every other
        // key must come back unchanged.
        QHash<QString, QString> expected = f.stored.values;
        expected.insert(QStringLiteral("OpenLastSession"), openStored);
        expected.insert(QStringLiteral("RunLastSession"), runStored);
        expected.insert(QStringLiteral("PlaySoundAtStartup"), playStored);
        expected.insert(QStringLiteral("SoundFile"), soundStored);

        OptionsDialog& dialog = f.open();
        for (const QString& name : clicks)
            f.clickBox(name);
        f.clickButton(QStringLiteral("okButton"));

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        // Both a fresh save of the settings and the store written by the accepted handler must
        // match.
        QCOMPARE(Stored(f.settings), expected);
        QCOMPARE(f.stored.values, expected);
    }

    void okStoresTheNumbersAsTyped_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::newRow("subject pause")
            << QStringLiteral("subjectPauseField") << QStringLiteral("30")
            << QStringLiteral("DefaultSubjectPause") << QStringLiteral("30");
        QTest::newRow("break") << QStringLiteral("breakField") << QStringLiteral("45")
                               << QStringLiteral("DefaultClassPause") << QStringLiteral("45");
        // Numbers are stored as text, not parsed, so "007" keeps its zeros and an emptied field
        // stays empty.
        QTest::newRow("repetitions keep leading zeros")
            << QStringLiteral("repetitionsField") << QStringLiteral("007")
            << QStringLiteral("Repetitions") << QStringLiteral("007");
        QTest::newRow("repetition pause")
            << QStringLiteral("repetitionPauseField") << QStringLiteral("1")
            << QStringLiteral("DefaultRepsPause") << QStringLiteral("1");
        QTest::newRow("emptied field is stored empty")
            << QStringLiteral("subjectPauseField") << QStringLiteral("")
            << QStringLiteral("DefaultSubjectPause") << QStringLiteral("");
        QTest::newRow("letters are not typed")
            << QStringLiteral("breakField") << QStringLiteral("2a-5")
            << QStringLiteral("DefaultClassPause") << QStringLiteral("25");
    }
    void okStoresTheNumbersAsTyped()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        Fixture f;
        // The other fields keep the texts they opened with, whatever they are.
        QHash<QString, QString> expected = f.stored.values;
        expected.insert(key, stored);

        f.open();
        f.retype(field, typed);
        f.clickButton(QStringLiteral("okButton"));

        QCOMPARE(Stored(f.settings), expected);
        QCOMPARE(f.stored.values, expected);
    }

    void openKeyChoosesTheSound_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("shown");
        QTest::newRow("chosen") << QStringLiteral("/home/b/Sounds/Hello there.wav")
                                << QStringLiteral("/home/b/Sounds/Hello there.wav");
        // With no file chosen, the request returns nothing and the field keeps IntroSound.
        QTest::newRow("cancelled keeps the field") << QString() << IntroSound;
    }
    void openKeyChoosesTheSound()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, shown);
        Fixture f;
        if (!chosen.isEmpty())
            f.prompts.chooseFile(chosen);
        f.open();
        f.clickButton(QStringLiteral("soundOpenButton"));

        // Exactly one request is expected: an open request, not a save, titled and filtered for
        // WAV files, starting in the sound folder, and not requiring the file to exist.
        QCOMPARE(f.prompts.fileRequests.size(), 1);
        const FakePrompts::FileRequest& request = f.prompts.fileRequests.first();
        QVERIFY(!request.save);
        QCOMPARE(request.dialog.title, QStringLiteral("Open Sound File"));
        QCOMPARE(request.dialog.filter, QStringLiteral("Sound (*.wav)|*.wav"));
        QCOMPARE(request.dialog.initialName, SoundFolder);
        QCOMPARE(request.mustExist, Prompts::FileMustExist::No);
        QCOMPARE(f.field(QStringLiteral("soundFileField"))->text(), shown);
        // The settings stay as they were until OK; choosing a file only changes the field.
        QCOMPARE(f.settings.startupSoundFile, IntroSound);

        f.clickButton(QStringLiteral("okButton"));
        QCOMPARE(f.settings.startupSoundFile, shown);
        QCOMPARE(f.stored.values.value(QStringLiteral("SoundFile")), shown);
    }

    // After OK with sound off, the stored file is empty. The next opening therefore starts with an
    // empty field, and a newly chosen file is what OK keeps.
    void soundClearedByOkOpensEmptyNextTime()
    {
        Fixture f;
        f.open();
        f.clickBox(QStringLiteral("playSoundBox"));
        f.clickButton(QStringLiteral("okButton"));

        f.open();
        QVERIFY(!f.box(QStringLiteral("playSoundBox"))->isChecked());
        f.clickBox(QStringLiteral("playSoundBox"));
        QCOMPARE(f.field(QStringLiteral("soundFileField"))->text(), QString());
        f.prompts.chooseFile(QStringLiteral("/home/b/Whistle.wav"));
        f.clickButton(QStringLiteral("soundOpenButton"));
        f.clickButton(QStringLiteral("okButton"));
        QVERIFY(f.settings.playSoundAtStartup);
        QCOMPARE(f.settings.startupSoundFile, QStringLiteral("/home/b/Whistle.wav"));
    }

    void cancelChangesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel button") << QStringLiteral("cancelButton");
        QTest::newRow("escape key") << QStringLiteral("Escape");
        QTest::newRow("title bar close") << QStringLiteral("close");
    }
    void cancelChangesNothing()
    {
        QFETCH(QString, how);
        Fixture f;
        f.store(QStringLiteral("Repetitions"), QStringLiteral("15"));
        // Records both the raw store and what the current settings would save, so a change to
        // either shows up after the rejection.
        const QHash<QString, QString> storedBefore = f.stored.values;
        const QHash<QString, QString> before = Stored(f.settings);

        OptionsDialog& dialog = f.open();
        // Changes a box, the sound file, the sound box and a number field before rejecting, so
        // each kind of control is covered.
        f.clickBox(QStringLiteral("openLastSessionBox"));
        f.prompts.chooseFile(QStringLiteral("/home/b/Other.wav"));
        f.clickButton(QStringLiteral("soundOpenButton"));
        f.clickBox(QStringLiteral("playSoundBox"));
        f.retype(QStringLiteral("repetitionsField"), QStringLiteral("99"));
        if (how == QLatin1String("Escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (how == QLatin1String("close"))
            dialog.close();
        else
            f.clickButton(how);

        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(Stored(f.settings), before);
        QCOMPARE(f.stored.values, storedBefore);
    }

    void helpShowsItsTopicAndStaysOpen()
    {
        Fixture f;
        OptionsDialog& dialog = f.open();
        f.clickButton(QStringLiteral("helpButton"));
        // Help must ask for exactly one topic and leave the dialog open, with nothing written to
        // the store.
        QCOMPARE(f.prompts.helpRequests, QList<HelpTopic>{HelpTopic::OptionsDialog});
        QVERIFY(dialog.isVisible());
        QCOMPARE(f.stored.values, SampleStore);
    }

    // Each row supplies a font; the test runs the dialog under each of them in turn.
    void captionsFitAndEveryFieldHasItsOwnName_data() { AddDesktopFontRows(); }

    void captionsFitAndEveryFieldHasItsOwnName()
    {
        QFETCH(QFont, font);
        const DesktopFontScope desktopFont(font);
        Fixture f;
        // All boxes on, a long sound path and filled numbers give the longest texts the layout has
        // to fit.
        f.store(QStringLiteral("OpenLastSession"), QStringLiteral("Yes"));
        f.store(QStringLiteral("RunLastSession"), QStringLiteral("Yes"));
        f.store(QStringLiteral("SoundFile"),
                QStringLiteral("/home/anna/Sounds/Good morning, Polly.wav"));
        f.store(QStringLiteral("Repetitions"), QStringLiteral("12"));
        f.store(QStringLiteral("DefaultClassPause"), QStringLiteral("15"));
        OptionsDialog& dialog = f.open();
        // Captions are measured only after the dialog is exposed, so that its layout has been
        // done.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(ClippedCaptions(&dialog), QStringList());
        QCOMPARE(UnnamedOrRepeatedFields(&dialog), QStringList());
    }

    // Enter is OK wherever the focus is: it never opens the file dialog.
    void enterSavesAndCloses_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("number field") << QStringLiteral("subjectPauseField");
        QTest::newRow("sound field") << QStringLiteral("soundFileField");
        QTest::newRow("Open button") << QStringLiteral("soundOpenButton");
        QTest::newRow("check box") << QStringLiteral("playSoundBox");
    }

    void enterSavesAndCloses()
    {
        QFETCH(QString, focus);
        Fixture f;
        OptionsDialog& dialog = f.open();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Repetitions is changed first, so the store shows whether Return saved the dialog. No
        // file request may follow, even when focus is on the Open button.
        f.retype(QStringLiteral("repetitionsField"), QStringLiteral("7"));
        QWidget* target = f.child<QWidget>(focus);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        QVERIFY(f.prompts.fileRequests.isEmpty());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.stored.values.value(QStringLiteral("Repetitions")), QStringLiteral("7"));
    }

    void deviceListsOfferTheDefaultAndTheServersDevices()
    {
        Fixture f;
        f.devices.outputList = {{QStringLiteral("nullsink"), QStringLiteral("Null Output")},
                                {QStringLiteral("usb"), QStringLiteral("USB speaker")}};
        f.devices.inputList = {{QStringLiteral("loopmic"), QStringLiteral("Loopback")}};
        OptionsDialog& dialog = f.open();
        Q_UNUSED(dialog);

        QComboBox* outputs = f.child<QComboBox>(QStringLiteral("soundOutputList"));
        QComboBox* microphones = f.child<QComboBox>(QStringLiteral("microphoneList"));
        // The list starts with the desktop default, followed by the server's devices by
        // description in the order given. With nothing stored, index 0 is selected.
        QCOMPARE(Entries(outputs),
                 (QStringList{QStringLiteral("The desktop's default"),
                              QStringLiteral("Null Output"), QStringLiteral("USB speaker")}));
        QCOMPARE(Entries(microphones), (QStringList{QStringLiteral("The desktop's default"),
                                                    QStringLiteral("Loopback")}));
        QCOMPARE(outputs->currentIndex(), 0);
        QCOMPARE(microphones->currentIndex(), 0);
        QCOMPARE(outputs->accessibleName(), QStringLiteral("Sound output"));
        QCOMPARE(microphones->accessibleName(), QStringLiteral("Microphone"));
        QStringList buddies;
        for (const QLabel* label : f.dialog->findChildren<QLabel*>())
            if (label->buddy() == outputs || label->buddy() == microphones)
                buddies << label->text();
        // Each list is reached through its label's mark: "u" for the sound output and "m" for the
        // microphone.
        QCOMPARE(buddies,
                 (QStringList{QStringLiteral("Sound o&utput:"), QStringLiteral("&Microphone:")}));
    }

    // The stored choice is selected; one the server does not have now stays an
    // entry of its own, so that OK keeps it for when it is back.
    void storedChoiceIsSelectedAndKept_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("selected");
        const QString standard = QStringLiteral("The desktop's default");
        const QString null = QStringLiteral("Null Output");
        // An empty stored name selects the default. A name the server lacks gets an entry marked
        // "(not connected)", and OK stores the name unchanged.
        QTest::newRow("default") << QString() << QStringList{standard, null} << standard;
        QTest::newRow("connected")
            << QStringLiteral("nullsink") << QStringList{standard, null} << null;
        QTest::newRow("not connected")
            << QStringLiteral("usb")
            << QStringList{standard, null, QStringLiteral("usb (not connected)")}
            << QStringLiteral("usb (not connected)");
    }

    void storedChoiceIsSelectedAndKept()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, entries);
        QFETCH(QString, selected);
        Fixture f;
        f.store(QStringLiteral("SoundOutput"), stored);
        f.devices.outputList = {{QStringLiteral("nullsink"), QStringLiteral("Null Output")}};
        f.open();
        QComboBox* outputs = f.child<QComboBox>(QStringLiteral("soundOutputList"));
        QCOMPARE(Entries(outputs), entries);
        QCOMPARE(outputs->currentText(), selected);

        f.clickButton(QStringLiteral("okButton"));
        QCOMPARE(f.stored.values.value(QStringLiteral("SoundOutput")), stored);
    }

    // OK stores the devices by name; Cancel keeps what was stored.
    void choicesAreStoredByNameOnOk_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("microphone");
        QTest::newRow("ok") << QStringLiteral("okButton") << QStringLiteral("usb")
                            << QStringLiteral("loopmic");
        QTest::newRow("cancel") << QStringLiteral("cancelButton") << QStringLiteral("nullsink")
                                << QString();
    }

    void choicesAreStoredByNameOnOk()
    {
        QFETCH(QString, button);
        QFETCH(QString, output);
        QFETCH(QString, microphone);
        Fixture f;
        f.store(QStringLiteral("SoundOutput"), QStringLiteral("nullsink"));
        f.devices.outputList = {{QStringLiteral("nullsink"), QStringLiteral("Null Output")},
                                {QStringLiteral("usb"), QStringLiteral("USB speaker")}};
        f.devices.inputList = {{QStringLiteral("loopmic"), QStringLiteral("Loopback")}};
        OptionsDialog& dialog = f.open();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Chosen from the keyboard, as the label's mnemonic leads there.
        QTest::keyClick(&dialog, Qt::Key_U, Qt::AltModifier);
        QComboBox* outputs = f.child<QComboBox>(QStringLiteral("soundOutputList"));
        QCOMPARE(QApplication::focusWidget(), outputs);
        QTest::keyClick(outputs, Qt::Key_Down);
        QTest::keyClick(&dialog, Qt::Key_M, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);

        f.clickButton(button);
        // Cancel leaves "nullsink" in the store and no Microphone key at all, so value() gives an
        // empty string.
        QCOMPARE(f.stored.values.value(QStringLiteral("SoundOutput")), output);
        QCOMPARE(f.stored.values.value(QStringLiteral("Microphone")), microphone);
    }

    // While the dialog is open the lists follow the server, keeping the selection.
    void listsFollowTheServer()
    {
        Fixture f;
        f.store(QStringLiteral("SoundOutput"), QStringLiteral("usb"));
        f.devices.outputList = {{QStringLiteral("usb"), QStringLiteral("USB speaker")}};
        f.open();
        QComboBox* outputs = f.child<QComboBox>(QStringLiteral("soundOutputList"));
        QCOMPARE(outputs->currentText(), QStringLiteral("USB speaker"));

        f.devices.outputList = {{QStringLiteral("hdmi"), QStringLiteral("HDMI")}};
        // After the announcement, the selected "usb" is gone from the server. It stays as a "(not
        // connected)" entry after the server's devices, and remains selected.
        f.devices.announce();
        QCOMPARE(Entries(outputs),
                 (QStringList{QStringLiteral("The desktop's default"), QStringLiteral("HDMI"),
                              QStringLiteral("usb (not connected)")}));
        QCOMPARE(outputs->currentText(), QStringLiteral("usb (not connected)"));

        f.devices.outputList << SoundDeviceInfo{QStringLiteral("usb"),
                                                QStringLiteral("USB speaker")};
        // Once the device is back, its plain description replaces the marker and is selected
        // again.
        f.devices.announce();
        QCOMPARE(Entries(outputs),
                 (QStringList{QStringLiteral("The desktop's default"), QStringLiteral("HDMI"),
                              QStringLiteral("USB speaker")}));
        QCOMPARE(outputs->currentText(), QStringLiteral("USB speaker"));
    }

    void opensCentredOverItsParentAtAFixedSize()
    {
        QWidget main;
        main.setGeometry(120, 90, 900, 700);
        main.show();
        Fixture f;
        OptionsDialog dialog(f.settings, f.prompts, DataFolders(SoundFolder), f.devices, &main);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // Centring uses integer halves of the width and height differences between the two frame
        // geometries.
        const auto centredIn = [&dialog](const QRect& outer) {
            const QRect own = dialog.frameGeometry();
            return own.left() == outer.left() + (outer.width() - own.width()) / 2 &&
                   own.top() == outer.top() + (outer.height() - own.height()) / 2;
        };
        QVERIFY(centredIn(main.frameGeometry()));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());

        // Every opening centres it again over where the window is now.
        dialog.hide();
        // The parent moves while the dialog is hidden; showing the dialog again must centre it
        // over the new position.
        main.move(300, 200);
        dialog.show();
        QVERIFY(centredIn(main.frameGeometry()));
    }
};

QTEST_MAIN(OptionsDialogTest)
#include "tst_optionsdialog.moc"
