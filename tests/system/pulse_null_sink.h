#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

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

/// Records the null sink's monitor as raw 16-bit mono samples while it lives.
class MonitorRecording final {
public:
    explicit MonitorRecording(const PulseNullSink& sink);
    ~MonitorRecording();
    MonitorRecording(const MonitorRecording&) = delete;
    MonitorRecording& operator=(const MonitorRecording&) = delete;

    /// True once the recorder is connected and delivering samples.
    [[nodiscard]] bool Started() const { return started_; }
    /// Stops recording and returns the largest absolute sample value heard.
    [[nodiscard]] int StopAndPeak();

private:
    QProcess recorder_;
    QByteArray samples_;
    bool started_ = false;
};
