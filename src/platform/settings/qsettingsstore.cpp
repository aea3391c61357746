// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings/qsettingsstore.h"

namespace Chirpwise {

// Native format in the user scope, so values go wherever the platform keeps per-user settings,
// under organisation and application both "Chirpwise".
QSettingsStore::QSettingsStore()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Chirpwise"),
                 QStringLiteral("Chirpwise"))
{
}

QSettingsStore::QSettingsStore(const QString& iniFileName)
    : m_settings(iniFileName, QSettings::IniFormat)
{
}

QString QSettingsStore::groupKey(const QString& key)
{
    // Both value and setValue pass through here, so the key "x" is read and written as
    // "General/x".
    return QStringLiteral("General/") + key;
}

QString QSettingsStore::value(const QString& key, const QString& defaultValue) const
{
    return m_settings.value(groupKey(key), defaultValue).toString();
}

void QSettingsStore::setValue(const QString& key, const QString& value)
{
    m_settings.setValue(groupKey(key), value);
}

} // namespace Chirpwise
