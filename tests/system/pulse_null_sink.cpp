// SPDX-License-Identifier: GPL-3.0-or-later
#include "pulse_null_sink.h"

#include "child_process.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Runs a throwaway PulseAudio server for tests and measures what is played into it. The server's
// constructor blocks until a pactl probe succeeds, then points this process at the server, so it
// has to run before a client here connects. A recording has parec write the sink's monitor into a
// file and reads that file as it grows. Mark and Sounds collect the bytes in one buffer, which
// Stop takes over, completes and turns into figures.
bool ServerAnswers(const QString& server) {
    QProcess info;
    info.start(QStringLiteral("pactl"),
               {QStringLiteral("--server=") + server, QStringLiteral("info")});
    return info.waitForFinished(3000) && info.exitStatus() == QProcess::NormalExit &&
           info.exitCode() == 0;
}

} // namespace

PulseNullSink::PulseNullSink() {
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()) {
        why_ = QStringLiteral("pulseaudio is not installed");
        return;
    }
    // A runtime folder and home of its own: it never touches a real session's
    // server, and root may run it outside system mode this way.
    const auto runtime = dir_.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir_.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
    // Otherwise the server would inherit the address of the real session's bus.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    server_.setProcessEnvironment(env);
    // What the server logs to stderr then also reaches the message built from readAll() below.
    server_.setProcessChannelMode(QProcess::MergedChannels);
    DieWithParent(server_);
    // -n skips the default start-up script, so only the two modules named here are loaded; an idle
    // time of -1 keeps the server up while no client is connected.
    server_.start(QStringLiteral("pulseaudio"),
                  {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                   QStringLiteral("--use-pid-file=no"), QStringLiteral("--exit-idle-time=-1"),
                   QStringLiteral("--load=module-null-sink sink_name=vecernice_null"),
                   QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") +
                       runtime + QStringLiteral("/native")});
    if (!server_.waitForStarted(5000)) {
        why_ = QStringLiteral("pulseaudio did not start: ") + server_.errorString();
        return;
    }
    const QDeadlineTimer deadline(10000);
    // Ends early when the server dies. One probe may take 3 s, so the wait can overrun its 10 s by
    // about that much.
    while (!deadline.hasExpired() && server_.state() == QProcess::Running) {
        if (ServerAnswers(Server())) {
            running_ = true;
            qputenv("PULSE_SERVER", Server().toUtf8());
            return;
        }
        QTest::qWait(100);
    }
    why_ =
        QStringLiteral("pulseaudio did not answer: ") + QString::fromLocal8Bit(server_.readAll());
}

// The members go after this body, so the server is stopped while the folder with its home and
// socket still exists.
PulseNullSink::~PulseNullSink() {
    StopProcess(server_);
}

// Must name the same socket that the constructor passes to the native protocol module.
QString PulseNullSink::Server() const {
    return QStringLiteral("unix:") + dir_.filePath(QStringLiteral("runtime/native"));
}

MonitorRecording::MonitorRecording(const PulseNullSink& sink)
    : file_(dir_.filePath(QStringLiteral("monitor.raw"))) {
    DieWithParent(recorder_);
    // Into a file, not a pipe: a pipe the test does not empty in time would
    // stall the recorder, and the server would drop what it heard meanwhile.
    recorder_.setStandardOutputFile(file_.fileName());
    recorder_.start(QStringLiteral("parec"),
                    {QStringLiteral("--server=") + sink.Server(),
                     QStringLiteral("--device=") + PulseNullSink::MonitorSource(),
                     QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                     QStringLiteral("--channels=2"), QStringLiteral("--rate=44100"),
                     QStringLiteral("--latency-msec=20")});
    if (!recorder_.waitForStarted(5000) || !file_.open(QIODevice::ReadOnly))
        return;
    // The monitor streams silence while nothing plays: the first bytes mean
    // the recorder is connected and will hear what follows.
    const QDeadlineTimer deadline(5000);
    // Asking for the size reads nothing: these first bytes still come with the first readAll(), so
    // offsets count from the very start.
    while (!deadline.hasExpired() && file_.size() == 0)
        QTest::qWait(10);
    started_ = file_.size() > 0;
}

MonitorRecording::~MonitorRecording() {
    StopProcess(recorder_);
}

namespace {

constexpr int Channels = 2;
constexpr int Rate = 44100;
constexpr int FullScale = 32767;
// Above dither and resampling noise, far below any sound the tests play.
constexpr int NoiseFloor = 100;

// An odd last byte, half a sample still being written, is left out: 7 bytes give 3 samples.
std::vector<std::int16_t> Samples(const QByteArray& bytes) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes.size()) / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(std::int16_t));
    return samples;
}

/// True once something sounded and the recording has ended in quiet since.
bool EndsInQuietAfterSound(const QByteArray& bytes) {
    // 17640 interleaved samples, or 8820 for each channel.
    constexpr std::size_t QuietSamples = Rate * Channels / 5; // 200 ms
    const auto samples = Samples(bytes);
    // A shorter recording would put `tail` before the beginning.
    if (samples.size() <= QuietSamples)
        return false;
    const auto loud = [](std::int16_t sample) { return std::abs(int(sample)) > NoiseFloor; };
    const auto tail = samples.end() - std::ptrdiff_t(QuietSamples);
    return std::none_of(tail, samples.end(), loud) && std::any_of(samples.begin(), tail, loud);
}

} // namespace

// Empties the file into the buffer first, so the mark is the byte offset of the next sample to
// arrive.
void MonitorRecording::Mark() {
    recorded_ += file_.readAll();
    mark_ = recorded_.size();
}

// Looks through the whole recording, including what came before a Mark.
bool MonitorRecording::Sounds() {
    recorded_ += file_.readAll();
    const auto samples = Samples(recorded_);
    return std::any_of(samples.begin(), samples.end(),
                       [](std::int16_t sample) { return std::abs(int(sample)) > NoiseFloor; });
}

Heard MonitorRecording::Stop() {
    // The recorder lags the sink: what was played is all in once it has
    // delivered the quiet that follows.
    const QDeadlineTimer deadline(10000);
    // The bytes keep their positions, so mark_ still fits them.
    QByteArray bytes = std::exchange(recorded_, {});
    while (true) {
        bytes += file_.readAll();
        // Pure silence never meets the first condition and waits out the deadline; a 200 ms pause
        // within a sound already meets it.
        if (EndsInQuietAfterSound(bytes) || deadline.hasExpired() ||
            recorder_.state() != QProcess::Running)
            break;
        QTest::qWait(20);
    }
    StopProcess(recorder_);
    // Picks up what the recorder wrote between the last look and its end.
    bytes += file_.readAll();

    const auto samples = Samples(bytes);
    Heard heard;
    for (std::size_t i = 0; i < samples.size(); i += Channels)
        heard.channel.push_back(samples[i]);
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < qsizetype(samples.size()); ++i) {
        const int level = std::abs(int(samples[std::size_t(i)]));
        heard.peak = std::max(heard.peak, level);
        // The lowest sample, -32768, has level 32768, one above FullScale.
        if (level >= FullScale)
            ++heard.clipped;
        if (level > NoiseFloor) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // Nothing rose above the noise floor: the dB figures and times keep their defaults, while peak
    // and channel are filled in.
    if (first < 0)
        return heard;
    double sum = 0;
    for (auto i = first; i <= last; ++i)
        sum += double(samples[std::size_t(i)]) * samples[std::size_t(i)];
    // For amplitudes: 16384 of 32767 gives about -6 dB.
    const auto dB = [](double ratio) { return 20 * std::log10(ratio); };
    heard.peakDb = dB(heard.peak / double(FullScale));
    heard.rmsDb = dB(std::sqrt(sum / double(last - first + 1)) / FullScale);
    // Dividing by Channels turns sample indices into frames: first 10 and last 13 are frames 5 and
    // 6, two frames long.
    heard.soundingMs = double(last / Channels - first / Channels + 1) * 1000 / Rate;
    // mark_ counts bytes, `first` samples: a mark at byte 17640 is frame 4410, and a first loud
    // sample 17640 is frame 8820, so 100 ms. Sound from before the mark makes it negative.
    if (mark_ >= 0)
        heard.sinceMarkMs = double(first / Channels - mark_ / 2 / Channels) * 1000 / Rate;
    return heard;
}
