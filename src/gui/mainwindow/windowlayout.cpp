// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/windowlayout.h"

#include "gui/twips.h"

#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace Chirpwise {

void ResizeToOuterTwips(QWidget& window, int width, int height)
{
    // The layout sets the window's minimum size once it is active.
    if (window.layout())
        window.layout()->activate();
    const QSize frame = FrameSize(window);
    const QSize outer = QSize(TwipsToPixels(width, &window), TwipsToPixels(height, &window))
                            .boundedTo(window.screen()->availableGeometry().size());
    window.resize(outer - frame);
}

QSize OuterTwips(const QWidget& window)
{
    return {PixelsToTwips(window.frameGeometry().width(), &window),
            PixelsToTwips(window.frameGeometry().height(), &window)};
}

QSize FrameSize(const QWidget& window)
{
    return window.frameGeometry().size() - window.size();
}

} // namespace Chirpwise
