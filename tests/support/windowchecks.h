// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QFont;
class QWidget;

namespace Chirpwise {

// Checks that hold for every window of the program, whatever the desktop's font
// and scale. Each returns one line per fault, naming the widget, so a test can
// compare the result with an empty list and show all faults at once.

// Visible captions (labels, buttons, check and option boxes, group box titles)
// whose text does not fit the space the layout gave them. The window must be
// shown and laid out.
QStringList ClippedCaptions(const QWidget* window);

// Visible input fields (line edits, spin boxes, combo boxes, text and item
// views, check and option boxes, sliders) a screen reader would announce with
// no name, or with the same name as another field of the window.
QStringList UnnamedOrRepeatedFields(const QWidget* window);

// The desktop fonts the windows are checked with: the default and a large one
// (14 points), as names and fonts for a `_data()` table.
QList<std::pair<const char*, QFont>> DesktopFonts();

} // namespace Chirpwise
