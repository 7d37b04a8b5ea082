// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/saved_alarm.h"

#include "alarm/vocabulary.h"
#include "storage/key_store_file.h"
#include "storage/read_result.h"

#include <cmath>

namespace vecernice {

namespace {

constexpr const char* KeyBase = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Brezlan\\Vecernice";

std::string StorePath(const std::string& folder) {
    return folder + "/" + RegistryFileName;
}

/// Copies a successful read into its field; false when the read failed.
template <class Field, class T>
bool Take(const ReadResult<T>& read, Field& field) {
    if (!read)
        return false;
    field = *read;
    return true;
}

} // namespace

std::string AlarmKey(const std::string& userName) {
    // With no user name the path names the program's own key, as "a\\" names "a".
    return userName.empty() ? std::string(KeyBase) : std::string(KeyBase) + "\\" + userName;
}

namespace {

bool IsCalendarMoment(TDateTime value) {
    static const TDateTime end = *EncodeDate(9999, 12, 31) + 1;
    return std::isfinite(value) && value < end;
}

} // namespace

CancelItem RestoreAlarm(AlarmState& state, const std::string& folder, const std::string& userName,
                        const Clock& clock) {
    const auto store = LoadKeyStore(StorePath(folder));
    if (!store)
        return CancelItem::Leave;
    const std::string key = AlarmKey(userName);

    const auto saved = store->ReadBool(key, "Alarm");
    if (!saved || !*saved) {
        state.AlarmActive = false;
        return CancelItem::Leave;
    }
    const auto when = store->ReadDateTime(key, "Kdy");
    if (!when) {
        state.AlarmActive = false;
        return CancelItem::Leave;
    }
    if (!(*when > clock.Now())) {
        state.AlarmActive = false;
        return CancelItem::Hide;
    }
    const bool complete = Take(store->ReadString(key, "Zprava"), state.MessageText) &&
                          Take(store->ReadString(key, "Zvuk alarmu"), state.AlarmSound) &&
                          Take(store->ReadString(key, "Zvuk upozorneni"), state.WarningSound) &&
                          Take(store->ReadBool(key, "Vcas"), state.AtTimeMode) &&
                          Take(store->ReadBool(key, "BUpozorneni"), state.WarningPending) &&
                          Take(store->ReadDateTime(key, "Kdy"), state.AlarmTime) &&
                          Take(store->ReadDateTime(key, "Upozorneni"), state.LeadTime) &&
                          Take(store->ReadDateTime(key, "Start"), state.ArmedAt) &&
                          Take(store->ReadInteger(key, "Typ"), state.EventKind);
    // A kind the program cannot carry out, or a moment no calendar reaches (an
    // edited store), is not armed: it would never fire.
    if (!complete || !IsKnownEvent(state.EventKind) || !IsCalendarMoment(state.AlarmTime)) {
        state.AlarmActive = false;
        return CancelItem::Leave;
    }
    state.AlarmActive = true;
    return CancelItem::Show;
}

std::optional<std::string> SaveAlarm(const AlarmState& state, const std::string& folder,
                                     const std::string& userName, FileOps& ops) {
    const std::string path = StorePath(folder);
    auto store = LoadKeyStore(path);
    if (!store)
        return std::nullopt;
    const std::string key = AlarmKey(userName);
    if (state.AlarmActive && state.AtTimeMode) {
        store->WriteBool(key, "Alarm", true);
        store->WriteBool(key, "BUpozorneni", state.WarningPending);
        store->WriteBool(key, "Vcas", state.AtTimeMode);
        store->WriteString(key, "Zprava", state.MessageText);
        store->WriteString(key, "Zvuk upozorneni", state.WarningSound);
        store->WriteString(key, "Zvuk alarmu", state.AlarmSound);
        store->WriteDateTime(key, "Kdy", state.AlarmTime);
        store->WriteDateTime(key, "Start", state.ArmedAt);
        store->WriteDateTime(key, "Upozorneni", state.LeadTime);
        store->WriteInteger(key, "Typ", state.EventKind);
    } else {
        store->WriteBool(key, "Alarm", false);
    }
    if (SaveKeyStore(*store, path, ops) == WriteOutcome::WriteFailed)
        return WriteErrorMessage("Alarm");
    return std::nullopt;
}

bool AlarmIsSaved(const std::string& folder, const std::string& userName) {
    const auto store = LoadKeyStore(StorePath(folder));
    if (!store)
        return false;
    const auto saved = store->ReadBool(AlarmKey(userName), "Alarm");
    return saved && *saved;
}

} // namespace vecernice
