// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;
class QLocale;

namespace Chirpwise {

// Installs Qt's own translations and the program's for the languages of
// `locale`, owned by `application`. Call it before any window or text is made:
// a text made earlier stays in English. A language without a translation is
// left in English.
void InstallTranslations(QCoreApplication& application, const QLocale& locale);

} // namespace Chirpwise
