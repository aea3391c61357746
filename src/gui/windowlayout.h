// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMainWindow;

namespace Chirpwise {

struct MainWindowUi;
struct ProgramSettings;

// Fits the frames, the grid and the buttons to the window's outer size, keeps
// the window at least at its minimum size and stores the size in the settings.
void FormResize(QMainWindow& window, const MainWindowUi& ui, ProgramSettings& settings);

// Gives the window an outer size, frame included, in twips.
void ResizeToOuterTwips(QMainWindow& window, int width, int height);

} // namespace Chirpwise
