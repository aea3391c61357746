// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Chirpwise {

// The path without its extension; "new" when nothing is left. Only the file's own
// name is searched for the extension, so a "." in a folder name is left alone.
QString RemoveExtension(const QString& path);
// The part of the path after its last "\" or "/"; the path itself when it has none.
QString ExtractFileName(const QString& path);
// Where the previous version of a session file is kept: beside it, ".bak".
QString BackupName(const QString& sessionFile);
// The name with `extension` (".chw") added unless it already ends in it, in any
// case, so that a file saved under a bare name shows in the dialogs that list
// that extension. An empty name stays empty.
QString WithExtension(const QString& name, const QString& extension);
// The text without trailing blanks.
QString WithoutTrailingBlanks(const QString& text);

} // namespace Chirpwise
