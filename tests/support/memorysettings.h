// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/settingsstore.h"

#include <QHash>

namespace Chirpwise {

// Settings held in memory, for tests that need no file.
class MemorySettings : public SettingsStore
{
public:
    QString value(const QString& key, const QString& defaultValue) const override
    {
        return values.value(key, defaultValue);
    }
    void setValue(const QString& key, const QString& value) override { values.insert(key, value); }

    QHash<QString, QString> values;
};

} // namespace Chirpwise
