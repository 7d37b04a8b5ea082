// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one alarm tick of the core, which tells what it found as data:
// armed an hour ahead (the state of a program waiting in the tray)
// and with no alarm. Google Benchmark times it; `--ticks N` only runs N armed
// ticks on the real clock, for callgrind to count their instructions.
#include "armed_state.h"

#include "alarm/alarm_tick.h"
#include "common/clock.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using vecernice::AlarmState;
using vecernice::TDateTime;
using vecernice::bench::ArmedAnHourAhead;

/// A clock that stands still: the tick's logic without the C library's
/// time-zone conversion.
class FixedClock final : public vecernice::Clock {
public:
    explicit FixedClock(TDateTime now)
        : now_(now) {}
    [[nodiscard]] TDateTime Now() const override { return now_; }

private:
    TDateTime now_;
};

void RunTicks(benchmark::State& bench, AlarmState state, const vecernice::Clock& clock) {
    for (auto _ : bench) {
        auto result = vecernice::Timer1Timer(state, clock);
        benchmark::DoNotOptimize(result.Countdown.data());
    }
    // A tick that fired or warned would measure something else.
    if (state.AlarmActive != ArmedAnHourAhead(0).AlarmActive || !state.WarningPending)
        bench.SkipWithError("the alarm changed state during the run");
}

void BM_TickArmed_SystemClock(benchmark::State& bench) {
    const vecernice::SystemClock clock;
    RunTicks(bench, ArmedAnHourAhead(clock.Now()), clock);
}
BENCHMARK(BM_TickArmed_SystemClock);

void BM_TickArmed_FixedClock(benchmark::State& bench) {
    const FixedClock clock(vecernice::SystemClock().Now());
    RunTicks(bench, ArmedAnHourAhead(clock.Now()), clock);
}
BENCHMARK(BM_TickArmed_FixedClock);

void BM_TickIdle_SystemClock(benchmark::State& bench) {
    const vecernice::SystemClock clock;
    AlarmState state;
    for (auto _ : bench) {
        auto result = vecernice::Timer1Timer(state, clock);
        benchmark::DoNotOptimize(result.Countdown.data());
    }
}
BENCHMARK(BM_TickIdle_SystemClock);

/// N armed ticks on the real clock and nothing else.
int RunPlainTicks(long count) {
    const vecernice::SystemClock clock;
    AlarmState state = ArmedAnHourAhead(clock.Now());
    std::string countdown;
    for (long i = 0; i < count; ++i)
        countdown = vecernice::Timer1Timer(state, clock).Countdown;
    return state.AlarmActive && !countdown.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && !std::strcmp(argv[1], "--ticks"))
        return RunPlainTicks(std::strtol(argv[2], nullptr, 10));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
