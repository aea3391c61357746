// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace Chirpwise {

enum class SortOrder
{
    Ascending,
    Descending,
};

// What the last sort did, kept for the program's run: sorting the same column
// again reverses the order.
struct SortMemory
{
    std::optional<int> lastColumn;
    std::optional<SortOrder> lastOrder;

    // The order of a sort by `column`: the reverse of the last order when the
    // column is the last one sorted, else ascending. Remembers that order and
    // the column, below 0 taken as 0.
    SortOrder nextOrder(int column);
};

// The row indexes of `keys` in sorted order. Ascending is stable and compares
// texts character by character by character code (capitals before small
// letters, "10" before "9"); descending is exactly the ascending result
// reversed, so equal keys come out in the reverse of their previous order.
QList<int> SortedOrder(const QList<QString>& keys, SortOrder order);

} // namespace Chirpwise
