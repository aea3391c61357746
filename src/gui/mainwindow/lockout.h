// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Chirpwise {

struct MainWindowUi;

// Locks the main window's editing controls while a session plays (`all` false:
// the means to end the session stay usable) or while the program starts (`all`
// true).
void LockControls(const MainWindowUi& ui, bool all);
// Unlocks them again; the schedule fields follow the selected play option.
void UnlockControls(const MainWindowUi& ui, bool all);

} // namespace Chirpwise
