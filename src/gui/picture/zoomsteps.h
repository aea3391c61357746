// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSize>

namespace Chirpwise {

// The picture's full size in twips; the zoom ends at exactly this size.
constexpr QSize FullPictureTwips(9600, 7200);

// Each step of the zoom shows for one screen frame, so that every step is seen and
// the whole zoom takes about half a second.
constexpr int ZoomFrameMs = 17;

// The sizes, in twips, the picture takes during its zoom: from 96 x 72 it grows by a
// fifth per step, keeping its 4 : 3 shape, and the last step is exactly the full size.
QList<QSize> ZoomSteps();

} // namespace Chirpwise
