#pragma once

#include "core/runtimeerror.h"

#include <QString>
#include <optional>

namespace Chirpwise {

class Session;

// Reads a session file into the session's fields and subject list. The list is
// expected to be empty; rows are appended. Missing values take their defaults, so
// a file that does not exist reads as an empty session.
void LoadSession(Session& session, const QString& path);

// Writes the session's fields and subject list as a fresh session file that
// replaces any file at `path` whole. Marks every row as not yet played. Returns
// what went wrong, if anything; the old file is then left as it was.
std::optional<RunTimeError> WriteSession(Session& session, const QString& path);

} // namespace Chirpwise
