/*
 * Reads and writes a session as a profile file: a General section holds the session's fields and
 * subject count, followed by one section per subject, named "Subject1", "Subject2" and so on.
 * LoadSession() fills the widgets through Session. It turns the subject sections into list rows,
 * skipping any without a name or an audio file, adds the rows in one batch, and computes the
 * length the way returnTotal() does. WriteSession() writes the fields and one section per list
 * row, sets each row's Completed cell to "False", and returns what saving the file returns.
 */
#include "gui/sessionfile.h"

#include "core/filenames.h"
#include "core/numbertext.h"
#include "core/profilefile.h"
#include "core/programsettings.h"
#include "gui/datagrid.h"
#include "gui/session.h"
#include "gui/subjectcolumns.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>

namespace Chirpwise {

namespace {

// One subject of a session, as a session file holds it.
struct Subject
{
    QString subjectName;
    QString audioFile;
    QString imageFile;
    // Read with a default of 0 when the key is missing.
    qint16 repetitions = 0;
    qint16 pause = 0;
    // Seconds the subject takes to play.
    float length = 0;
    // A subject is enabled unless its file says otherwise.
    bool enable = true;
};

const QString General = QStringLiteral("General");
// Names and paths from the file are cut to this many characters.
constexpr qsizetype MaxTextLength = 256;

QString SectionName(int number)
{
    // SectionName(3) is "Subject3".
    return QStringLiteral("Subject") + QString::number(number);
}

// Names and paths: trailing blanks are not significant, and a tab would split the
// row into the wrong columns.
QString SubjectText(const QString& value)
{
    QString text = value;
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // Trailing blanks are removed before the text is cut to MaxTextLength.
    return WithoutTrailingBlanks(text).left(MaxTextLength);
}

Subject LoadSubject(const ProfileFile& file, const QString& sectionName)
{
    const qsizetype section = file.findSection(sectionName);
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
    // Only an exact "Yes" enables the subject; "No", "yes" or any other text disables it. A
    // missing key counts as "Yes".
    subject.enable = read(u"Enable", QStringLiteral("Yes")) == QLatin1String("Yes");
    return subject;
}

// The list row of a subject, one text per column.
QStringList RowCells(const Subject& subject, const QString& section)
{
    // Starts with SubjectColumn::Count empty texts, so every column exists before its cell is set
    // by index.
    QStringList cells(SubjectColumn::Count);
    cells[SubjectColumn::Subject] = subject.subjectName;
    cells[SubjectColumn::Reps] = QString::number(subject.repetitions);
    cells[SubjectColumn::Pause] = QString::number(subject.pause);
    cells[SubjectColumn::Length] = ShortestFloatText(subject.length);
    cells[SubjectColumn::Enable] =
        subject.enable ? QStringLiteral("True") : QStringLiteral("False");
    cells[SubjectColumn::FileName] = subject.audioFile;
    // Keeps the file's section name. Rows after a skipped subject keep their own numbers, so a
    // list can hold "Subject1" followed by "Subject3".
    cells[SubjectColumn::GroupName] = section;
    // A freshly loaded subject starts with Completed set to "0".
    cells[SubjectColumn::Completed] = QStringLiteral("0");
    cells[SubjectColumn::Image] = subject.imageFile;
    return cells;
}

// Writes one row of the list as a subject section.
void SaveSubject(ProfileFile& file, const GridModel& rows, int row, const QString& sectionName)
{
    const qsizetype section = file.addSection(sectionName);
    const auto write = [&](const QString& key, const QString& value) {
        file.setValue(section, key, value);
    };
    write(QStringLiteral("SubjectName"), rows.cell(row, SubjectColumn::Subject));
    write(QStringLiteral("AudioFile"), rows.cell(row, SubjectColumn::FileName));
    write(QStringLiteral("ImageFile"), rows.cell(row, SubjectColumn::Image));
    write(QStringLiteral("Repetitions"), rows.cell(row, SubjectColumn::Reps));
    write(QStringLiteral("Pause"), rows.cell(row, SubjectColumn::Pause));
    write(QStringLiteral("Length"), rows.cell(row, SubjectColumn::Length));
    // The grid's true/false text goes back to the file's Yes/No, which LoadSubject() reads.
    write(QStringLiteral("Enable"), IsTrueCell(rows.cell(row, SubjectColumn::Enable))
                                        ? QStringLiteral("Yes")
                                        : QStringLiteral("No"));
}

} // namespace

void LoadSession(Session& session, const QString& path)
{
    const ProfileFile file = ProfileFile::load(path);
    const qsizetype general = file.findSection(General);
    const auto read = [&](const char16_t* key, const QString& defaultValue) {
        return file.value(general, QStringView(key), defaultValue);
    };
    const SessionWidgets& widgets = session.widgets();
    DataGrid& grid = *widgets.grid;

    widgets.sessionName->setText(read(u"TrainingSessionName", QString()));
    // The loaded setting is stored before the option is selected, so the click handler sees it as
    // unchanged. A value other than 2 selects "Play for", and in that case the session is marked
    // changed.
    session.loadedPlaySetting = LeadingWholeNumber16(read(u"PlaySetting", QStringLiteral("1")));
    session.selectPlaySetting(session.loadedPlaySetting);
    widgets.playStart->setText(read(u"PlayStart", QString()));
    widgets.playEnd->setText(read(u"PlayEnd", QString()));
    // Each setText fires textChanged, which marks the session changed and, for the pause fields,
    // recomputes the length; the flag is reset at the end.
    widgets.playFor->setText(read(u"PlayFor", QString()));
    widgets.subjectPause->setText(read(u"SubjectPause", session.settings().defaultSubjectPause));
    widgets.breakTime->setText(read(u"BreakTime", session.settings().defaultClassPause));
    // The loop visits sections "Subject1" up to this count. Any Subject section beyond the count
    // is never read.
    const int count = LeadingWholeNumber16(read(u"TotalSubjects", QStringLiteral("0")));

    double total = 0;
    QList<QStringList> rows;
    for (int n = 1; n <= count; ++n) {
        const QString section = SectionName(n);
        const Subject subject = LoadSubject(file, section);
        // A subject with no name or no audio file is dropped: a count of 5 with no AudioFile in
        // Subject2 lists 4 rows.
        if (subject.subjectName.isEmpty() || subject.audioFile.isEmpty())
            continue;
        rows.append(RowCells(subject, section));
        total += subject.length;
    }
    // The number of rows actually listed, not the count from the file.
    const auto listed = qint16(rows.size());
    grid.selBookmarksRemoveAll();
    // Redraw is off while all rows are added in one call.
    grid.setRedraw(false);
    grid.addItems(std::move(rows));
    grid.setRedraw(true);
    session.totalSubjects = listed;

    // Same formula as returnTotal(), but summed from the loaded lengths: lengths 60 and 90, pause
    // 10 and break 1 give 150 + 20 + 60 = 230 seconds.
    total += LeadingNumber(widgets.subjectPause->text()) * listed;
    total += LeadingNumber(widgets.breakTime->text()) * 60;
    widgets.totalLength->setText(session.lengthText(total));
    grid.refresh();
    // Cleared last, after every setText above has marked the session changed.
    session.changed = false;
}

std::optional<RunTimeError> WriteSession(Session& session, const QString& path)
{
    const SessionWidgets& widgets = session.widgets();
    DataGrid& grid = *widgets.grid;
    ProfileFile file;
    const qsizetype general = file.addSection(General);
    const auto write = [&](const QString& key, const QString& value) {
        file.setValue(general, key, value);
    };
    write(QStringLiteral("TrainingSessionName"), widgets.sessionName->text());
    // Neither option being checked is written as 3.
    write(QStringLiteral("PlaySetting"), QString::number(session.playSetting()));
    write(QStringLiteral("PlayStart"), widgets.playStart->text());
    write(QStringLiteral("PlayEnd"), widgets.playEnd->text());
    write(QStringLiteral("PlayFor"), widgets.playFor->text());
    write(QStringLiteral("SubjectPause"), widgets.subjectPause->text());
    write(QStringLiteral("BreakTime"), widgets.breakTime->text());
    // Writes the bookkeeping count, not the number of rows in the list.
    write(QStringLiteral("TotalSubjects"), QString::number(session.totalSubjects));

    // The rows are read in place rather than each made current in turn, which
    // would move the view through every row of a long list.
    const GridModel& rows = *grid.gridModel();
    const QString notCompleted = QStringLiteral("False");
    grid.setRedraw(false);
    for (int i = 0; i < rows.rowCount(); ++i) {
        // Sections are numbered by row position from 1, so the saved file numbers its subjects
        // without gaps.
        SaveSubject(file, rows, i, SectionName(i + 1));
        // Each saved row gets Completed "False" while redraw is off.
        grid.setCellValue(SubjectColumn::Completed, rows.bookmarkAt(i), notCompleted);
    }
    grid.setRedraw(true);
    // Nothing is written to disk until this call.
    return file.save(path);
}

} // namespace Chirpwise
