// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

namespace Chirpwise {

// The program's own pictures by name ("speaker", "eye-open", "toolbar-new", ...).
QIcon ProgramIcon(const char16_t* name);
// A picture scaled to `height` pixels, keeping its proportions.
QPixmap ProgramPixmap(const char16_t* name, int height);

} // namespace Chirpwise
