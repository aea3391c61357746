// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSize>

namespace Chirpwise {

// The picture's designed full size in twips; the zoom ends at exactly this size.
constexpr QSize FullPictureTwips(9600, 7200);

// Each step of the zoom shows for one screen frame, so that every step is seen and
// the whole zoom takes about half a second.
constexpr int ZoomFrameMs = 17;

// The sizes the picture takes during its zoom to `full`: from a hundredth of it,
// it grows by a fifth per step, keeping its shape, and the last step is exactly
// `full`.
QList<QSize> ZoomSteps(QSize full);

} // namespace Chirpwise
