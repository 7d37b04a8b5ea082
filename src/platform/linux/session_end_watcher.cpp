// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/session_end_watcher.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Carries ending signals from the handler to the event loop. The handler writes to one end of a
// socket pair, the notifier wakes on the other, and readSignal emits sessionEnding; the session
// manager's request emits it directly. The pair is global because a signal handler is given no
// object to work on.
constexpr std::array EndingSignals = {SIGTERM, SIGHUP, SIGINT};

// [0] is written by the handler, [1] is read by the event loop.
int signalSockets[2] = {-1, -1};

extern "C" void onEndingSignal(int) {
    // write may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const char byte = 1;
    // The socket does not block: if it is full the byte is dropped, which loses nothing, as the
    // unread bytes already wake the loop.
    [[maybe_unused]] const auto written = ::write(signalSockets[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

namespace vecernice {

SessionEndWatcher::SessionEndWatcher(QObject* parent)
    : SessionEnd(parent) {
    // The sockets come before the handlers, which write to them. If the pair cannot be made,
    // notifier_ stays null and the signals keep their dispositions.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSockets) == 0) {
        notifier_ = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &SessionEndWatcher::readSignal);
        struct sigaction action = {};
        action.sa_handler = onEndingSignal;
        sigemptyset(&action.sa_mask);
        // Interrupted system calls that can be restarted go on instead of failing with EINTR.
        action.sa_flags = SA_RESTART;
        for (const int signal : EndingSignals)
            ::sigaction(signal, &action, nullptr);
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The session manager asks every program to save before the session
        // ends; this program saves and leaves instead of asking the user.
        connect(app, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { Q_EMIT sessionEnding(); });
    }
}

SessionEndWatcher::~SessionEndWatcher() {
    if (!notifier_)
        return;
    // The handlers go before the sockets close, so that a late signal does not write to a closed
    // descriptor.
    for (const int signal : EndingSignals)
        ::signal(signal, SIG_DFL);
    ::close(signalSockets[0]);
    ::close(signalSockets[1]);
    signalSockets[0] = signalSockets[1] = -1;
}

void SessionEndWatcher::readSignal() {
    char buffer[16];
    bool received = false;
    // Empties the socket until read would block, so three signals waiting together give one
    // sessionEnding.
    while (::read(signalSockets[1], buffer, sizeof buffer) > 0)
        received = true;
    if (received)
        Q_EMIT sessionEnding();
}

} // namespace vecernice
