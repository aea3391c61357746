// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Chirpwise {

// Registers the icons compiled into the core library. Call once after the
// QApplication exists and before any ":/icons/..." path is used: a static
// library's resources are not registered by themselves.
void InitResources();

} // namespace Chirpwise
