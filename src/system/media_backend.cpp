// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/media_backend.h"

#include <gst/gst.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace vecernice {

namespace {

std::once_flag starting;
std::atomic<bool> started = false;

// Joined when the module goes, so that a program ending during the plug-in
// scan never leaves it running while the libraries are torn down.
struct WarmUpThread {
    std::thread thread;
    ~WarmUpThread() {
        if (thread.joinable())
            thread.join();
    }
} warmUp;

} // namespace

void StartMediaBackend() {
    std::call_once(starting, [] {
        gst_init(nullptr, nullptr);
        started = true;
    });
}

bool MediaBackendStarted() {
    return started;
}

void WarmUpMediaBackend() {
    // Asked from the user-interface thread only.
    if (!warmUp.thread.joinable())
        warmUp.thread = std::thread(StartMediaBackend);
}

} // namespace vecernice
