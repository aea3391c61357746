// SPDX-License-Identifier: GPL-3.0-or-later
#include "photograph.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <random>

namespace Chirpwise {

bool writePhotograph(const QString& path)
{
    QImage picture(PhotographSize, QImage::Format_RGB32);
    // The fixed seed makes every run write the same picture.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-12, 12);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // One grain value shifts all three channels of a pixel, and the clamps keep the
            // shifted values within 0 to 255 so they cannot wrap.
            const int noise = grain(random);
            // Red rises from left to right and green from top to bottom. Blue follows x - y, from
            // about 66 to 221 before grain. At x 3000 of 6000, red is 127.
            line[x] = qRgb(std::clamp(x * 255 / picture.width() + noise, 0, 255),
                           std::clamp(y * 255 / picture.height() + noise, 0, 255),
                           std::clamp(128 + (x - y) / 64 + noise, 0, 255));
        }
    }
    // Quality 90; false when the JPEG could not be saved.
    return picture.save(path, "JPEG", 90);
}

} // namespace Chirpwise
