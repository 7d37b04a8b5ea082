// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the CPU time a running process has used, in nanoseconds: the time of
// all its threads, those that have already ended included. Summing the live
// threads' /proc/PID/task/*/schedstat loses the ended ones, and the user and
// system times of /proc/PID/stat count whole clock ticks.
//
// cpu_time PID
// Prints: cpu_ns=<int>; exits non-zero when the process is gone.
#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cpu_time PID\n");
        return 2;
    }
    clockid_t clock = 0;
    timespec spent{};
    if (clock_getcpuclockid(static_cast<pid_t>(std::atol(argv[1])), &clock) != 0 ||
        clock_gettime(clock, &spent) != 0) {
        std::fprintf(stderr, "cpu_time: no process %s\n", argv[1]);
        return 1;
    }
    std::printf("cpu_ns=%lld\n",
                static_cast<long long>(spent.tv_sec) * 1000000000LL + spent.tv_nsec);
    return 0;
}
