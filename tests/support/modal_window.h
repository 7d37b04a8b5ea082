// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include <memory>

namespace vecernice::testing {

namespace detail {

// Notes an event that got past the application's filters, where the
// program's modality holds input back, and keeps it from the window.
class InputCatcher final : public QObject {
public:
    bool reached = false;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyRelease)
            return false;
        reached = true;
        return true;
    }
};

} // namespace detail

/// Whether input sent to `window` reaches it: false while a modal window of
/// the program's holds it back. The probe is a key release that no window
/// acts on, and the window never sees it.
inline bool InputReaches(QWidget* window) {
    detail::InputCatcher catcher;
    window->installEventFilter(&catcher);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
    window->removeEventFilter(&catcher);
    return catcher.reached;
}

/// Whether input reaches a new window that `owner` would open (with no owner,
/// one of the program's own): a modal window lets through only its own and
/// its dialogs'.
inline bool InputReachesAWindowOf(QWidget* owner) {
    // Never shown: the window system never hears of it.
    const auto probe = std::make_unique<QWidget>(owner, Qt::Window);
    return InputReaches(probe.get());
}

/// The program's modal window that takes the input now, found by what it
/// does: it holds back the input of a new window of the program's, not of
/// one it opens itself. Null when no modal window is open.
inline QWidget* ModalWindow() {
    if (InputReachesAWindowOf(nullptr))
        return nullptr;
    // The windows whose new windows get input are the modal one and those
    // it opened; the modal one's owner (if any) is held back.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !InputReachesAWindowOf(window))
            continue;
        QWidget* const owner = window->parentWidget();
        if (!owner || !InputReachesAWindowOf(owner))
            return window;
    }
    return nullptr;
}

} // namespace vecernice::testing
