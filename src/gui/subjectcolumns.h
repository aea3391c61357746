#pragma once

#include <QString>

namespace Chirpwise {

class DataGrid;

// The subject list's twelve columns, by index. Every row holds them as text.
namespace SubjectColumn {
enum : int
{
    Stat = 0,
    Speaker = 1,
    Subject = 2,
    Reps = 3,
    Pause = 4,
    Length = 5,
    Enable = 6,
    Blank = 7,
    FileName = 8,
    GroupName = 9,
    Completed = 10,
    Image = 11,
    Count = 12,
};
}

// Gives the grid the subject list's columns: names, captions, widths and the
// hidden ones.
void SetUpSubjectColumns(DataGrid& grid);

// A truth value as a cell holds it: "True" or "False", or a number (0 is false).
bool IsTrueCell(const QString& text);

} // namespace Chirpwise
