// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

/// A private PulseAudio server with one null sink, run for the test's
/// lifetime; PULSE_SERVER points this process at it. Stopped on destruction.
class PulseNullSink final {
public:
    PulseNullSink();
    ~PulseNullSink();
    PulseNullSink(const PulseNullSink&) = delete;
    PulseNullSink& operator=(const PulseNullSink&) = delete;

    /// True when the server answers; otherwise Why() says what went wrong.
    [[nodiscard]] bool IsRunning() const { return running_; }
    [[nodiscard]] const QString& Why() const { return why_; }
    /// The source that hears everything played into the sink.
    [[nodiscard]] static QString MonitorSource() {
        return QStringLiteral("vecernice_null.monitor");
    }
    /// The server address, for the clients this test starts.
    [[nodiscard]] QString Server() const;

private:
    QTemporaryDir dir_;
    QProcess server_;
    bool running_ = false;
    QString why_;
};

/// What a recording heard, over both channels.
struct Heard {
    int peak = 0;          // the largest absolute sample
    double peakDb = -200;  // the same in dB below full scale
    double rmsDb = -200;   // the level of the sounding stretch, dB below full scale
    int clipped = 0;       // samples at full scale
    double soundingMs = 0; // from the first to the last sample above the noise floor
    // From the recording's Mark to its first sample above the noise floor; it
    // includes the recorder's own lag (some 20 ms). Negative without a mark.
    double sinceMarkMs = -1;
    // The first channel, sample for sample.
    std::vector<std::int16_t> channel;
};

/// Records the null sink's monitor in the sink's own format (16-bit stereo at
/// 44.1 kHz, so that no conversion hides a clipped sample) while it lives.
class MonitorRecording final {
public:
    explicit MonitorRecording(const PulseNullSink& sink);
    ~MonitorRecording();
    MonitorRecording(const MonitorRecording&) = delete;
    MonitorRecording& operator=(const MonitorRecording&) = delete;

    /// True once the recorder is connected and delivering samples.
    [[nodiscard]] bool Started() const { return started_; }
    /// Notes the moment: what is recorded from now on came after it.
    void Mark();
    /// True once the sink has sounded (above its noise) since the recording began.
    [[nodiscard]] bool Sounds();
    /// Stops recording and measures what it heard.
    [[nodiscard]] Heard Stop();

private:
    QTemporaryDir dir_;
    QFile file_;
    QByteArray recorded_; // read before Stop
    qsizetype mark_ = -1; // bytes recorded at the Mark
    QProcess recorder_;
    bool started_ = false;
};
