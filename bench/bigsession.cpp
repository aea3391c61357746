// SPDX-License-Identifier: GPL-3.0-or-later
#include "bigsession.h"

#include "core/session/sessionfile.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>

namespace Chirpwise {

namespace {

// Subject i plays sound i % 48, and an even subject i shows picture i / 2 % 48, so even the
// largest session names only 96 distinct files.
constexpr int SoundFiles = 48;
constexpr int PictureFiles = 48;

// Half a second of an 8-bit mono 22050 Hz tone, the format the program records.
QByteArray toneWave(int pitch)
{
    constexpr quint32 Rate = 22050;
    // Rate / 2 gives 11025 one-byte samples, which is half a second at 22050 Hz.
    QByteArray samples(Rate / 2, Qt::Uninitialized);
    // A sawtooth centred on 128, the midpoint of unsigned 8-bit audio, running from 96 to 159. It
    // repeats every 6400 / pitch samples, so pitch 100 repeats every 64 samples, about 345 Hz.
    for (qsizetype i = 0; i < samples.size(); ++i)
        samples[i] = char(128 + ((i * pitch / 100) % 64) - 32);
    QByteArray wave;
    // WAVE header fields are little-endian whatever the host's byte order.
    const auto add32 = [&wave](quint32 value) {
        const quint32 little = qToLittleEndian(value);
        wave.append(reinterpret_cast<const char*>(&little), 4);
    };
    const auto add16 = [&wave](quint16 value) {
        const quint16 little = qToLittleEndian(value);
        wave.append(reinterpret_cast<const char*>(&little), 2);
    };
    wave.append("RIFF");
    // The RIFF size counts everything after this field: the 36 bytes of "WAVE", the format chunk
    // and the data header, plus the samples.
    add32(quint32(36 + samples.size()));
    wave.append("WAVEfmt ");
    // A 16-byte format chunk: format 1 (PCM), one channel, the sample rate, a byte rate equal to
    // it because each sample is one byte, block alignment 1, and 8 bits per sample.
    add32(16);
    add16(1);
    add16(1);
    add32(Rate);
    add32(Rate);
    add16(1);
    add16(8);
    wave.append("data");
    add32(quint32(samples.size()));
    wave.append(samples);
    return wave;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

QString writeBigSession(const QString& folder, int subjects)
{
    const QDir dir(folder);
    QStringList sounds;
    for (int i = 0; i < SoundFiles; ++i) {
        sounds << dir.filePath(QStringLiteral("phrase%1.wav").arg(i));
        // Each sound gets its own pitch: 100, 107, 114 and so on.
        if (!writeFile(sounds.last(), toneWave(100 + i * 7)))
            return {};
    }
    QStringList pictures;
    for (int i = 0; i < PictureFiles; ++i) {
        pictures << dir.filePath(QStringLiteral("picture%1.bmp").arg(i));
        QImage picture(64, 48, QImage::Format_RGB32);
        // Each picture is one flat colour, with hues spaced about 7.5 degrees apart around the
        // wheel.
        picture.fill(QColor::fromHsv(i * 360 / PictureFiles, 200, 220));
        if (!picture.save(pictures.last()))
            return {};
    }

    TrainingSession session;
    session.name = QStringLiteral("Every word we know");
    session.schedule.playFor = QStringLiteral("30");
    session.schedule.start = QStringLiteral("07:30 AM");
    session.schedule.end = QStringLiteral("08:00 AM");
    session.subjectPause = QStringLiteral("15");
    session.breakTime = QStringLiteral("20");
    session.subjects.reserve(subjects);
    for (int i = 0; i < subjects; ++i) {
        Subject subject;
        subject.name = QStringLiteral("Phrase number %1").arg(i + 1);
        subject.soundFile = sounds.at(i % SoundFiles);
        // Only even subjects get a picture, so subject 0 has one and subject 1 has none.
        if (i % 2 == 0)
            subject.pictureFile = pictures.at(i / 2 % PictureFiles);
        // Repetitions run from 1 to 20 and pauses from 0 to 6. The length is 1.5 per repetition
        // plus the pause, so index 3 gets 4 repetitions, a 3 s pause and length "9".
        subject.repetitions = qint16(1 + i % 20);
        subject.pauseSeconds = qint16(i % 7);
        subject.length = QString::number(1.5 * subject.repetitions + subject.pauseSeconds);
        // Every fifth subject, starting with the first, is disabled.
        subject.enabled = i % 5 != 0;
        session.subjects << subject;
    }
    QString path = dir.filePath(QStringLiteral("everything.chw"));
    // A failed write returns an empty path, and the sounds and pictures already written stay in
    // the folder.
    if (WriteSessionFile(path, session).failed())
        return {};
    return path;
}

} // namespace Chirpwise
