// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>

namespace vecernice {

/// Follows logind's PrepareForSleep signal and reports each waking.
class LogindSleepWatch final : public QObject {
    Q_OBJECT

public:
    LogindSleepWatch(QDBusConnection bus, std::function<void()> woke);
    ~LogindSleepWatch() override;

private Q_SLOTS:
    void PrepareForSleep(bool goingToSleep);

private:
    QDBusConnection bus_;
    std::function<void()> woke_;
};

} // namespace vecernice
