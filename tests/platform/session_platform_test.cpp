// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/session_platform.h"
#include "support/scoped_variable.h"
#include "windows/infooalarmu.h"

#include <QTest>

#include <optional>

using vecernice::testing::ScopedVariable;

class SessionPlatformTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void userChoiceWins_data() {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QByteArray>("given");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("unset") << false << QByteArray() << QByteArray("xcb;wayland");
        QTest::newRow("empty") << true << QByteArray() << QByteArray("xcb;wayland");
        QTest::newRow("wayland") << true << QByteArray("wayland") << QByteArray("wayland");
        QTest::newRow("xcb") << true << QByteArray("xcb") << QByteArray("xcb");
        QTest::newRow("list") << true << QByteArray("wayland;xcb") << QByteArray("wayland;xcb");
    }
    void userChoiceWins() {
        QFETCH(bool, set);
        QFETCH(QByteArray, given);
        QFETCH(QByteArray, expected);
        const ScopedVariable platform("QT_QPA_PLATFORM", set ? std::optional(given) : std::nullopt);
        QCOMPARE(vecernice::PreferXWayland(), given.isEmpty());
        QCOMPARE(qgetenv("QT_QPA_PLATFORM"), expected);
    }

    // A tiling compositor floats dialogs; a stacking desktop keeps the
    // ordinary window with its minimise and maximise buttons.
    void alarmInfoFloatsOnlyInWaylandSessions_data() {
        QTest::addColumn<std::optional<QByteArray>>("waylandDisplay");
        QTest::addColumn<int>("type");
        QTest::newRow("X11") << std::optional<QByteArray>() << int(Qt::Window);
        QTest::newRow("Wayland") << std::optional(QByteArray("wayland-1")) << int(Qt::Dialog);
    }
    void alarmInfoFloatsOnlyInWaylandSessions() {
        QFETCH(std::optional<QByteArray>, waylandDisplay);
        QFETCH(int, type);
        const ScopedVariable display("WAYLAND_DISPLAY", waylandDisplay);
        const vecernice::TForm5 form;
        QCOMPARE(int(form.windowType()), type);
        for (const auto hint : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                Qt::WindowCloseButtonHint})
            QVERIFY(form.windowFlags().testFlag(hint) || type == Qt::Window);
        QCOMPARE(form.pos(), QPoint(502, 253));
    }
};

QTEST_MAIN(SessionPlatformTest)
#include "session_platform_test.moc"
