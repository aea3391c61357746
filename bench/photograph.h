// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

class QString;

namespace Chirpwise {

// The picture benchmarks read a 24-megapixel photograph.
constexpr QSize PhotographSize(6000, 4000);

// Writes a photograph-like JPEG of PhotographSize to `path`: smooth colour
// gradients with grain, which a JPEG encoder cannot squeeze to almost nothing.
bool writePhotograph(const QString& path);

} // namespace Chirpwise
