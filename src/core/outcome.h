// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <utility>

namespace Chirpwise {

// What a call that can fail returns: success, or the reason it did not do what
// it was asked. It has no truth value, so that neither `if (save(...))` nor
// `if (!save(...))` can be read the wrong way round; a call site asks:
//
//     if (const auto saved = device.save(name); saved.failed())
//         ShowRunTimeError(prompts, saved.reason());
template <typename Reason> class [[nodiscard]] Outcome
{
public:
    // Success.
    Outcome() = default;
    // Failure, for `reason`.
    Outcome(Reason reason) : m_reason(std::move(reason)) {}

    bool failed() const { return m_reason.has_value(); }
    // Only for a failed outcome.
    const Reason& reason() const { return *m_reason; }

private:
    std::optional<Reason> m_reason;
};

} // namespace Chirpwise
