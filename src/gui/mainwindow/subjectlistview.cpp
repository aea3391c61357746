// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/subjectlistview.h"

#include "core/session/subjectlistmodel.h"

#include <QApplication>
#include <QHash>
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
    PlayingRowDelegate(int rowHeight, QObject* parent)
        : QStyledItemDelegate(parent), m_rowHeight(rowHeight)
    {
    }

    // Compact rows of one height. The width is remembered for each look a cell
    // can have: the header measures up to a thousand rows of each column that
    // fits its contents whenever the list is filled or resized, and a long list
    // repeats the same few numbers.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
        const CellLook look{cell.text,
                            cell.icon.cacheKey(),
                            cell.features,
                            cell.font,
                            cell.decorationSize,
                            cell.decorationPosition,
                            cell.displayAlignment,
                            cell.textElideMode,
                            cell.direction,
                            style};
        const auto known = m_widths.constFind(look);
        if (known != m_widths.cend())
            return {*known, m_rowHeight};
        if (m_widths.size() >= MaxRememberedWidths)
            m_widths.clear();
        const int width =
            style->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), cell.widget).width();
        m_widths.insert(look, width);
        return {width, m_rowHeight};
    }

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

private:
    static constexpr qsizetype MaxRememberedWidths = 4096;

    // Everything of a cell's style option that its width depends on.
    struct CellLook
    {
        QString text;
        qint64 icon;
        QStyleOptionViewItem::ViewItemFeatures features;
        QFont font;
        QSize decorationSize;
        QStyleOptionViewItem::Position decorationPosition;
        Qt::Alignment alignment;
        Qt::TextElideMode elide;
        Qt::LayoutDirection direction;
        const QStyle* style;

        friend bool operator==(const CellLook&, const CellLook&) = default;
        friend size_t qHash(const CellLook& look, size_t seed = 0)
        {
            return qHashMulti(seed, look.text, look.icon, look.features.toInt(), look.font,
                              look.decorationSize.width(), look.decorationSize.height(),
                              int(look.decorationPosition), look.alignment.toInt(), int(look.elide),
                              int(look.direction), look.style);
        }
    };

    int m_rowHeight;
    mutable QHash<CellLook, int> m_widths;
};

} // namespace

SubjectListView::SubjectListView(QWidget* parent)
    : QTreeView(parent), m_rowHeight(fontMetrics().height() + 6)
{
    setItemDelegate(new PlayingRowDelegate(m_rowHeight, this));
    // A flat list: no branches to draw, open or close.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Tab moves on to the next control; the arrows move within the list.
    setTabKeyNavigation(false);
    // The state pictures at small-icon size.
    setIconSize(QSize(m_rowHeight - 4, m_rowHeight - 4));
    // A click on a column's header sorts by it; the columns stay in their places.
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    connect(header(), &QHeaderView::sectionClicked, this, &SubjectListView::headerClicked);
}

void SubjectListView::setModel(QAbstractItemModel* model)
{
    QTreeView::setModel(model);
    // The name takes the width the other columns leave; they fit their contents.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(SubjectListModel::NameColumn, QHeaderView::Stretch);
}

QSize SubjectListView::minimumSizeHint() const
{
    constexpr int ShownRows = 4;
    const int height = frameWidth() * 2 + header()->sizeHint().height() + m_rowHeight * ShownRows;
    return {QTreeView::minimumSizeHint().width(), height};
}

int SubjectListView::currentRow() const
{
    const QModelIndex current = currentIndex();
    if (current.isValid())
        return current.row();
    const QModelIndexList selected =
        selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void SubjectListView::setCurrentRow(int row)
{
    const QModelIndex index =
        model() ? model()->index(row, SubjectListModel::NameColumn) : QModelIndex();
    if (!index.isValid()) {
        selectionModel()->clear();
        return;
    }
    if (hasFocus()) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
        return;
    }
    selectionModel()->select(index,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void SubjectListView::focusInEvent(QFocusEvent* event)
{
    // The selected row becomes the current cell again, where the arrows move from.
    const int row = currentRow();
    if (row >= 0 && !currentIndex().isValid())
        selectionModel()->setCurrentIndex(model()->index(row, SubjectListModel::NameColumn),
                                          QItemSelectionModel::NoUpdate);
    QTreeView::focusInEvent(event);
}

void SubjectListView::focusOutEvent(QFocusEvent* event)
{
    QTreeView::focusOutEvent(event);
    // The style and a screen reader take the current cell for a focused one: only
    // the focused widget may look focused, so meanwhile the row stays as the
    // selection alone.
    const int row = currentRow();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    if (row >= 0 && selectionModel()->selectedRows().isEmpty())
        selectionModel()->select(model()->index(row, SubjectListModel::NameColumn),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void SubjectListView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    const QModelIndex under = indexAt(event->position().toPoint());
    setCurrentRow(under.isValid() ? under.row() : -1);
    Q_EMIT menuRequested(event->globalPosition().toPoint());
}

void SubjectListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        Q_EMIT rowDoubleClicked();
}

} // namespace Chirpwise
