// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/filenames.h"

namespace Chirpwise {

namespace {

qsizetype LastSeparator(const QString& path)
{
    // lastIndexOf() gives -1 when a separator is absent, so the result is -1 only when the path
    // has neither.
    return qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

} // namespace

QString WithoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

QString RemoveExtension(const QString& path)
{
    const QString trimmed = WithoutTrailingBlanks(path);
    const qsizetype dot = trimmed.lastIndexOf(QLatin1Char('.'));
    // The dot must lie after the last separator: in "C:\a.b\c" the dot is at 4 and the separator
    // at 6, so nothing is removed.
    const QString result = dot > LastSeparator(trimmed) ? trimmed.left(dot) : trimmed;
    return result.isEmpty() ? QStringLiteral("new") : result;
}

QString ExtractFileName(const QString& path)
{
    const QString trimmed = WithoutTrailingBlanks(path);
    const qsizetype separator = LastSeparator(trimmed);
    // Without a separator the untrimmed path is returned, trailing blanks included.
    return separator < 0 ? path : trimmed.mid(separator + 1);
}

QString WithExtension(const QString& name, const QString& extension)
{
    // The case-insensitive test keeps "A.CHW" from becoming "A.CHW.chw".
    if (name.isEmpty() || name.endsWith(extension, Qt::CaseInsensitive))
        return name;
    return name + extension;
}

QString BackupName(const QString& sessionFile)
{
    return RemoveExtension(sessionFile) + QStringLiteral(".bak");
}

} // namespace Chirpwise
