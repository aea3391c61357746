// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <utility>

namespace Chirpwise {

// A setting held as the value the program works with, together with the texts
// the store held for it, until the program sets it. Saving an unset one writes
// those texts back as they were, so that a text the program reads as something
// else (a truth value stored as "yes") is not rewritten behind the user's back.
template <typename T> class StoredSetting
{
public:
    StoredSetting() = default;
    // A value of the program's own, with nothing stored behind it.
    StoredSetting(T value) : m_value(std::move(value)) {}
    StoredSetting(T value, QStringList storedTexts)
        : m_value(std::move(value)), m_storedTexts(std::move(storedTexts))
    {
    }

    StoredSetting& operator=(T value)
    {
        m_value = std::move(value);
        m_storedTexts.clear();
        return *this;
    }

    const T& value() const { return m_value; }
    operator const T&() const { return m_value; }

    // What the store held for the setting while the program has not set it;
    // empty once it has.
    const QStringList& storedTexts() const { return m_storedTexts; }

private:
    T m_value{};
    QStringList m_storedTexts;
};

} // namespace Chirpwise
