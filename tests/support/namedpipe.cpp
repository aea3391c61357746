// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/namedpipe.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Chirpwise {

namespace {
// Long enough for any reader that does not wait to have finished with the pipe.
constexpr std::chrono::seconds ReaderPatience(3);
} // namespace

NamedPipe::NamedPipe(const QString& name) : m_path(QDir(m_folder.path()).filePath(name))
{
    m_made = ::mkfifo(QFile::encodeName(m_path).constData(), 0600) == 0;
    if (m_made)
        m_watcher = std::thread(&NamedPipe::watch, this);
}

NamedPipe::~NamedPipe()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_stopped.notify_all();
    if (m_watcher.joinable())
        m_watcher.join();
}

void NamedPipe::watch()
{
    std::unique_lock lock(m_mutex);
    auto wait = std::chrono::milliseconds(ReaderPatience);
    while (!m_stopped.wait_for(lock, wait, [this] { return m_stop; })) {
        // Opening the writing end without waiting succeeds only while a reader
        // has the pipe open; closing it at once gives that reader the end of file.
        const int writer = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) {
            m_heldAReader = true;
            ::close(writer);
        }
        // Later readers are let go sooner.
        wait = std::chrono::milliseconds(100);
    }
}

} // namespace Chirpwise
