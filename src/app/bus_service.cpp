// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/bus_service.h"

#include "app/start_commands.h"
#include "app/text.h"

#include "alarm/arming.h"
#include "alarm/command_line.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QVariantMap>

#include <variant>

namespace vecernice {

namespace {

/// The token that lets the running program's window come forward.
QString ActivationToken(const QVariantMap& platformData) {
    for (const char* key : {"activation-token", "desktop-startup-id"}) {
        const QString token = platformData.value(QLatin1String(key)).toString();
        if (!token.isEmpty())
            return token;
    }
    return {};
}

/// An option's value as sent: bytes stay bytes, any other value is its text.
std::string Value(const QVariant& value) {
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().toStdString();
    return value.toString().toStdString();
}

} // namespace

/// org.freedesktop.Application: a plain start, the menu entry or a file
/// manager brings the main window forward.
class ApplicationAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit ApplicationAdaptor(BusService* service)
        : QDBusAbstractAdaptor(service)
        , service_(*service) {}

public Q_SLOTS:
    void Activate(const QVariantMap& platform_data) {
        service_.commands.Activate(ActivationToken(platform_data));
    }
    // The program opens no files: it comes forward as at a plain start.
    void Open(const QStringList& uris, const QVariantMap& platform_data) {
        Q_UNUSED(uris);
        Activate(platform_data);
    }
    // No actions are offered; the desktop entry names none.
    void ActivateAction(const QString& action_name, const QVariantList& parameter,
                        const QVariantMap& platform_data) {
        Q_UNUSED(parameter);
        Q_UNUSED(platform_data);
        service_.sendErrorReply(QDBusError::InvalidArgs,
                                QStringLiteral("No action %1").arg(action_name));
    }

private:
    BusService& service_;
};

/// cz.vecernice.Vecernice.CommandLine: what `vecernice --in`, `--cancel` and
/// `--status` ask of the running program.
class CommandLineAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "cz.vecernice.Vecernice.CommandLine")

public:
    explicit CommandLineAdaptor(BusService* service)
        : QDBusAbstractAdaptor(service)
        , service_(*service) {}

public Q_SLOTS:
    /// Arms with the command line's arming options (names without dashes,
    /// values as strings or bytes) as "Aktivovat" does. Returns the refusal's
    /// text, empty once armed; malformed options are an InvalidArgs error.
    QString Arm(const QVariantMap& options) {
        ArmingOptions arming;
        for (auto it = options.cbegin(); it != options.cend(); ++it)
            arming.emplace_back(it.key().toStdString(), Value(it.value()));
        const auto fields = ArmingFieldsFor(arming, service_.clock.Now());
        if (const auto* error = std::get_if<UsageError>(&fields)) {
            service_.sendErrorReply(QDBusError::InvalidArgs, ToQString(error->Text));
            return {};
        }
        const auto refusal = service_.commands.ArmFromCommandLine(std::get<ArmingFields>(fields));
        return refusal ? ToQString(refusal->Text) : QString();
    }
    /// Disarms without the question; false when nothing was armed.
    bool Cancel() { return service_.commands.CancelFromCommandLine(); }
    /// The alarm as the alarm-info window words it.
    QString Status() { return ToQString(service_.commands.AlarmStatus()); }

private:
    BusService& service_;
};

BusService::BusService(StartCommands& commands_, const Clock& clock_)
    : commands(commands_)
    , clock(clock_) {
    new ApplicationAdaptor(this);
    new CommandLineAdaptor(this);
}

BusService::Claim BusService::ClaimName() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return Claim::NoBus;
    if (!bus.registerObject(QLatin1String(BusPath), this, QDBusConnection::ExportAdaptors))
        return Claim::NoBus;
    const auto reply = bus.interface()->registerService(
        QLatin1String(BusName), QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid())
        return Claim::NoBus;
    if (reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return Claim::Owned;
    bus.unregisterObject(QLatin1String(BusPath));
    return Claim::Taken;
}

} // namespace vecernice

#include "bus_service.moc"
