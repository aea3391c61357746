// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/runtimeerror.h"
#include "core/outcome.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

namespace Chirpwise {

// What a save passes its bytes through on their way into the new file: given
// the new file, a device (not yet open) that writes into it. Empty for none, the
// usual case; tests put a device here that fails part-way, as a full disk would.
using WriteThrough = std::function<std::unique_ptr<QIODevice>(QIODevice& newFile)>;

// Writes `bytes` as a new file beside `path` and then renames it over the old
// file, so that a failure at any point leaves the old file exactly as it was and
// no new file behind. Fails with what went wrong.
Outcome<RunTimeError> SaveAtomically(const QString& path, QByteArrayView bytes,
                                     const WriteThrough& through = {});

} // namespace Chirpwise
