// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/streamingsoundoutput.h"

#include <QMetaObject>

namespace Chirpwise {

// Posts the deletion to the object's own thread, so the feeder is destroyed by the sound thread's
// event loop and not on the owner's thread.
void StreamingSoundOutput::DeleteLater::operator()(QObject* object) const
{
    object->deleteLater();
}

StreamingSoundOutput::StreamingSoundOutput(QObject* parent)
    : SoundOutput(parent), m_feeder(new SoundFeeder)
{
    // Moved before any call is queued to it, so every queued lambda below runs on the sound
    // thread. The feeder emits there while this object lives elsewhere, so its reports arrive
    // queued, on this object's thread.
    m_feeder->moveToThread(SoundFeeder::soundThread());
    SoundFeeder* feeder = m_feeder.get();
    connect(feeder, &SoundFeeder::repetitionStarted, this,
            &StreamingSoundOutput::onRepetitionStarted);
    connect(feeder, &SoundFeeder::repetitionEnded, this, &StreamingSoundOutput::onRepetitionEnded);
    connect(feeder, &SoundFeeder::finished, this, &StreamingSoundOutput::onFinished);
    connect(feeder, &SoundFeeder::outputLost, this, &StreamingSoundOutput::onOutputLost);
    connect(feeder, &SoundFeeder::outputRestored, this, &StreamingSoundOutput::onOutputRestored);
    connect(feeder, &SoundFeeder::failed, this, &StreamingSoundOutput::onFailed);
}

StreamingSoundOutput::~StreamingSoundOutput() = default;

Outcome<QString> StreamingSoundOutput::load(const QString& fileName)
{
    // Clears the previous load first, so a failed load leaves the output Closed and the feeder
    // without its old sound; only the header is read here.
    forget();
    const WaveHeader header = ReadWaveHeader(fileName);
    // Every verdict but Playable returns its message and leaves the state Closed, as forget set
    // it.
    switch (header.verdict) {
    case WaveHeader::Verdict::Playable:
        break;
    case WaveHeader::Verdict::Unreadable:
        return unreadableText(fileName);
    case WaveHeader::Verdict::TooLong:
        return tr("The sound file %1 is longer than ten minutes, too long to play.").arg(fileName);
    case WaveHeader::Verdict::CutShort:
        return cutShortText(fileName);
    }
    m_fileName = fileName;
    m_header = header;
    // A new load number, even for the same file, tells the feeder that this is a different load.
    ++m_load;
    m_state = State::Ready;
    return {};
}

void StreamingSoundOutput::play(int repetitions, qint64 pauseMs)
{
    // Ignored unless Ready, so a play while another plays does nothing. A negative pause becomes
    // 0, so -50 ms gives back-to-back repetitions.
    if (m_state != State::Ready)
        return;
    // A new generation makes isCurrent drop any report still queued from an earlier play.
    m_generation.next();
    m_state = State::Playing;
    const SoundSchedule schedule{m_fileName,
                                 m_load,
                                 m_header.frames,
                                 repetitions,
                                 qMax<qint64>(0, pauseMs),
                                 m_generation.current()};
    SoundFeeder* feeder = m_feeder.get();
    // The schedule is captured by copy, and the call is queued to the sound thread because the
    // feeder lives there.
    QMetaObject::invokeMethod(feeder, [feeder, schedule] { feeder->play(schedule); });
}

void StreamingSoundOutput::stop()
{
    // Advanced even when nothing plays, so reports already on their way are ignored; a Closed
    // output stays Closed.
    m_generation.next();
    if (m_state == State::Playing || m_state == State::WaitingForOutput)
        m_state = State::Ready;
    SoundFeeder* feeder = m_feeder.get();
    QMetaObject::invokeMethod(feeder, [feeder] { feeder->stop(); });
}

void StreamingSoundOutput::close()
{
    forget();
}

void StreamingSoundOutput::forget()
{
    m_generation.next();
    m_fileName.clear();
    m_header = WaveHeader();
    // Play is refused from here until the next successful load.
    m_state = State::Closed;
    SoundFeeder* feeder = m_feeder.get();
    QMetaObject::invokeMethod(feeder, [feeder] { feeder->forget(); });
}

void StreamingSoundOutput::onRepetitionStarted(quint64 generation, int repetition)
{
    if (isCurrent(generation))
        Q_EMIT repetitionStarted(repetition);
}

void StreamingSoundOutput::onRepetitionEnded(quint64 generation, int repetition)
{
    if (isCurrent(generation))
        Q_EMIT repetitionEnded(repetition);
}

void StreamingSoundOutput::onFinished(quint64 generation)
{
    if (!isCurrent(generation))
        return;
    m_state = State::Ready;
    Q_EMIT finished();
}

void StreamingSoundOutput::onOutputLost(quint64 generation)
{
    if (!isCurrent(generation))
        return;
    m_state = State::WaitingForOutput;
    Q_EMIT outputLost();
}

void StreamingSoundOutput::onOutputRestored(quint64 generation)
{
    if (!isCurrent(generation))
        return;
    m_state = State::Playing;
    Q_EMIT outputRestored();
}

void StreamingSoundOutput::onFailed(quint64 generation, SoundFeeder::Failure failure)
{
    if (!isCurrent(generation))
        return;
    // The feeder let the sound go: the next play decodes the file again.
    m_state = State::Ready;
    // Any failure other than CutShort is reported as an unreadable file.
    Q_EMIT failed(failure == SoundFeeder::Failure::CutShort ? cutShortText(m_fileName)
                                                            : unreadableText(m_fileName));
}

// Shared by load and onFailed, so both give the same wording.
QString StreamingSoundOutput::unreadableText(const QString& fileName)
{
    return tr("The sound file %1 could not be read.").arg(fileName);
}

QString StreamingSoundOutput::cutShortText(const QString& fileName)
{
    return tr("The sound file %1 holds far less sound than it says it does.").arg(fileName);
}

} // namespace Chirpwise
