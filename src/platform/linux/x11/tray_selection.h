// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <memory>

namespace vecernice {

/// Follows the owner of the X11 notification-area selection
/// (_NET_SYSTEM_TRAY_S<screen>): an XEmbed tray exists while it is owned.
/// The X server reports each change of owner (XFixes), so nothing is polled.
class X11TraySelection final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    /// Null when the program does not run on X11 or the server lacks XFixes.
    [[nodiscard]] static std::unique_ptr<X11TraySelection> Follow(QObject* parent = nullptr);
    ~X11TraySelection() override;

    [[nodiscard]] bool Owned() const { return owned_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

Q_SIGNALS:
    void ownedChanged(bool owned);

private:
    X11TraySelection(QObject* parent, std::uint32_t selection, std::uint8_t notifyEvent,
                     bool owned);

    std::uint32_t selection_;
    std::uint8_t notifyEvent_;
    bool owned_;
};

} // namespace vecernice
