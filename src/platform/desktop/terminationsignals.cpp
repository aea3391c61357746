// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/terminationsignals.h"

#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Chirpwise {

namespace {

// One pair for the process: a signal handler can reach nothing else.
std::array<int, 2> SignalSockets{-1, -1};

// A closed terminal or a logout sends SIGHUP: it ends the program as SIGTERM does.
constexpr std::array<int, 3> HandledSignals{SIGINT, SIGTERM, SIGHUP};

void WriteSignal(int signalNumber)
{
    const auto byte = static_cast<unsigned char>(signalNumber);
    // Nothing can be done about a full socket inside a handler; the first
    // signal already waits to be read.
    [[maybe_unused]] const ssize_t written = ::write(SignalSockets[0], &byte, 1);
}

void SetHandler(int signalNumber, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signalNumber, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalSockets.data()) != 0)
        return;
    ::fcntl(SignalSockets[0], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(SignalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    for (const int signalNumber : HandledSignals)
        SetHandler(signalNumber, WriteSignal);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    for (const int signalNumber : HandledSignals)
        SetHandler(signalNumber, SIG_DFL);
    ::close(SignalSockets[0]);
    ::close(SignalSockets[1]);
    SignalSockets = {-1, -1};
}

void TerminationSignals::readSignal()
{
    unsigned char byte = 0;
    if (::read(SignalSockets[1], &byte, 1) == 1)
        Q_EMIT received(byte);
}

} // namespace Chirpwise
