// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/windowlayout.h"

#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace Chirpwise {

void ResizeToOuterSize(QWidget& window, QSize outer)
{
    // The layout sets the window's minimum size once it is active.
    if (window.layout())
        window.layout()->activate();
    const QSize frame = FrameSize(window);
    window.resize(outer.boundedTo(window.screen()->availableGeometry().size()) - frame);
}

QSize FrameSize(const QWidget& window)
{
    return window.frameGeometry().size() - window.size();
}

} // namespace Chirpwise
