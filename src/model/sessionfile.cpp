/*
 * Reads and writes a training session as a sectioned profile file. A General section holds the
 * session-wide settings and the subject count, and sections Subject1, Subject2 and so on each hold
 * one subject. LoadSession fills the session's widgets and appends one tab-separated grid row per
 * usable subject, then totals the play length. WriteSession goes the other way: it reads the
 * widgets and every grid row into a fresh file and returns what the save reports. Both turn the
 * grid's redraw off around their row loop and back on after it.
 */
#include "model/sessionfile.h"

#include "app/programsettings.h"
#include "model/filenames.h"
#include "model/numbertext.h"
#include "model/profilefile.h"
#include "model/session.h"
#include "model/subject.h"
#include "platform/datagrid.h"
#include "subjects/subjectcolumns.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>

namespace {

const QString General = QStringLiteral("General");
constexpr qsizetype MaxTextLength = 256;

// Sections count from 1, so 3 gives "Subject3", the form both LoadSession and WriteSession use.
QString SectionName(int number)
{
    return QStringLiteral("Subject") + QString::number(number);
}

// Names and paths: trailing blanks are not significant, and a tab would split the
// row into the wrong columns.
QString SubjectText(const QString& value)
{
    QString text = value;
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // For example, "Bird\tsong  " becomes "Bird song". Any text is then cut to its first 256
    // characters.
    return WithoutTrailingBlanks(text).left(MaxTextLength);
}

// Missing keys take defaults: empty texts, 0 for the numbers and "Yes" for Enable. A subject left
// without a name or an audio file is skipped by LoadSession.
Subject LoadSubject(const ProfileFile& file, const QString& section)
{
    const auto read = [&](const char16_t* key, const QString& defaultValue) {
        return file.value(section, QStringView(key), defaultValue);
    };
    Subject subject;
    subject.subjectName = SubjectText(read(u"SubjectName", QString()));
    subject.audioFile = SubjectText(read(u"AudioFile", QString()));
    subject.imageFile = SubjectText(read(u"ImageFile", QString()));
    subject.repetitions = LeadingWholeNumber16(read(u"Repetitions", QStringLiteral("0")));
    subject.pause = LeadingWholeNumber16(read(u"Pause", QStringLiteral("0")));
    subject.length = LeadingFloat(read(u"Length", QStringLiteral("0")));
    // The comparison is exact, so only "Yes" enables; "yes", "1" or "True" all read as disabled.
    subject.enable = read(u"Enable", QStringLiteral("Yes")) == QLatin1String("Yes");
    return subject;
}

// Cells are joined in column order. Because SubjectText has replaced tabs, every text stays in its
// own column. The section name goes in GroupName, Completed starts at "0", and Enable is written
// as "True" or "False".
QString RowText(const Subject& subject, const QString& section)
{
    // Starts with one empty string per column, so a column not set below stays an empty cell.
    QStringList cells(SubjectColumn::Count);
    cells[SubjectColumn::Subject] = subject.subjectName;
    cells[SubjectColumn::Reps] = QString::number(subject.repetitions);
    cells[SubjectColumn::Pause] = QString::number(subject.pause);
    cells[SubjectColumn::Length] = ShortestFloatText(subject.length);
    cells[SubjectColumn::Enable] =
        subject.enable ? QStringLiteral("True") : QStringLiteral("False");
    cells[SubjectColumn::FileName] = subject.audioFile;
    cells[SubjectColumn::GroupName] = section;
    cells[SubjectColumn::Completed] = QStringLiteral("0");
    cells[SubjectColumn::Image] = subject.imageFile;
    return cells.join(QLatin1Char('\t'));
}

// Writes the grid's current row as one subject section.
void SaveSubject(ProfileFile& file, const DataGrid& grid, const QString& section)
{
    const auto write = [&](const char16_t* key, const QString& value) {
        file.setValue(section, QStringView(key), value);
    };
    write(u"SubjectName", grid.value(SubjectColumn::Subject));
    write(u"AudioFile", grid.value(SubjectColumn::FileName));
    write(u"ImageFile", grid.value(SubjectColumn::Image));
    write(u"Repetitions", grid.value(SubjectColumn::Reps));
    write(u"Pause", grid.value(SubjectColumn::Pause));
    write(u"Length", grid.value(SubjectColumn::Length));
    // The grid's Enable cell is turned back into the "Yes"/"No" form that LoadSubject compares
    // against.
    write(u"Enable", IsTrueCell(grid.value(SubjectColumn::Enable)) ? QStringLiteral("Yes")
                                                                   : QStringLiteral("No"));
}

} // namespace

void LoadSession(Session& session, const QString& path)
{
    const ProfileFile file = ProfileFile::load(path);
    const auto read = [&](const char16_t* key, const QString& defaultValue) {
        return file.value(General, QStringView(key), defaultValue);
    };
    const SessionWidgets& widgets = session.widgets();
    DataGrid& grid = *widgets.grid;

    widgets.sessionName->setText(read(u"TrainingSessionName", QString()));
    // The number read here is kept in loadedPlaySetting and also selected in the session.
    session.loadedPlaySetting = LeadingWholeNumber16(read(u"PlaySetting", QStringLiteral("1")));
    session.selectPlaySetting(session.loadedPlaySetting);
    widgets.playStart->setText(read(u"PlayStart", QString()));
    widgets.playEnd->setText(read(u"PlayEnd", QString()));
    widgets.playFor->setText(read(u"PlayFor", QString()));
    // A missing pause or break time falls back to the program settings' defaults, not to an empty
    // field.
    widgets.subjectPause->setText(read(u"SubjectPause", session.settings().defaultSubjectPause));
    widgets.breakTime->setText(read(u"BreakTime", session.settings().defaultClassPause));
    const int count = LeadingWholeNumber16(read(u"TotalSubjects", QStringLiteral("0")));

    double total = 0;
    qint16 listed = 0;
    grid.selBookmarksRemoveAll();
    // Redraw stays off while rows are added and is turned back on after the loop.
    grid.setRedraw(false);
    // Sections are read from 1 to count; a count of 0 reads none.
    for (int n = 1; n <= count; ++n) {
        const QString section = SectionName(n);
        const Subject subject = LoadSubject(file, section);
        // A skipped subject is neither listed nor counted, so totalSubjects can be lower than the
        // file's TotalSubjects.
        if (subject.subjectName.isEmpty() || subject.audioFile.isEmpty())
            continue;
        grid.addItem(RowText(subject, section));
        total += subject.length;
        ++listed;
    }
    grid.setRedraw(true);
    session.totalSubjects = listed;

    // With three listed subjects of lengths 10, 20 and 30, a subject pause of 5 and a break time
    // of 2, the total is 60 + 5 × 3 + 2 × 60 = 195.
    total += LeadingNumber(widgets.subjectPause->text()) * listed;
    total += LeadingNumber(widgets.breakTime->text()) * 60;
    widgets.totalLength->setText(session.lengthText(total));
    grid.refresh();
    // The session is marked unchanged last, once every widget and row has been filled.
    session.changed = false;
}

std::optional<RunTimeError> WriteSession(Session& session, const QString& path)
{
    const SessionWidgets& widgets = session.widgets();
    DataGrid& grid = *widgets.grid;
    // The file is built empty and filled only from the widgets and the grid.
    ProfileFile file;
    const auto write = [&](const char16_t* key, const QString& value) {
        file.setValue(General, QStringView(key), value);
    };
    write(u"TrainingSessionName", widgets.sessionName->text());
    write(u"PlaySetting", QString::number(session.playSetting()));
    write(u"PlayStart", widgets.playStart->text());
    write(u"PlayEnd", widgets.playEnd->text());
    write(u"PlayFor", widgets.playFor->text());
    write(u"SubjectPause", widgets.subjectPause->text());
    write(u"BreakTime", widgets.breakTime->text());
    write(u"TotalSubjects", QString::number(session.totalSubjects));

    grid.setRedraw(false);
    // Row i is saved as section Subject(i + 1), matching the numbering LoadSession reads.
    for (int i = 0; i < grid.rows(); ++i) {
        // Makes row i the grid's current row, because SaveSubject reads the current row.
        grid.setBookmark(grid.addItemBookmark(i));
        SaveSubject(file, grid, SectionName(i + 1));
        // After row i is saved, its Completed cell is set to "False".
        grid.setValue(SubjectColumn::Completed, QStringLiteral("False"));
    }
    grid.setRedraw(true);
    return file.save(path);
}
