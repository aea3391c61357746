// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/twips.h"

#include "core/twips.h"

#include <QWidget>

namespace Chirpwise {

// Converts with the widget's horizontal logical resolution only, so heights use it as well.
int TwipsToPixels(int twips, const QWidget* widget)
{
    return TwipsToPixels(twips, widget->logicalDpiX());
}

} // namespace Chirpwise
