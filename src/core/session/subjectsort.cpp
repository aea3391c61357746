// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/subjectsort.h"

#include <algorithm>
#include <numeric>

namespace Chirpwise {

SortOrder SortMemory::nextOrder(int column)
{
    // Only the same column after an ascending sort turns descending; a third sort ascends again.
    // Both fields start empty, so the first sort always ascends.
    const SortOrder order = column == lastColumn && lastOrder == SortOrder::Ascending
                                ? SortOrder::Descending
                                : SortOrder::Ascending;
    lastColumn = std::max(column, 0);
    lastOrder = order;
    return order;
}

QList<int> SortedOrder(const QList<QString>& keys, SortOrder order)
{
    // Starts as 0, 1, 2...; the stable sort keeps equal keys in this order.
    QList<int> rows(keys.size());
    std::iota(rows.begin(), rows.end(), 0);
    // QString's < compares UTF-16 code units, with a prefix before any longer text.
    std::stable_sort(rows.begin(), rows.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });
    if (order == SortOrder::Descending)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

} // namespace Chirpwise
