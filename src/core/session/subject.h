// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Chirpwise {

// One subject of a training session: a recorded phrase with an optional
// picture, played a number of times in a row with a pause after each time.
struct Subject
{
    QString name;
    // A WAVE file; a name with no folder is looked up in the data folders.
    QString soundFile;
    // Empty for none; names as for the sound.
    QString pictureFile;
    qint16 repetitions = 0;
    // Silence after each repetition.
    qint16 pauseSeconds = 0;
    // The seconds the subject takes to play, in the form the list shows and the
    // file holds it: the shortest form after reading ("12.5", ".5", "0"), two
    // decimals after an edit ("19.50"), empty when the editor could not work it
    // out. The form is kept because it is what the list sorts by.
    QString length = QStringLiteral("0");
    bool enabled = true;

    // The length as a number; an empty or unreadable length counts as 0.
    double lengthSeconds() const;

    friend bool operator==(const Subject&, const Subject&) = default;
};

} // namespace Chirpwise
