// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lessons/lesson.h"

#include <QFileInfo>

namespace Chirpwise {

QString LessonName(const Lesson& lesson)
{
    // A name of spaces only counts as empty. A real name is returned untrimmed.
    if (!lesson.name.trimmed().isEmpty())
        return lesson.name;
    QString file = lesson.sessionFile;
    // With backslashes as separators on any platform, "Sessions\Dawn.CHW" gives "Dawn" and
    // "a.b.chw" gives "a.b".
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(file);
    if (info.suffix().compare(QLatin1String("chw"), Qt::CaseInsensitive) == 0)
        return info.completeBaseName();
    return info.fileName();
}

} // namespace Chirpwise
