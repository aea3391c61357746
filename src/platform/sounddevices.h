#pragma once

// The number of sound outputs the sound server offers; 0 when no server runs or
// it has no output.
int SoundOutputDeviceCount();
