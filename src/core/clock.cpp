/*
 * Waits out a number of seconds on the clock's monotonic time.
 */
#include "core/clock.h"

#include <cmath>

namespace Chirpwise {

void WaitSeconds(Clock& clock, double seconds)
{
    // Seconds are rounded to whole milliseconds, so 1.5 gives a deadline 1500 ms from now.
    const qint64 deadline = clock.monotonicMs() + std::llround(seconds * 1000.0);
    do {
        clock.waitForEvents(deadline);
    } while (clock.monotonicMs() < deadline);
}

} // namespace Chirpwise
