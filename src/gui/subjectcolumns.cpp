/*
 * Describes the subject list's columns in one table and applies it to a DataGrid, and reads truth
 * values from cells. SetUpSubjectColumns sizes the rows from the grid's font, then gives each
 * column its name, caption, pixel width converted from twips and hidden state, all taken from that
 * table.
 */
#include "gui/subjectcolumns.h"

#include "core/numbertext.h"
#include "gui/datagrid.h"
#include "gui/twips.h"

#include <QHeaderView>

namespace Chirpwise {

namespace {

struct Column
{
    const char16_t* name;
    const char16_t* caption;
    int widthTwips;
    bool shown;
};

// Entries follow SubjectColumn's order, because the loop reads them by column index. Widths are in
// twips, and the five entries with shown false (Enable, FileName, GroupName, Completed, Image)
// become hidden columns.
constexpr Column Columns[SubjectColumn::Count] = {
    {u"Stat", u"", 300, true},
    {u"Speaker", u"", 300, true},
    {u"Subject", u"Subject", 3705, true},
    {u"Reps", u"Repetitions", 945, true},
    {u"Pause", u"Pause", 945, true},
    {u"Length", u"Length", 945, true},
    {u"Enable", u"Enabled", 1814, false},
    {u"Blank", u"", 7605, true},
    {u"FileName", u"FileName", 1814, false},
    {u"GroupName", u"PropertiesFile", 1814, false},
    {u"Completed", u"Completed", 1814, false},
    {u"Image", u"Image", 1814, false},
};

} // namespace

void SetUpSubjectColumns(DataGrid& grid)
{
    // Compact rows, with the state pictures at small-icon size.
    const int rowHeight = grid.fontMetrics().height() + 6;
    // Icons are 4 pixels smaller than the row, so a font height of 16 gives rows of 22 and icons
    // of 18.
    grid.setIconSize(QSize(rowHeight - 4, rowHeight - 4));
    grid.verticalHeader()->setDefaultSectionSize(rowHeight);
    grid.setColumnCount(SubjectColumn::Count);
    for (int i = 0; i < SubjectColumn::Count; ++i) {
        const Column& column = Columns[i];
        grid.setColumnName(i, QString::fromUtf16(column.name));
        grid.setColumnCaption(i, QString::fromUtf16(column.caption));
        grid.setColumnWidth(i, TwipsToPixels(column.widthTwips, &grid));
        grid.setColumnHidden(i, !column.shown);
    }
}

bool IsTrueCell(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Anything other than the words "True" or "False" (in any case, spaces trimmed) counts by its
    // leading number, so "2" is true and "0" is false.
    return LeadingNumber(trimmed) != 0;
}

} // namespace Chirpwise
