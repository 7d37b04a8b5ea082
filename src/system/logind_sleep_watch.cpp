// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/logind_sleep_watch.h"

#include <utility>

namespace vecernice {

namespace {

// Any sender: matching logind's name would mean a blocking lookup of its
// owner, and a false signal costs no more than one extra tick or a delay
// lock let go early.
const QString AnySender;
const QString ManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString ManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString Signal = QStringLiteral("PrepareForSleep");

} // namespace

// QtDBus 6.4 connects a bus signal to a slot by its name only.
LogindSleepWatch::LogindSleepWatch(QDBusConnection bus,
                                   std::function<void(bool goingToSleep)> changed)
    : bus_(std::move(bus))
    , changed_(std::move(changed)) {
    bus_.connect(AnySender, ManagerPath, ManagerInterface, Signal, this,
                 SLOT(PrepareForSleep(bool)));
}

LogindSleepWatch::~LogindSleepWatch() {
    bus_.disconnect(AnySender, ManagerPath, ManagerInterface, Signal, this,
                    SLOT(PrepareForSleep(bool)));
}

void LogindSleepWatch::PrepareForSleep(bool goingToSleep) {
    changed_(goingToSleep);
}

} // namespace vecernice
