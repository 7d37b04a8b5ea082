// SPDX-License-Identifier: GPL-3.0-or-later
// The second start talks to the first through GIO's D-Bus client: loading Qt's
// GUI and connecting to the display would cost it more than everything else.
#include "app/handover.h"

#include "app/bus_names.h"

#include "alarm/alarm_cancel.h"
#include "alarm/vocabulary.h"

#include <gio/gio.h>

#include <sys/stat.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace vecernice {

namespace {

/// Long enough for a program that is busy starting; it answers from its event loop.
constexpr int ReplyTimeoutMs = 25000;

// One deleter for the three GLib types; the overload is picked by pointer type. unique_ptr skips
// it for null, so a failed call's missing value needs no check.
struct Unref {
    void operator()(GDBusConnection* connection) const { g_object_unref(connection); }
    void operator()(GVariant* value) const { g_variant_unref(value); }
    void operator()(GError* error) const { g_error_free(error); }
};
template <typename T>
using Owned = std::unique_ptr<T, Unref>;

/// The session bus's address as the D-Bus library finds it, without ever
/// starting a bus of its own.
std::string SessionBusAddress() {
    // An address in the environment wins over the socket below; an empty variable counts as unset.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return {};
    // With XDG_RUNTIME_DIR at /run/user/1000 this looks for /run/user/1000/bus and returns
    // unix:path=/run/user/1000/bus. The path must exist and be a socket; otherwise the empty
    // result tells HandOver() that there is no bus.
    const std::string socket = std::string(runtime) + "/bus";
    struct stat info {};
    if (::stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return {};
    return "unix:path=" + socket;
}

// NoProgram lets this start become the program itself, while Failed ends it with status 1, so the
// two must stay apart.
enum class Outcome { Replied, NoProgram, Failed };

// The value is set only with Replied; a default reply counts as failed.
struct Reply {
    Outcome outcome = Outcome::Failed;
    Owned<GVariant> value;
};

// Sends one blocking call to the program and sorts the result. The call takes over a floating
// `parameters`, so callers do not release it. A reply of another type than `replyType` arrives as
// an error; a null type accepts any reply.
Reply Call(GDBusConnection* bus, const char* interface, const char* method, GVariant* parameters,
           const GVariantType* replyType) {
    GError* raw = nullptr;
    // Without the no-auto-start flag the bus could launch the program to answer, instead of
    // reporting that none runs.
    Owned<GVariant> value(g_dbus_connection_call_sync(
        bus, BusName, BusPath, interface, method, parameters, replyType,
        G_DBUS_CALL_FLAGS_NO_AUTO_START, ReplyTimeoutMs, nullptr, &raw));
    const Owned<GError> error(raw);
    if (value)
        return {Outcome::Replied, std::move(value)};
    // Both errors mean that nobody holds the name. Anything else, a timeout included, may come
    // from a program that does run, so it is reported and not taken for absence.
    if (g_error_matches(error.get(), G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
        g_error_matches(error.get(), G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER))
        return {Outcome::NoProgram, nullptr};
    std::cerr << "vecernice: spuštěný program neodpověděl: " << error->message << '\n';
    return {Outcome::Failed, nullptr};
}

/// The starting program's tokens, so that the running one may come forward.
GVariant* PlatformData() {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE_VARDICT);
    for (const auto& [key, variable] : {std::pair{"activation-token", "XDG_ACTIVATION_TOKEN"},
                                        std::pair{"desktop-startup-id", "DESKTOP_STARTUP_ID"}}) {
        // A GVariant string must be valid UTF-8, which an environment variable need not be; an
        // unusable token is left out. With neither token the dictionary is empty but still a valid
        // argument.
        const char* token = std::getenv(variable);
        if (token && *token && g_utf8_validate(token, -1, nullptr))
            g_variant_builder_add(&builder, "{sv}", key, g_variant_new_string(token));
    }
    return g_variant_builder_end(&builder);
}

/// The options as bytes, so that any message or path arrives as typed.
GVariant* ArmingDictionary(const ArmingOptions& options) {
    // Each value is copied into a byte array with elements of size 1, so a D-Bus string's UTF-8
    // rule does not apply to it. In UTF-8 the message "Čaj" travels as 4 bytes.
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE_VARDICT);
    for (const auto& [name, value] : options)
        g_variant_builder_add(
            &builder, "{sv}", name.c_str(),
            g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, value.data(), value.size(), 1));
    return g_variant_builder_end(&builder);
}

int Status(Reply reply) {
    return reply.outcome == Outcome::Replied ? 0 : 1;
}

} // namespace

// No value means that the caller goes on as the session's program; a value is the exit status of a
// start that is finished. Every path must keep that distinction, or a start would either vanish or
// run beside the first.
std::optional<int> HandOver(const CommandLine& line) {
    const std::string address = SessionBusAddress();
    if (address.empty())
        return std::nullopt;
    GError* raw = nullptr;
    // The message-bus flag makes GIO register with the bus daemon; without it the connection has
    // no name of its own and calls to a bus name are not routed.
    const Owned<GDBusConnection> bus(g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &raw));
    // Taken over only to be freed: a bus that cannot be reached is treated like no bus, without a
    // message.
    const Owned<GError> error(raw);
    if (!bus)
        return std::nullopt;

    Reply reply;
    switch (line.Action) {
    case CommandAction::Start:
        reply = Call(bus.get(), "org.freedesktop.Application", "Activate",
                     g_variant_new("(@a{sv})", PlatformData()), nullptr);
        break;
    case CommandAction::Login: {
        // Started at login while a program already runs: it has the alarm.
        const Owned<GVariant> owner(g_dbus_connection_call_sync(
            bus.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "NameHasOwner", g_variant_new("(s)", BusName), G_VARIANT_TYPE("(b)"),
            G_DBUS_CALL_FLAGS_NONE, ReplyTimeoutMs, nullptr, nullptr));
        // The bus daemon answers this question, so a busy program is not waited for. If the call
        // fails, this stays FALSE and the start goes on. GLib writes a gboolean, which is an int,
        // so a C++ bool must not be used here.
        gboolean running = FALSE;
        if (owner)
            g_variant_get(owner.get(), "(b)", &running);
        if (!running)
            return std::nullopt;
        return 0;
    }
    case CommandAction::Arm:
        reply =
            Call(bus.get(), CommandLineInterface, "Arm",
                 g_variant_new("(@a{sv})", ArmingDictionary(line.Arming)), G_VARIANT_TYPE("(s)"));
        if (reply.outcome == Outcome::Replied) {
            // The & in the format borrows the text from reply.value, so it is valid only while the
            // reply lives. An empty text means the alarm was accepted; any other is the refusal,
            // printed with status 1.
            const gchar* refusal = nullptr;
            g_variant_get(reply.value.get(), "(&s)", &refusal);
            if (*refusal) {
                std::cerr << refusal << '\n';
                return 1;
            }
        }
        break;
    case CommandAction::Cancel:
        reply = Call(bus.get(), CommandLineInterface, "Cancel", nullptr, G_VARIANT_TYPE("(b)"));
        // Having nothing to cancel is an answer too: both texts end with status 0, and only a
        // missing reply gives 1.
        if (reply.outcome == Outcome::Replied) {
            gboolean cancelled = FALSE;
            g_variant_get(reply.value.get(), "(b)", &cancelled);
            std::cout << (cancelled ? CancelDoneText : AlarmNotSetText) << '\n';
        }
        break;
    case CommandAction::Status:
        reply = Call(bus.get(), CommandLineInterface, "Status", nullptr, G_VARIANT_TYPE("(s)"));
        if (reply.outcome == Outcome::Replied) {
            const gchar* text = nullptr;
            g_variant_get(reply.value.get(), "(&s)", &text);
            std::cout << text << '\n';
        }
        break;
    // Nothing is sent to the program for these two.
    case CommandAction::Help:
    case CommandAction::Version:
        return 0;
    }
    // Checked once for all the calls above: the name may have no holder, and then this start has
    // to do the work itself.
    if (reply.outcome == Outcome::NoProgram)
        return std::nullopt;
    return Status(std::move(reply));
}

} // namespace vecernice
