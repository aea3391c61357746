// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The subject dialog on a main window of test doubles, shared by the editor's tests.

#include "core/session/subject.h"
#include "gui/subject/subjectdialog.h"
#include "support/testwindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

namespace Chirpwise {

// The subject the dialog opens on unless a test says otherwise: its sound is
// "hello.wav" and its length as a session file may hold it.
inline Subject Polly()
{
    Subject polly;
    polly.name = QStringLiteral("Polly");
    polly.soundFile = QStringLiteral("hello.wav");
    polly.repetitions = 3;
    polly.pauseSeconds = 4;
    polly.length = QStringLiteral("7");
    return polly;
}

// How QCOMPARE shows a subject.
inline char* toString(const Subject& subject)
{
    return QTest::toString(QStringList{
        subject.name, subject.soundFile, subject.pictureFile, QString::number(subject.repetitions),
        QString::number(subject.pauseSeconds), subject.length,
        subject.enabled ? QStringLiteral("enabled") : QStringLiteral("disabled")}
                               .join(QLatin1Char('|')));
}

inline QString SoundNotFound(const QString& name)
{
    return QStringLiteral("The following Sound File could not be found:\r") + name +
           QStringLiteral(".\r\rPlease update with a correct path and filename.");
}

inline QString SoundNotValid(const QString& name)
{
    return QStringLiteral("This file '") + name +
           QStringLiteral("' is not a valid WAVE sound file.");
}

// The main window's subject dialog, with a program folder holding "hello.wav", a
// sound of 2500 ms, and "parrot.png", a picture, on the main window's fake sound
// device, whose saves write stand-in files.
struct Editor
{
    TestWindow t;
    SubjectDialog& dialog = t.part<SubjectDialog>();

    Editor()
    {
        t.device.writeFiles = true;
        addSound(QStringLiteral("hello.wav"), 2500);
        writePicture(QStringLiteral("parrot.png"));
    }

    QString path(const QString& name) const { return QDir(t.folder.path()).filePath(name); }

    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool exists(const QString& name) const { return QFile::exists(path(name)); }
    // A file in the program folder that the device opens as a sound of that length.
    void addSound(const QString& name, qint64 ms)
    {
        write(name, "a sound");
        t.device.addSound(path(name), ms);
    }
    void writePicture(const QString& name) const
    {
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QVERIFY(picture.save(path(name), "PNG"));
    }

    // Opens the dialog on the subject, as Add and Edit do, without the modal loop.
    void open(const Subject& subject = Polly())
    {
        dialog.load(subject);
        dialog.show();
    }
    // Presses Apply; the subject it gives, or nothing when the dialog stays open.
    std::optional<Subject> apply()
    {
        click("applyButton");
        if (dialog.isVisible() || dialog.result() != QDialog::Accepted)
            return std::nullopt;
        return dialog.edited();
    }

    template <typename T> T* child(const char* name) const
    {
        T* widget = dialog.findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    QLineEdit* field(const char* name) const { return child<QLineEdit>(name); }
    QString label(const char* name) const { return child<QLabel>(name)->text(); }
    void click(const char* button) const
    {
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }
    // A tool bar action: "playSoundAction", "recordSoundAction" or "stopSoundAction".
    QAction* tool(const char* key) const { return child<QAction>(key); }
    void retype(const char* name, const QString& text) const
    {
        field(name)->clear();
        QTest::keyClicks(field(name), text);
    }
    QString totalShown() const { return field("lengthField")->text(); }
};

} // namespace Chirpwise
