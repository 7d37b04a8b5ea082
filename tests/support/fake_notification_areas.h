// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/notification_areas.h"

namespace vecernice::testing {

/// The desktop's notification areas as the test sets them: known from the
/// start, with no area until the test puts one there.
class FakeNotificationAreas final : public NotificationAreas {
public:
    [[nodiscard]] bool Known() const override { return known; }
    [[nodiscard]] bool StatusNotifierHost() const override { return statusNotifierHost; }
    [[nodiscard]] bool XEmbedTray() const override { return xEmbedTray; }

    /// An XEmbed tray appears or goes away, as a panel would tell it.
    void SetXEmbedTray(bool present) { Set(known, statusNotifierHost, present); }
    /// A StatusNotifierItem host appears or goes away.
    void SetStatusNotifierHost(bool present) { Set(known, present, xEmbedTray); }
    /// The desktop answers (or the answer is not in yet).
    void SetKnown(bool answered) { Set(answered, statusNotifierHost, xEmbedTray); }

private:
    void Set(bool isKnown, bool host, bool tray) {
        known = isKnown;
        statusNotifierHost = host;
        xEmbedTray = tray;
        Q_EMIT changed();
    }

    bool known = true;
    bool statusNotifierHost = false;
    bool xEmbedTray = false;
};

} // namespace vecernice::testing
