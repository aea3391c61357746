// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Chirpwise {

// A named pipe in a folder of its own, with nothing writing to it. A reader
// that opens it the ordinary way waits in open() for a writer for ever; so
// that a test of such a fault ends, a watcher thread plays the writer after a
// few seconds, and every tenth of a second after that, which ends each wait, and
// remembers that it found a reader waiting.
class NamedPipe
{
public:
    explicit NamedPipe(const QString& name = QStringLiteral("pipe"));
    ~NamedPipe();
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    bool isMade() const { return m_made; }
    QString path() const { return m_path; }
    // A reader was still waiting on the pipe when the watcher looked.
    bool heldAReader() const { return m_heldAReader; }

private:
    void watch();

    QTemporaryDir m_folder;
    QString m_path;
    bool m_made = false;
    std::atomic<bool> m_heldAReader = false;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stop = false;
    std::thread m_watcher;
};

} // namespace Chirpwise
