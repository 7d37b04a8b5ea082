// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>

namespace vecernice {

/// Follows logind's PrepareForSleep signal: each sleep that is about to
/// begin and each waking.
class LogindSleepWatch final : public QObject {
    Q_OBJECT

public:
    LogindSleepWatch(QDBusConnection bus, std::function<void(bool goingToSleep)> changed);
    ~LogindSleepWatch() override;

private Q_SLOTS:
    void PrepareForSleep(bool goingToSleep);

private:
    QDBusConnection bus_;
    std::function<void(bool goingToSleep)> changed_;
};

} // namespace vecernice
