// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gst/gst.h>

#include <memory>

namespace vecernice {

struct SourceGateState;

/// Holds the data of every source element that a player's pipeline makes on
/// this thread while the gate lives, until it is gone. Qt Multimedia 6.4
/// seeks its pipeline at the end of `setSource`, with the pipeline's state
/// locks held; a decoder that found its stream before then links the audio
/// output from its own thread, needs the same locks, and holds the lock the
/// seek waits for: both wait for ever. Held back, nothing is found before
/// `setSource` returns.
class SourceGate {
public:
    SourceGate();
    ~SourceGate();
    SourceGate(const SourceGate&) = delete;
    SourceGate& operator=(const SourceGate&) = delete;

    /// How many sources are waiting for the gate now.
    [[nodiscard]] int Waiting() const;

private:
    std::shared_ptr<SourceGateState> state_;
};

/// For the element-added hook: a source element added on a thread with an
/// open gate is held by it. Other elements are left alone.
void HoldSourceAtGate(GstElement* element);

} // namespace vecernice
