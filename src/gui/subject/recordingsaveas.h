// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/datafolders.h"

#include <QObject>
#include <QString>

namespace Chirpwise {

class MediaDevice;
class Prompts;

// Saves a new recording, which waits in a temporary file, under a name the user
// picks: asks for the name (refusing one too long for the field or one of the
// temporary files, and asking before it overwrites a file), then copies the
// recording there. A failed save is reported and the name asked again.
class RecordingSaveAs : public QObject
{
    Q_OBJECT

public:
    RecordingSaveAs(MediaDevice& device, Prompts& prompts, const DataFolders& folders,
                    QObject* parent = nullptr);

    // Runs the flow on the recording the device holds, just stopped. Returns the
    // name the recording was saved under, or nothing when the user cancelled.
    // Either way the device may still hold the recording, or may be closed.
    QString save();

private:
    QString askName(const QString& initialName);
    void warn(const QString& text);

    MediaDevice& m_device;
    Prompts& m_prompts;
    DataFolders m_folders;
};

} // namespace Chirpwise
