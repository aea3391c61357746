// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/datafolders.h"

namespace Chirpwise {

// The data folders of the desktop: the user's data and cache folders, and the
// shipped data found through the desktop's data folders ("chirpwise" in each),
// then in the folder the program was installed for, then beside the program, as
// in a build tree.
DataFolders StandardDataFolders();

} // namespace Chirpwise
