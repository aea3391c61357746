/*
 * Gives the subject list's data grid its look and mouse behaviour: the constructor defines named
 * styles and connects the grid's signals to the handlers here. Each loaded row picks its speaker
 * and status cell styles from its Enable and Completed cells, and any edit in the grid marks the
 * session changed and refreshes the shown total length. Mouse release, double click and header
 * click do nothing while `playing` returns true. Otherwise a release records its position, which a
 * later double click reads to tell a data cell from other areas of the grid.
 */
#include "gui/subjectlistgrid.h"

#include "gui/datagrid.h"
#include "gui/programicons.h"
#include "gui/session.h"
#include "gui/subjectcolumns.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace Chirpwise {

namespace {

void DefineStyles(DataGrid& grid)
{
    GridStyle active;
    active.picture = ProgramIcon(u"speaker");
    grid.defineStyle(QStringLiteral("Active"), active);

    GridStyle completed;
    completed.picture = ProgramIcon(u"check");
    grid.defineStyle(QStringLiteral("Completed"), completed);

    GridStyle caption;
    caption.textColor = QColor(128, 0, 0);
    grid.defineStyle(QStringLiteral("CaptionColor"), caption);

    GridStyle activeRow;
    activeRow.textColor = Qt::black;
    activeRow.backgroundColor = grid.palette().color(QPalette::Base);
    QFont bold = grid.font();
    bold.setBold(true);
    activeRow.font = bold;
    grid.defineStyle(QStringLiteral("ActiveRow"), activeRow);

    GridStyle selected;
    selected.textColor = Qt::white;
    selected.backgroundColor = QColor(0, 0, 128);
    grid.defineStyle(QStringLiteral("SelectedRowColor"), selected);
    // The current row is drawn with the SelectedRowColor set, white text on dark blue.
    grid.setActiveRowStyleSet(QStringLiteral("SelectedRowColor"));
}

} // namespace

SubjectListGrid::SubjectListGrid(const Parts& parts, Session& session,
                                 std::function<bool()> playing, QObject* parent)
    : QObject(parent), m_parts(parts), m_session(session), m_playing(std::move(playing))
{
    DataGrid* grid = parts.grid;
    DefineStyles(*grid);
    connect(grid, &DataGrid::rowLoaded, this, &SubjectListGrid::rowLoaded);
    connect(grid, &DataGrid::change, this, &SubjectListGrid::change);
    connect(grid, &DataGrid::mouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, double x, double y) {
                mouseUp(button, x, y);
            });
    connect(grid, &DataGrid::dblClick, this, &SubjectListGrid::dblClick);
    connect(grid, &DataGrid::headClick, this, &SubjectListGrid::headClick);
}

void SubjectListGrid::rowLoaded(GridBookmark bookmark)
{
    DataGrid& grid = *m_parts.grid;
    const bool enabled = IsTrueCell(grid.cellValue(SubjectColumn::Enable, bookmark));
    grid.setCellStyleSet(SubjectColumn::Speaker,
                         enabled ? QStringLiteral("Active") : QStringLiteral("Inactive"));
    const bool completed = IsTrueCell(grid.cellValue(SubjectColumn::Completed, bookmark));
    // A row that is not completed gets an empty style set name instead of the check-mark style.
    grid.setCellStyleSet(SubjectColumn::Stat, completed ? QStringLiteral("Completed") : QString());
}

void SubjectListGrid::change()
{
    m_session.changed = true;
    m_session.widgets().totalLength->setText(m_session.returnTotal());
}

void SubjectListGrid::mouseUp(Qt::MouseButton button, double x, double y)
{
    if (m_playing())
        return;
    // Recorded for every button, before the right-button test, because the grid's double-click
    // signal carries no position of its own.
    m_mouseUp = QPointF(x, int(y));
    if (button != Qt::RightButton)
        return;
    DataGrid& grid = *m_parts.grid;
    // The clicked row becomes the only selected row and the current one, so the menu's commands
    // act on it.
    grid.selBookmarksRemoveAll();
    const GridBookmark clicked = grid.rowBookmark(grid.rowContaining(y));
    grid.setBookmark(clicked);
    grid.selBookmarksAdd(clicked);

    // The separator and Cancel item show only in this popup; exec() blocks until the menu closes,
    // and then they are hidden again.
    m_parts.menuSeparator->setVisible(true);
    m_parts.menuCancel->setVisible(true);
    m_parts.menu->exec(QCursor::pos());
    m_parts.menuSeparator->setVisible(false);
    m_parts.menuCancel->setVisible(false);
}

void SubjectListGrid::dblClick()
{
    if (m_playing())
        return;
    // A double click on a header or any other non-data area opens no editor.
    if (m_parts.grid->whereIs(m_mouseUp.x(), m_mouseUp.y()) == DataGrid::AreaData)
        m_parts.editSubjectKey->click();
}

void SubjectListGrid::headClick(int col)
{
    if (!m_playing())
        Q_EMIT headClicked(col);
}

} // namespace Chirpwise
