// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Chirpwise {

// The per-user store of program settings: text values by key, in the program's
// own section.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;

    virtual QString value(const QString& key, const QString& defaultValue) const = 0;
    virtual void setValue(const QString& key, const QString& value) = 0;
};

} // namespace Chirpwise
