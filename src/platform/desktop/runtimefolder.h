// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Chirpwise {

// A folder for the program's sockets and locks that no other user can reach
// or put there in its place.
struct RuntimeFolder
{
    // Empty when no such folder could be had.
    QString path;
    // Why not, as a sentence for the user.
    QString problem;
};

// The folder $XDG_RUNTIME_DIR names when it is this user's and closed to
// others; else "chirpwise-UID" in the temporary folder, made so when missing.
// A folder of that name that is not this user's alone is refused, never
// repaired: someone else may have put it there.
RuntimeFolder PrivateRuntimeFolder();

// Empty when `path` is a folder (not a link to one) that belongs to this user
// and is closed to everyone else; else what is wrong with it.
QString PrivateFolderProblem(const QString& path);

} // namespace Chirpwise
