#include "pulse_null_sink.h"

#include "child_process.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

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
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    server_.setProcessEnvironment(env);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    DieWithParent(server_);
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

PulseNullSink::~PulseNullSink() {
    StopProcess(server_);
}

QString PulseNullSink::Server() const {
    return QStringLiteral("unix:") + dir_.filePath(QStringLiteral("runtime/native"));
}

MonitorRecording::MonitorRecording(const PulseNullSink& sink) {
    DieWithParent(recorder_);
    recorder_.start(QStringLiteral("parec"),
                    {QStringLiteral("--server=") + sink.Server(),
                     QStringLiteral("--device=") + PulseNullSink::MonitorSource(),
                     QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                     QStringLiteral("--channels=1"), QStringLiteral("--rate=22050"),
                     QStringLiteral("--latency-msec=20")});
    if (!recorder_.waitForStarted(5000))
        return;
    // The monitor streams silence while nothing plays: the first bytes mean
    // the recorder is connected and will hear what follows.
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired() && recorder_.bytesAvailable() == 0)
        recorder_.waitForReadyRead(100);
    started_ = recorder_.bytesAvailable() > 0;
    samples_ += recorder_.readAllStandardOutput();
}

MonitorRecording::~MonitorRecording() {
    if (recorder_.state() == QProcess::NotRunning)
        return;
    recorder_.kill();
    recorder_.waitForFinished(5000);
}

int MonitorRecording::StopAndPeak() {
    recorder_.waitForReadyRead(100);
    samples_ += recorder_.readAllStandardOutput();
    recorder_.kill();
    recorder_.waitForFinished(5000);
    samples_ += recorder_.readAllStandardOutput();
    int peak = 0;
    for (qsizetype i = 0; i + 1 < samples_.size(); i += 2) {
        std::int16_t sample = 0;
        std::memcpy(&sample, samples_.constData() + i, sizeof sample);
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}
