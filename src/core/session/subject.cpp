// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/subject.h"

#include "core/session/numbertext.h"

namespace Chirpwise {

double Subject::lengthSeconds() const
{
    // Parsed afresh on every call from the text form the list shows and sorts by.
    return LeadingNumber(length);
}

} // namespace Chirpwise
