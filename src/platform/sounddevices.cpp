/*
 * Counts the outputs Qt's media devices list, narrowed to int.
 */
#include "platform/sounddevices.h"

#include <QAudioDevice>
#include <QMediaDevices>

int SoundOutputDeviceCount()
{
    return int(QMediaDevices::audioOutputs().size());
}
