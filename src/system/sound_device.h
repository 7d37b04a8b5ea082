#pragma once

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QString>

#include <memory>

namespace vecernice {

/// One player "device" on Qt Multimedia's GStreamer back end: opening is
/// synchronous (it returns once the file has loaded or failed), playing runs in
/// the background, once, to the end of the file. The back end is started at
/// the first use, not with the device: it costs about half of the program's
/// start-up and some 18 MB, and most alarms play no sound.
class SoundDevice final : public QObject {
    Q_OBJECT

public:
    explicit SoundDevice(QObject* parent = nullptr);
    ~SoundDevice() override;

    /// Releases a device still open (silencing it), then opens `file`; waits at
    /// most a few seconds. False when the file cannot be played; the device is
    /// then closed and stopped.
    [[nodiscard]] bool Open(const QString& file);
    /// Starts the open file from its beginning and returns at once.
    void Play();
    /// Stops and releases the device; does nothing when none is open.
    void Close();
    /// True from a successful Open until Close or a failed Open.
    [[nodiscard]] bool IsOpen() const { return open_; }
    /// The underlying player, for watching its state; starts the back end.
    [[nodiscard]] const QMediaPlayer* Media() const { return &Player(); }

private:
    [[nodiscard]] bool WaitUntilLoaded();
    /// The player, made with its output at the first call.
    QMediaPlayer& Player() const;

    mutable std::unique_ptr<QAudioOutput> output_; // first: it picks the media back end
    mutable std::unique_ptr<QMediaPlayer> player_;
    bool open_ = false;
};

} // namespace vecernice
