// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace vecernice {

/// Tells that the desktop session is ending (log-off, shutdown, the user's
/// interrupt), on the user-interface thread: the program saves and ends.
class SessionEnd : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void sessionEnding();
};

} // namespace vecernice
