#pragma once

#include <QString>

namespace Chirpwise {

// One subject of a session, as a session file holds it.
struct Subject
{
    QString subjectName;
    QString audioFile;
    QString imageFile;
    qint16 repetitions = 0;
    qint16 pause = 0;
    // Seconds the subject takes to play.
    float length = 0;
    bool enable = true;
};

} // namespace Chirpwise
