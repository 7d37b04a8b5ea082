// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a saved message alarm into a per-user folder, so that the program
// starts already armed: the same file the program writes when it closes.
//
// arm_registry --folder DIR --in SECONDS [--lead SECONDS] [--sound FILE]
// Prints: alarm_epoch_ms=<int> (the alarm's moment as Unix milliseconds)
#include "alarm/alarm_state.h"
#include "alarm/vocabulary.h"
#include "common/datetime.h"
#include "platform/linux/user_places.h"
#include "storage/saved_alarm.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

int main(int argc, char* argv[]) {
    std::string folder;
    double inSeconds = -1;
    double leadSeconds = 0;
    std::string sound;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--folder"))
            folder = argv[i + 1];
        else if (!std::strcmp(argv[i], "--in"))
            inSeconds = std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--lead"))
            leadSeconds = std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--sound"))
            sound = argv[i + 1];
    }
    if (folder.empty() || inSeconds <= 0) {
        std::fprintf(stderr, "usage: arm_registry --folder DIR --in SECONDS [--lead SECONDS] "
                             "[--sound FILE]\n");
        return 2;
    }
    using namespace std::chrono;
    const long long nowMs =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const long long alarmMs = nowMs + static_cast<long long>(inSeconds * 1000);
    const auto local = [](long long ms) {
        return vecernice::FromUnixLocal(ms / 1000, static_cast<int>(ms % 1000));
    };

    vecernice::AlarmState state;
    state.AlarmActive = true;
    state.AtTimeMode = true;
    state.EventKind = vecernice::aeMessage;
    state.MessageText = "Benchmark";
    state.AlarmSound = sound;
    state.ArmedAt = local(nowMs);
    state.AlarmTime = local(alarmMs);
    state.LeadTime = leadSeconds / vecernice::SecsPerDay;
    state.WarningPending = leadSeconds > 0;

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (const auto failure = vecernice::SaveAlarm(state, folder, vecernice::UserName())) {
        std::fprintf(stderr, "arm_registry: %s\n", failure->c_str());
        return 1;
    }
    if (!std::filesystem::exists(std::filesystem::path(folder) / vecernice::RegistryFileName)) {
        std::fprintf(stderr, "arm_registry: nothing written to %s\n", folder.c_str());
        return 1;
    }
    std::printf("alarm_epoch_ms=%lld\n", alarmMs);
    return 0;
}
