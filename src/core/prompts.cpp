// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/prompts.h"

namespace Chirpwise {

QString ProgramTitle()
{
    return QStringLiteral("Chirpwise");
}

} // namespace Chirpwise
