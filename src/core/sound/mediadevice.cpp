// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sound/mediadevice.h"

namespace Chirpwise {

void MediaDevice::setState(State state)
{
    if (state == m_state)
        return;
    // The state is stored before the signal, so a slot that calls state() already sees the new
    // one.
    m_state = state;
    Q_EMIT stateChanged(state);
}

} // namespace Chirpwise
