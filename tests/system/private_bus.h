// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

/// A private D-Bus bus standing in for the system bus, optionally with the
/// stub logind service on it. DBUS_SYSTEM_BUS_ADDRESS points this process at
/// it. Both processes die with the test, even when it crashes.
class PrivateBus final {
public:
    enum class Login {
        Absent,      ///< no login service at all
        Running,     ///< the stub owns org.freedesktop.login1 from the start
        Activatable, ///< the bus starts the stub on the first call to it
    };

    /// `stubOptions`: the stub's command-line options (--refuse Hibernate ...).
    explicit PrivateBus(Login login, const QStringList& stubOptions = {});
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    /// Empty when the bus and the stub are up; otherwise what failed.
    [[nodiscard]] const QString& Error() const { return error_; }
    /// Has the stub emit PrepareForSleep(true) and then (false): a sleep and a waking.
    void SleepAndWake() const;
    /// Adds a line of the test's own to the call record, between the calls.
    void Mark(const QString& line) const;
    /// The lines of the record: "member<TAB>signature<TAB>arguments...".
    [[nodiscard]] QStringList Calls() const;

private:
    QTemporaryDir dir_;
    QProcess bus_;
    QProcess stub_;
    QString error_;
};

/// A private D-Bus bus standing in for the session bus, with the stub of
/// the desktop's power managers on it when `stubOptions` names any
/// (--gnome, --power-management). DBUS_SESSION_BUS_ADDRESS points this
/// process at it. Both processes die with the test, even when it crashes.
class PrivateSessionBus final {
public:
    explicit PrivateSessionBus(const QStringList& stubOptions);
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    /// Empty when the bus and the stub are up; otherwise what failed.
    [[nodiscard]] const QString& Error() const { return error_; }
    /// The lines of the record: "service<TAB>member<TAB>signature<TAB>arguments...".
    [[nodiscard]] QStringList Calls() const;

private:
    QTemporaryDir dir_;
    QProcess bus_;
    QProcess stub_;
    QString error_;
};
