// SPDX-License-Identifier: GPL-3.0-or-later
// The second start talks to the first through the reference D-Bus library:
// loading Qt's GUI and connecting to the display would cost it more than
// everything else. Qt's D-Bus module loads the same library anyway, and a
// private connection of it, closed, leaves no thread and no memory behind in
// the start that goes on to be the program.
#include "platform/linux/bus_hand_over.h"

#include "platform/linux/bus_names.h"

#include "alarm/alarm_cancel.h"
#include "alarm/vocabulary.h"

#include <dbus/dbus.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace vecernice {

namespace {

/// Long enough for a program that is busy starting; it answers from its event loop.
constexpr int ReplyTimeoutMs = 25000;

// The C streams: <iostream> would cost the start that goes on to be the
// program the setting up of the C++ streams.
void PrintLine(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
}

void TellNoAnswer(const char* why) {
    std::fprintf(stderr, "vecernice: spuštěný program neodpověděl: %s\n", why);
}

struct Unref {
    void operator()(DBusConnection* connection) const {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
template <typename T>
using Owned = std::unique_ptr<T, Unref>;

struct Error {
    DBusError value;
    Error() { dbus_error_init(&value); }
    ~Error() { dbus_error_free(&value); }
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
};

/// The session bus's address as the D-Bus library finds it, without ever
/// starting a bus of its own.
std::string SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return {};
    const std::string socket = std::string(runtime) + "/bus";
    struct stat info {};
    if (::stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return {};
    return "unix:path=" + socket;
}

enum class Outcome { Replied, NoProgram, Failed };

struct Reply {
    Outcome outcome = Outcome::Failed;
    Owned<DBusMessage> message;
};

Owned<DBusMessage> MethodCall(const char* interface, const char* method) {
    Owned<DBusMessage> message(dbus_message_new_method_call(BusName, BusPath, interface, method));
    dbus_message_set_auto_start(message.get(), false);
    return message;
}

Reply Call(DBusConnection* bus, Owned<DBusMessage> call) {
    Error error;
    Owned<DBusMessage> reply(
        dbus_connection_send_with_reply_and_block(bus, call.get(), ReplyTimeoutMs, &error.value));
    if (reply)
        return {Outcome::Replied, std::move(reply)};
    if (dbus_error_has_name(&error.value, DBUS_ERROR_SERVICE_UNKNOWN) ||
        dbus_error_has_name(&error.value, DBUS_ERROR_NAME_HAS_NO_OWNER))
        return {Outcome::NoProgram, nullptr};
    TellNoAnswer(error.value.message);
    return {Outcome::Failed, nullptr};
}

/// The reply's one value of the given type, or a failure told as a call's
/// failure is told.
template <typename T>
bool ReplyValue(Reply& reply, int type, T& value) {
    if (reply.outcome != Outcome::Replied)
        return false;
    Error error;
    if (dbus_message_get_args(reply.message.get(), &error.value, type, &value, DBUS_TYPE_INVALID))
        return true;
    TellNoAnswer(error.value.message);
    reply.outcome = Outcome::Failed;
    return false;
}

/// One entry of an a{sv} dictionary, its value of the given signature.
template <typename Append>
void AppendEntry(DBusMessageIter& dictionary, const char* key, const char* signature,
                 Append appendValue) {
    DBusMessageIter entry, variant;
    dbus_message_iter_open_container(&dictionary, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant);
    appendValue(variant);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(&dictionary, &entry);
}

/// The starting program's tokens, so that the running one may come forward.
void AppendPlatformData(DBusMessage* message) {
    DBusMessageIter arguments, dictionary;
    dbus_message_iter_init_append(message, &arguments);
    dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "{sv}", &dictionary);
    for (const auto& [key, variable] : {std::pair{"activation-token", "XDG_ACTIVATION_TOKEN"},
                                        std::pair{"desktop-startup-id", "DESKTOP_STARTUP_ID"}}) {
        const char* token = std::getenv(variable);
        if (token && *token && dbus_validate_utf8(token, nullptr))
            AppendEntry(dictionary, key, "s", [token](DBusMessageIter& variant) {
                dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &token);
            });
    }
    dbus_message_iter_close_container(&arguments, &dictionary);
}

/// The options as bytes, so that any message or path arrives as typed.
void AppendArmingDictionary(DBusMessage* message, const ArmingOptions& options) {
    DBusMessageIter arguments, dictionary;
    dbus_message_iter_init_append(message, &arguments);
    dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "{sv}", &dictionary);
    for (const auto& [name, value] : options)
        AppendEntry(dictionary, name.c_str(), "ay", [&value](DBusMessageIter& variant) {
            DBusMessageIter bytes;
            dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "y", &bytes);
            const auto* data = reinterpret_cast<const unsigned char*>(value.data());
            dbus_message_iter_append_fixed_array(&bytes, DBUS_TYPE_BYTE, &data,
                                                 static_cast<int>(value.size()));
            dbus_message_iter_close_container(&variant, &bytes);
        });
    dbus_message_iter_close_container(&arguments, &dictionary);
}

} // namespace

std::optional<int> BusHandOver::HandOver(const CommandLine& line) {
    const std::string address = SessionBusAddress();
    if (address.empty())
        return std::nullopt;
    Error error;
    const Owned<DBusConnection> bus(dbus_connection_open_private(address.c_str(), &error.value));
    if (!bus)
        return std::nullopt;
    // A bus that goes away ends this call, not the program.
    dbus_connection_set_exit_on_disconnect(bus.get(), false);
    if (!dbus_bus_register(bus.get(), &error.value))
        return std::nullopt;

    Reply reply;
    switch (line.Action) {
    case CommandAction::Start: {
        auto call = MethodCall("org.freedesktop.Application", "Activate");
        AppendPlatformData(call.get());
        reply = Call(bus.get(), std::move(call));
        break;
    }
    case CommandAction::Login:
        // Started at login while a program already runs: it has the alarm.
        if (!dbus_bus_name_has_owner(bus.get(), BusName, nullptr))
            return std::nullopt;
        return 0;
    case CommandAction::Arm: {
        auto call = MethodCall(CommandLineInterface, "Arm");
        AppendArmingDictionary(call.get(), line.Arming);
        reply = Call(bus.get(), std::move(call));
        const char* refusal = nullptr;
        if (ReplyValue(reply, DBUS_TYPE_STRING, refusal) && *refusal) {
            PrintLine(stderr, refusal);
            return 1;
        }
        break;
    }
    case CommandAction::Cancel: {
        reply = Call(bus.get(), MethodCall(CommandLineInterface, "Cancel"));
        dbus_bool_t cancelled = false;
        if (ReplyValue(reply, DBUS_TYPE_BOOLEAN, cancelled))
            PrintLine(stdout, cancelled ? CancelDoneText : AlarmNotSetText);
        break;
    }
    case CommandAction::Status: {
        reply = Call(bus.get(), MethodCall(CommandLineInterface, "Status"));
        const char* text = nullptr;
        if (ReplyValue(reply, DBUS_TYPE_STRING, text))
            PrintLine(stdout, text);
        break;
    }
    case CommandAction::Help:
    case CommandAction::Version:
        return 0;
    }
    if (reply.outcome == Outcome::NoProgram)
        return std::nullopt;
    return reply.outcome == Outcome::Replied ? 0 : 1;
}

} // namespace vecernice
