#include "core/prompts.h"

namespace Chirpwise {

QString ProgramTitle()
{
    return QStringLiteral("Chirpwise");
}

} // namespace Chirpwise
