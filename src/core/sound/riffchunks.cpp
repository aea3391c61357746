// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sound/riffchunks.h"

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <optional>

namespace Chirpwise {

namespace {

// A WAVE file has a handful of chunks; more are not looked at.
constexpr int MaxChunks = 256;

struct Chunk
{
    QByteArray id;
    // Where its contents begin, and their size as its header gives it.
    qint64 start = 0;
    quint32 size = 0;

    qint64 end() const { return start + size; }
    qint64 next() const { return end() + (size & 1); }
};

std::optional<Chunk> ChunkAt(QIODevice& file, qint64 at)
{
    if (!file.seek(at))
        return std::nullopt;
    const QByteArray head = file.read(8);
    if (head.size() < 8)
        return std::nullopt;
    return Chunk{head.first(4), at + 8, qFromLittleEndian<quint32>(head.constData() + 4)};
}

// The chunks after the RIFF header, in order; none for a file that is no RIFF
// WAVE file.
QList<Chunk> TopChunks(QIODevice& file)
{
    QList<Chunk> chunks;
    if (!file.seek(0))
        return chunks;
    const QByteArray riff = file.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return chunks;
    qint64 at = 12;
    while (chunks.size() < MaxChunks) {
        const std::optional<Chunk> chunk = ChunkAt(file, at);
        if (!chunk)
            break;
        chunks.append(*chunk);
        at = chunk->next();
    }
    return chunks;
}

} // namespace

bool IsCutShort(QIODevice& file)
{
    for (const Chunk& chunk : TopChunks(file)) {
        if (chunk.id != "data")
            continue;
        if (chunk.size == 0 || chunk.size >= 0xFFFFFFF0U)
            return false;
        return (file.size() - chunk.start) * 10 < qint64(chunk.size) * 9;
    }
    return false;
}

bool HasOversizedTextChunks(QIODevice& file)
{
    for (const Chunk& list : TopChunks(file)) {
        if (list.id != "LIST" && list.id != "INFO")
            continue;
        if (list.end() > file.size())
            return true;
        // A LIST begins with its type ("INFO"); its parts follow.
        qint64 at = list.start + (list.id == "LIST" ? 4 : 0);
        for (int part = 0; part < MaxChunks && at + 8 <= list.end(); ++part) {
            const std::optional<Chunk> chunk = ChunkAt(file, at);
            if (!chunk || chunk->end() > list.end())
                return true;
            at = chunk->next();
        }
    }
    return false;
}

} // namespace Chirpwise
