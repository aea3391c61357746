/*
 * Runs Add, Copy, Edit, Delete and Enable on the subject list, working on the main window's grid
 * and session. Copy, Edit and Delete first check through hasCurrentSubject that the grid has a
 * current row. Add and Edit reach the subject dialog only through the OpenProperties callback,
 * which returns once the dialog has closed. Add, Copy and Delete then keep session.totalSubjects,
 * session.changed and the total length label in step with the rows, while Enable only marks the
 * session changed.
 */
#include "gui/subjectcommands.h"

#include "core/prompts.h"
#include "gui/datagrid.h"
#include "gui/mainwindow.h"
#include "gui/session.h"
#include "gui/subjectcolumns.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace Chirpwise {

namespace {

// Marks a row made by Add or Copy in its GroupName column, where a row read from
// a file holds its section name.
const QString NewRowKey = QStringLiteral("NEW");

} // namespace

// Parented to the window, so it is deleted with it; the callback is kept for Add and Edit.
SubjectCommands::SubjectCommands(MainWindow& window, OpenProperties openProperties)
    : QObject(&window), m_window(window), m_openProperties(std::move(openProperties))
{
    const MainWindowUi& ui = window.ui();
    connect(ui.addSubjectKey, &QPushButton::clicked, this, &SubjectCommands::addSubject);
    connect(ui.copySubjectKey, &QPushButton::clicked, this, &SubjectCommands::copySubject);
    connect(ui.editSubjectKey, &QPushButton::clicked, this, &SubjectCommands::editSubject);
    connect(ui.deleteSubjectKey, &QPushButton::clicked, this, &SubjectCommands::deleteSubject);
    connect(ui.enableSubjectKey, &QPushButton::clicked, this, &SubjectCommands::enableSubject);
}

// Appends a row, makes it current and opens the dialog on it. A cancel is detected by the row
// count being back to what it was, since the dialog removes the row itself.
void SubjectCommands::addSubject()
{
    DataGrid& grid = *m_window.ui().grid;
    Session& session = m_window.session();
    // The current row is remembered so that a cancel can return to it.
    const GridBookmark before = grid.bookmark();
    const GridBookmark first = grid.addItemBookmark(0);
    const int rowsBefore = grid.rows();

    const ProgramSettings& settings = m_window.settings();
    // Twelve cells joined by tabs in column order; Stat, Speaker, Subject, Blank, FileName and
    // Image stay empty for the dialog to fill.
    QStringList cells(SubjectColumn::Count);
    cells[SubjectColumn::Reps] = settings.repetitions;
    cells[SubjectColumn::Pause] = settings.defaultRepsPause;
    cells[SubjectColumn::Length] = QStringLiteral("0");
    cells[SubjectColumn::Enable] = QStringLiteral("True");
    cells[SubjectColumn::GroupName] = NewRowKey;
    cells[SubjectColumn::Completed] = QStringLiteral("0");
    grid.addItem(cells.join(u'\t'));
    grid.update();
    const GridBookmark added = grid.addItemBookmark(grid.rows() - 1);
    grid.setBookmark(added);
    grid.selBookmarksAdd(added);
    // Counted before the dialog opens; the cancel branch takes it back.
    ++session.totalSubjects;

    m_openProperties(true);

    if (grid.rows() == rowsBefore) {
        // Cancelled: the dialog has taken the new row away again.
        --session.totalSubjects;
        // Redraw is off while the current row goes back to where it was before Add.
        grid.setRedraw(false);
        grid.setBookmark(first);
        grid.setBookmark(before);
        grid.setRedraw(true);
    } else {
        showTotal();
        session.changed = true;
    }
    grid.refresh();
}

// The copy takes every cell of the current row in column order, each followed by a tab, except
// GroupName, which becomes NewRowKey so the copy is marked as new like an Added row.
void SubjectCommands::copySubject()
{
    if (!hasCurrentSubject(QStringLiteral("copy")))
        return;
    DataGrid& grid = *m_window.ui().grid;
    QString text;
    for (int col = 0; col < grid.cols(); ++col) {
        text += grid.columnName(col) == QLatin1String("GroupName") ? NewRowKey : grid.text(col);
        text += u'\t';
    }
    grid.addItem(text);
    grid.update();

    Session& session = m_window.session();
    ++session.totalSubjects;
    showTotal();
    session.changed = true;
}

void SubjectCommands::editSubject()
{
    if (!hasCurrentSubject(QStringLiteral("edit")))
        return;
    // Edit changes neither the count nor the changed flag here; only the total length is shown
    // again after the dialog closes.
    m_openProperties(false);
    showTotal();
}

void SubjectCommands::deleteSubject()
{
    if (!hasCurrentSubject(QStringLiteral("delete")))
        return;
    const Prompts::Answer answer = m_window.platform().prompts.message(
        QStringLiteral("Are you sure you wish to delete this subject?"),
        QStringLiteral("Delete Subject"), Prompts::Icon::Question, Prompts::Buttons::YesNo);
    if (answer != Prompts::Answer::Yes)
        return;

    DataGrid& grid = *m_window.ui().grid;
    Session& session = m_window.session();
    session.changed = true;
    // The index is taken before removal so the same position can be made current again.
    const int index = grid.row();
    grid.removeItem(index);
    grid.update();
    showTotal();
    // The current index stays where it was, now on the row that moved up; after
    // the last row it falls back to the new last row.
    if (grid.addItemBookmark(index) != NoBookmark)
        grid.setRow(index);
    else
        grid.moveLast();
    --session.totalSubjects;
}

// Writes the opposite of the current Enable cell as "True" or "False", whatever form it held: a
// cell holding "1" becomes "False". With no current row nothing happens and nothing is said.
void SubjectCommands::enableSubject()
{
    DataGrid& grid = *m_window.ui().grid;
    if (grid.bookmark() == NoBookmark)
        return;
    grid.setRedraw(false);
    const bool enabled = IsTrueCell(grid.value(SubjectColumn::Enable));
    grid.setValue(SubjectColumn::Enable,
                  enabled ? QStringLiteral("False") : QStringLiteral("True"));
    grid.update();
    grid.setRedraw(true);
    m_window.session().changed = true;
}

bool SubjectCommands::hasCurrentSubject(const QString& verb)
{
    const DataGrid& grid = *m_window.ui().grid;
    QString problem;
    if (grid.rows() == 0)
        problem = QStringLiteral("There are no subjects to %1.").arg(verb);
    else if (grid.addItemBookmark(grid.row()) == NoBookmark)
        problem = QStringLiteral("You must select the subject you wish to %1.").arg(verb);
    else
        return true;
    m_window.platform().prompts.message(problem, ProgramTitle(), Prompts::Icon::Exclamation,
                                        Prompts::Buttons::Ok);
    return false;
}

// The label shows whatever the session's returnTotal gives for the present rows.
void SubjectCommands::showTotal()
{
    m_window.ui().totalLength->setText(m_window.session().returnTotal());
}

} // namespace Chirpwise
