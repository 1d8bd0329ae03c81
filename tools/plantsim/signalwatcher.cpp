// SPDX-License-Identifier: MIT
#include "signalwatcher.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Kept at namespace scope because the handler receives nothing but the signal number; both ends
// stay -1 until the constructor's socketpair succeeds.
int g_sockets[2] = {-1, -1};   // [0] written by the handler, [1] read by the notifier

void OnSignal(int signalNumber)
{
    // One byte carries the number, which is enough for SIGINT and SIGTERM. The write result is
    // ignored: the writing end is non-blocking, so a full buffer drops the byte instead of
    // stalling the handler.
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(g_sockets[0], &byte, 1);
}

void SetHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}
}

SignalWatcher::SignalWatcher(QObject *parent)
    : QObject(parent)
{
    // If the pair cannot be made, no notifier and no handler are installed, so the signals keep
    // their default action and the destructor does nothing.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_sockets) != 0)
        return;
    ::fcntl(g_sockets[0], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_sockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalWatcher::ReadSignal);
    SetHandler(OnSignal);
}

SignalWatcher::~SignalWatcher()
{
    if (!m_notifier)
        return;
    // The default handling returns before the sockets close, so a late signal cannot write to a
    // closed descriptor.
    SetHandler(SIG_DFL);
    ::close(g_sockets[0]);
    ::close(g_sockets[1]);
    g_sockets[0] = g_sockets[1] = -1;
}

void SignalWatcher::ReadSignal()
{
    unsigned char byte = 0;
    if (::read(g_sockets[1], &byte, 1) == 1)
        emit Received(byte);
}
