// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace vecernice {

/// A window that is made the first time it is asked for and then kept until
/// its owner ends. Most runs never open the About window or the warning
/// dialog; making them at start-up would only delay the main window.
template <typename Window>
class LazyWindow {
public:
    /// prepare runs once on the new window before it is handed out.
    explicit LazyWindow(std::function<void(Window&)> prepare)
        : prepare_(std::move(prepare)) {}

    LazyWindow(const LazyWindow&) = delete;
    LazyWindow& operator=(const LazyWindow&) = delete;

    /// The window, made now if it was not yet.
    Window& Get() {
        if (!window_) {
            window_ = std::make_unique<Window>();
            if (prepare_)
                prepare_(*window_);
        }
        return *window_;
    }

    /// The window if it has been made, or null: for work that a window
    /// nobody has asked for does not need (closing it, recolouring it).
    [[nodiscard]] Window* IfMade() const { return window_.get(); }

private:
    std::function<void(Window&)> prepare_;
    std::unique_ptr<Window> window_;
};

} // namespace vecernice
