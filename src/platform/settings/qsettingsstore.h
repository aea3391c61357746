// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/settingsstore.h"

#include <QSettings>

namespace Chirpwise {

// Settings kept by QSettings under organisation and application "Chirpwise",
// group "General". A file name instead keeps them in that INI file (tests).
class QSettingsStore : public SettingsStore
{
public:
    QSettingsStore();
    explicit QSettingsStore(const QString& iniFileName);

    QString value(const QString& key, const QString& defaultValue) const override;
    void setValue(const QString& key, const QString& value) override;

private:
    static QString groupKey(const QString& key);

    QSettings m_settings;
};

} // namespace Chirpwise
