#pragma once

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QString>

namespace vecernice {

/// One player "device" on Qt Multimedia's GStreamer back end: opening is
/// synchronous (it returns once the file has loaded or failed), playing runs in
/// the background, once, to the end of the file.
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
    /// The underlying player, for watching its state.
    [[nodiscard]] const QMediaPlayer* Media() const { return &player_; }

private:
    [[nodiscard]] bool WaitUntilLoaded();

    QAudioOutput output_; // first: it picks the media back end
    QMediaPlayer player_;
    bool open_ = false;
};

} // namespace vecernice
