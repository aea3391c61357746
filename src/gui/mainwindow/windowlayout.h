// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

class QWidget;

namespace Chirpwise {

// Window sizes are kept as the outer size, frame included, so that a size stored
// and applied again does not grow by the frame.

// Gives the window an outer size, fitted to its screen's available space and held
// at the layout's minimum.
void ResizeToOuterSize(QWidget& window, QSize outer);

// What the window manager's frame adds to the window's size; nothing until the
// window is framed.
QSize FrameSize(const QWidget& window);

} // namespace Chirpwise
