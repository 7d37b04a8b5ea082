// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/bus_service.h"

#include "alarm/arming.h"
#include "alarm/command_line.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusPendingReply>
#include <QVariantMap>

#include <variant>

namespace vecernice {

namespace {

// org.freedesktop.DBus.RequestName: the flag and the answers, as the bus
// daemon defines them.
constexpr uint NameFlagDoNotQueue = 0x4;
constexpr uint NameReplyPrimaryOwner = 1;
constexpr uint NameReplyAlreadyOwner = 4;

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
        service_.Commands().Activate(ActivationToken(platform_data));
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
            service_.sendErrorReply(QDBusError::InvalidArgs, QString::fromUtf8(error->Text));
            return {};
        }
        const auto refusal = service_.Commands().ArmFromCommandLine(std::get<ArmingFields>(fields));
        return refusal ? QString::fromUtf8(refusal->Text) : QString();
    }
    /// Disarms without the question; false when nothing was armed.
    bool Cancel() { return service_.Commands().CancelFromCommandLine(); }
    /// The alarm as the alarm-info window words it.
    QString Status() { return QString::fromUtf8(service_.Commands().AlarmStatus()); }

private:
    BusService& service_;
};

BusService::BusService(const Clock& clock_)
    : clock(clock_) {
    new ApplicationAdaptor(this);
    new CommandLineAdaptor(this);
}

void BusService::RequestName() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return;
    // The object first: a call that follows the name at once finds it.
    if (!bus.registerObject(QLatin1String(BusPath), this, QDBusConnection::ExportAdaptors))
        return;
    // What QDBusConnectionInterface::registerService asks, without blocking.
    request_ = bus.interface()->asyncCall(QStringLiteral("RequestName"), QLatin1String(BusName),
                                          NameFlagDoNotQueue);
}

ProgramService::Claim BusService::NameClaim() {
    if (!request_)
        return Claim::NoBus;
    request_->waitForFinished();
    if (!request_->isValid())
        return Claim::NoBus;
    const uint answer = request_->value();
    if (answer == NameReplyPrimaryOwner || answer == NameReplyAlreadyOwner)
        return Claim::Owned;
    QDBusConnection::sessionBus().unregisterObject(QLatin1String(BusPath));
    return Claim::Taken;
}

} // namespace vecernice

#include "bus_service.moc"
