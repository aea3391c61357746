#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <optional>

namespace Chirpwise {

// A named look for grid cells. What a style leaves unset (an invalid colour, no
// font, a null picture) lets the look underneath show through, so a row style can
// recolour a row without hiding the pictures its cells carry.
struct GridStyle
{
    QColor textColor;
    QColor backgroundColor;
    std::optional<QFont> font;
    QIcon picture;

    // Lays `over` on top of this look: whatever `over` sets wins.
    void overlay(const GridStyle& over)
    {
        if (over.textColor.isValid())
            textColor = over.textColor;
        if (over.backgroundColor.isValid())
            backgroundColor = over.backgroundColor;
        if (over.font)
            font = over.font;
        if (!over.picture.isNull())
            picture = over.picture;
    }
};

} // namespace Chirpwise
