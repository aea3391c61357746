/*
 * Maps each command word to the matching protected virtual action, comparing case-sensitively;
 * "Prev" calls rewind, and any other word does nothing.
 */
#include "core/mediadevice.h"

namespace Chirpwise {

void MediaDevice::setCommand(const QString& command)
{
    if (command == QLatin1String("Open"))
        open();
    else if (command == QLatin1String("Play"))
        play();
    else if (command == QLatin1String("Stop"))
        stop();
    else if (command == QLatin1String("Close"))
        close();
    else if (command == QLatin1String("Record"))
        record();
    else if (command == QLatin1String("Save"))
        save();
    else if (command == QLatin1String("Prev"))
        rewind();
}

} // namespace Chirpwise
