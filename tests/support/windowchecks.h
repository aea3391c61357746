// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QStringList>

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

// Adds a "font" column to a `_data()` table with one row per desktop font.
void AddDesktopFontRows();

// Makes a font the desktop's for as long as it lives, then gives the old one back,
// so that a failed check leaves the next test its usual font.
class DesktopFontScope
{
public:
    explicit DesktopFontScope(const QFont& font);
    ~DesktopFontScope();
    Q_DISABLE_COPY_MOVE(DesktopFontScope)

private:
    QFont m_previous;
};

} // namespace Chirpwise
