// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace Chirpwise {

// Tells the result of the latest request from the results of older ones that
// arrive late: a timer that was switched off, a decode of a picture no longer
// wanted, an answer from another thread to a request since replaced.
//
// Each request takes a token from next(), which makes every token handed out
// before it stale; its result counts only while isCurrent() says so.
class Generation
{
public:
    using Token = quint64;

    // A new request: earlier tokens go stale.
    Token next() { return ++m_current; }
    // The token of the latest request, for a result that is due later on.
    Token current() const { return m_current; }
    bool isCurrent(Token token) const { return token == m_current; }

private:
    Token m_current = 0;
};

} // namespace Chirpwise
