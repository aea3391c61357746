// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitChirpwiseResources()
{
    Q_INIT_RESOURCE(chirpwise);
}

namespace Chirpwise {

void InitResources()
{
    InitChirpwiseResources();
}

} // namespace Chirpwise
