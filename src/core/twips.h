// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Chirpwise {

// Twips are 1440 to the inch: the unit the window's designed and stored sizes
// are given in. Each converts at `dotsPerInch` and rounds to the nearest.
int TwipsToPixels(int twips, int dotsPerInch);
int PixelsToTwips(int pixels, int dotsPerInch);

} // namespace Chirpwise
