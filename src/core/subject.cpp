// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/subject.h"

#include "core/numbertext.h"

namespace Chirpwise {

double Subject::lengthSeconds() const
{
    return LeadingNumber(length);
}

} // namespace Chirpwise
