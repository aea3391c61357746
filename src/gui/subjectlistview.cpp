// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/subjectlistview.h"

#include "core/subjectlistmodel.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace Chirpwise {

namespace {

// Draws the row being played in bold on the plain background, in the plain text
// colour, so that it stands out from the rows around it without looking
// selected and reads on any palette.
class PlayingRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // The view has already drawn the row's selection behind the cell.
        if (index.data(SubjectListModel::PlayingRole).toBool())
            painter->fillRect(option.rect, option.palette.brush(QPalette::Base));
        QStyledItemDelegate::paint(painter, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(SubjectListModel::PlayingRole).toBool()) {
            option->font.setBold(true);
            option->state &= ~QStyle::State_Selected;
        }
    }
};

} // namespace

SubjectListView::SubjectListView(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new PlayingRowDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Tab moves on to the next control; the arrows move within the list.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    // Compact rows, with the state pictures at small-icon size.
    const int rowHeight = fontMetrics().height() + 6;
    setIconSize(QSize(rowHeight - 4, rowHeight - 4));
    verticalHeader()->setDefaultSectionSize(rowHeight);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            &SubjectListView::headerClicked);
}

void SubjectListView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    // The name takes the width the other columns leave; they fit their contents.
    QHeaderView* header = horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(SubjectListModel::NameColumn, QHeaderView::Stretch);
}

QSize SubjectListView::minimumSizeHint() const
{
    constexpr int ShownRows = 4;
    const int height = frameWidth() * 2 + horizontalHeader()->sizeHint().height() +
                       verticalHeader()->defaultSectionSize() * ShownRows;
    return {QTableView::minimumSizeHint().width(), height};
}

int SubjectListView::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void SubjectListView::setCurrentRow(int row)
{
    const QModelIndex index =
        model() ? model()->index(row, SubjectListModel::NameColumn) : QModelIndex();
    if (!index.isValid()) {
        selectionModel()->clear();
        return;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
}

void SubjectListView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    const QModelIndex under = indexAt(event->position().toPoint());
    setCurrentRow(under.isValid() ? under.row() : -1);
    Q_EMIT menuRequested(event->globalPosition().toPoint());
}

void SubjectListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        Q_EMIT rowDoubleClicked();
}

} // namespace Chirpwise
