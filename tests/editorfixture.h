#pragma once

// The subject dialog on a main window of test doubles, shared by the editor's tests.

#include "gui/datagrid.h"
#include "gui/session.h"
#include "gui/subjectcolumns.h"
#include "gui/subjectdialog.h"
#include "support/testwindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace Chirpwise {

// The cells of a subject row that the dialog reads.
struct Row
{
    QString subject = QStringLiteral("Polly");
    QString reps = QStringLiteral("3");
    QString pause = QStringLiteral("4");
    QString enable = QStringLiteral("True");
    QString sound = QStringLiteral("hello.wav");
    QString group = QStringLiteral("Subject1");
    QString image;
};

inline QString RowText(const Row& row)
{
    return QStringList{QString(), QString(),           row.subject,         row.reps,
                       row.pause, QStringLiteral("7"), row.enable,          QString(),
                       row.sound, row.group,           QStringLiteral("0"), row.image}
        .join(QLatin1Char('\t'));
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

// The dialog with a program folder holding "hello.wav", a sound of 2500 ms, and
// "parrot.png", a picture. The device's status reports reach the dialog while it is
// open, as the main window passes them on; its saves write stand-in files.
struct Editor
{
    TestWindow t;
    SubjectDialog dialog{t.window->platform(), t.session(), t.window->photoWindow(),
                         t.window.get()};

    Editor()
    {
        t.device.writeFiles = true;
        QObject::connect(&t.device, &MediaDevice::statusUpdate, &dialog, [this] {
            if (dialog.isOpen())
                dialog.deviceStatusReport();
        });
        addSound(QStringLiteral("hello.wav"), 2500);
        writePicture(QStringLiteral("parrot.png"));
    }

    DataGrid& grid() const { return *t.ui().grid; }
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

    // Appends the row and makes it current, as Add and Edit do before they open.
    void addRow(const Row& row)
    {
        grid().addItem(RowText(row));
        grid().moveLast();
    }
    void open(const Row& row, bool addedByAdd = false)
    {
        addRow(row);
        dialog.load(addedByAdd);
        dialog.show();
    }
    QStringList cells() const
    {
        QStringList values;
        for (int col = 0; col < SubjectColumn::Count; ++col)
            values << grid().value(col);
        return values;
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
    // A tool bar button: "Play", "Record" or "Stop".
    QAction* tool(const char* key) const { return child<QAction>(key); }
    void retype(const char* name, const QString& text) const
    {
        field(name)->clear();
        QTest::keyClicks(field(name), text);
    }
    QString totalShown() const { return field("TotalLengthCap")->text(); }
};

} // namespace Chirpwise
