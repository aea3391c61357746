#include "core/sessiondocument.h"

namespace Chirpwise {

} // namespace Chirpwise
