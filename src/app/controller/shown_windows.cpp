// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/controller/shown_windows.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace vecernice {

// Watches the followed windows through an event filter and reports their showing and hiding by a
// queued signal. A destroyed window leaves a null QPointer, which the next Follow removes.
void ShownWindows::Follow(QWidget* window) {
    std::erase_if(windows_, [](const QPointer<QWidget>& w) { return !w; });
    if (std::find(windows_.cbegin(), windows_.cend(), window) != windows_.cend())
        return;
    windows_.emplace_back(window);
    window->installEventFilter(this);
}

bool ShownWindows::Any() const {
    return std::any_of(windows_.cbegin(), windows_.cend(),
                       [](const QPointer<QWidget>& w) { return w && w->isVisible(); });
}

bool ShownWindows::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // pending_ is tested last, so other events leave it alone; a hide and a show before the queued
    // call give one signal.
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType() &&
        !std::exchange(pending_, true))
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared first, so a window shown by a listener queues another signal.
                pending_ = false;
                Q_EMIT changed();
            },
            Qt::QueuedConnection);
    return false;
}

} // namespace vecernice
