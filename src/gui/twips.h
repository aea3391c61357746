// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace Chirpwise {

// A size designed in twips, 1440 to the inch, in pixels at the screen's logical
// resolution.
int TwipsToPixels(int twips, const QWidget* widget);

} // namespace Chirpwise
