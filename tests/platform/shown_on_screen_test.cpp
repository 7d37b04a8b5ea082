// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shown_on_screen.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

using vecernice::ShownOnScreen;

namespace {

constexpr std::uint32_t NormalState = 1;
constexpr std::uint32_t IconicState = 3;

xcb_connection_t* Connection() {
    return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// What a window manager writes on a window it manages, sent on the program's
// own connection, so that it is there before the program asks.
void WriteWmState(const QWidget& window, std::uint32_t state) {
    xcb_connection_t* connection = Connection();
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 8, "WM_STATE"), nullptr);
    QVERIFY(atom);
    const std::uint32_t value[] = {state, XCB_WINDOW_NONE};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), atom->atom, atom->atom, 32, 2,
                        value);
    std::free(atom);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace

// Under an X server of its own with no window manager: the test plays the
// window manager, writing WM_STATE as one that carries out a request to
// minimise would, or as sway does, which maps the window Normal and then
// leaves it so.
class ShownOnScreenTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void followsTheWindowManager_data() {
        QTest::addColumn<int>("stateAtMap");
        QTest::addColumn<bool>("minimise");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << int(NormalState) << false << 0 << true;
        QTest::newRow("minimised") << int(NormalState) << true << int(IconicState) << false;
        QTest::newRow("asked to minimise, left on the screen")
            << int(NormalState) << true << 0 << true;
        QTest::newRow("no window manager, shown") << 0 << false << 0 << true;
        QTest::newRow("no window manager, minimised: as Qt has it") << 0 << true << 0 << false;
    }
    void followsTheWindowManager() {
        QFETCH(int, stateAtMap);
        QFETCH(bool, minimise);
        QFETCH(int, answer);
        QFETCH(bool, shown);
        QWidget window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (stateAtMap)
            WriteWmState(window, std::uint32_t(stateAtMap));
        if (minimise) {
            window.showMinimized();
            QVERIFY(window.isMinimized());
        }
        if (answer)
            WriteWmState(window, std::uint32_t(answer));
        QCOMPARE(ShownOnScreen(&window), shown);
        window.hide();
        QVERIFY(!ShownOnScreen(&window));
    }
};

QTEST_MAIN(ShownOnScreenTest)
#include "shown_on_screen_test.moc"
