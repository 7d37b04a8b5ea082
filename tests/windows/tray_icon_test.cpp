// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/tray_icon.h"

#include "support/fake_notification_areas.h"
#include "support/shown_text.h"
#include "support/tray_menu.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using vecernice::TAlarmEvent;
using vecernice::TrayIcon;
using vecernice::testing::FakeNotificationAreas;
using vecernice::testing::ikona;
using vecernice::testing::PopupMenu1;
using vecernice::testing::ShownHint;
using vecernice::testing::TrayItem;

// Stands for the window of Qt's XEmbed tray icon, which is known by its class name.
class QSystemTrayIconSys final : public QWidget {
    Q_OBJECT
};

// Drives TrayIcon against a fake desktop: a test switches an XEmbed tray or a StatusNotifier host
// on and off and watches when the icon is made, what it signals and when the menu opens. ikona()
// gives null until an area is known and Show() has been called, so tests that use the icon do both
// first. PopupMenu1() and TrayItem() reach the menu and its items, and clicks are imitated by
// emitting the icon's own signal. Each test declares the areas before the icon, so that they are
// destroyed after it.
class TrayIconTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuItemsInOrder() {
        FakeNotificationAreas areas;
        TrayIcon tray(areas);
        areas.SetXEmbedTray(true);
        tray.Show();
        QCOMPARE(ikona(tray)->objectName(), QStringLiteral("ikona"));
        QCOMPARE(PopupMenu1()->objectName(), QStringLiteral("PopupMenu1"));
        QCOMPARE(ikona(tray)->contextMenu(), PopupMenu1());

        struct Item {
            const char* name;
            const char* caption;
            bool visible;
            bool picture;
        };
        const Item expected[] = {
            {"Obnovit1", "Minimalizovat", true, true},
            {"Zruitalarm1", "Zrušit alarm", false, true},
            {"N1", "", true, false},
            {"Vypnoutpota1", "Vypnout počítač", true, false},
            {"Restartovatpota1", "Restartovat počítač", true, false},
            {"Odhlsituivatele1", "Odhlásit uživatele", true, false},
            {"Aktivovatspornreim1", "Aktivovat úsporný režim", true, false},
            {"Hybernace1", "Hybernace", true, false},
            {"N2", "", true, false},
            {"Oaplikaci1", "O aplikaci...", true, true},
            {"Konec1", "Konec", true, true},
        };
        const auto actions = PopupMenu1()->actions();
        // The sizes are compared first because the loop uses an action's position as index into
        // the table; one action too many would read past its end.
        QCOMPARE(actions.size(), qsizetype(std::size(expected)));
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const auto& item = expected[i];
            const QAction* action = actions[i];
            QCOMPARE(action->objectName(), QLatin1String(item.name));
            QCOMPARE(action->text(), QString::fromUtf8(item.caption));
            // An empty caption in the table stands for a separator, as in the rows N1 and N2.
            QCOMPARE(action->isSeparator(), *item.caption == '\0');
            QCOMPARE(action->isVisible(), item.visible);
            // The program's own pictures, none read from files.
            QVERIFY2(action->icon().isNull() != item.picture, item.name);
        }
        // Ties the lookup by name to the menu's own actions, so tests that go through TrayItem()
        // act on what the user sees.
        QCOMPARE(TrayItem("Zruitalarm1"), actions[1]);
        QCOMPARE(TrayItem("Konec1"), actions.last());

        tray.SetZruitalarm1Visible(true);
        QVERIFY(TrayItem("Zruitalarm1")->isVisible());
        tray.SetZruitalarm1Visible(false);
        QVERIFY(!TrayItem("Zruitalarm1")->isVisible());
    }

    // The icon comes with the hint set before it existed, its own at first.
    void iconComesWithTheHintSetBefore() {
        FakeNotificationAreas areas;
        TrayIcon first(areas);
        TrayIcon tray(areas);
        const QString longHint = QString(70, QLatin1Char('x'));
        // No area has been announced yet, so there is no icon to take the hint; the tray has to
        // keep it until there is one.
        tray.SetHint(longHint);
        areas.SetXEmbedTray(true);
        first.Show();
        tray.Show();
        QCOMPARE(ShownHint(first), QStringLiteral("Vecernice 1.0"));
        // Hints are cut to 63 characters: of the 70 given, the first 63 are shown. Here the cut
        // applies to a hint that waited for the icon.
        QCOMPARE(ShownHint(tray), longHint.left(63));
        tray.SetHint(QStringLiteral("0:10:00"));
        QCOMPARE(ShownHint(tray), QStringLiteral("0:10:00"));
        // The short hint in between makes sure that the cut text is set anew on the existing icon
        // and is not left over from the start.
        tray.SetHint(longHint);
        QCOMPARE(ShownHint(tray), longHint.left(63));
    }

    // The tooltip shows the hint as it is, also one that looks like markup.
    void hintShowsAsText() {
        FakeNotificationAreas areas;
        TrayIcon tray(areas);
        areas.SetXEmbedTray(true);
        tray.Show();
        for (const QString& hint : vecernice::testing::MarkupLookingTexts) {
            tray.SetHint(hint);
            // What the XEmbed icon's window does with the tooltip on a hover.
            QToolTip::showText(QPoint(50, 50), ikona(tray)->toolTip());
            QLabel* tip = nullptr;
            // Qt shows tooltips in a private top-level label that can be reached only by its
            // object name. One from an earlier round may still exist, hidden, so only a visible
            // one counts.
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->objectName() == QLatin1String("qtooltip_label") && window->isVisible())
                    tip = qobject_cast<QLabel*>(window);
            QVERIFY(tip);
            QCOMPARE(vecernice::testing::ShownText(tip), hint);
            QToolTip::hideText();
        }
    }

    // Made when the owner shows it and a notification area exists, whichever
    // comes last; the picture comes with it.
    void showPutsTheProgramIconIntoTheArea() {
        // The two rounds run the same steps with the area and Show() in opposite order.
        for (const bool areaFirst : {true, false}) {
            FakeNotificationAreas areas;
            TrayIcon tray(areas);
            areas.SetXEmbedTray(false);
            if (areaFirst)
                areas.SetXEmbedTray(true);
            // When the area comes first, it is there by now and still no icon exists: an area
            // alone does not make one.
            QVERIFY(!ikona(tray));
            tray.Show();
            if (!areaFirst) {
                QVERIFY(!ikona(tray));
                // Show() is not called again, so the area's arrival alone must make the icon that
                // was asked for earlier.
                areas.SetXEmbedTray(true);
            }
            QVERIFY(ikona(tray));
            QVERIFY(ikona(tray)->isVisible());
            QVERIFY(!ikona(tray)->icon().isNull());
        }
    }

    void onlyASingleLeftClickIsAClick() {
        FakeNotificationAreas areas;
        TrayIcon tray(areas);
        areas.SetXEmbedTray(true);
        tray.Show();
        QSignalSpy clicks(&tray, &TrayIcon::clicked);
        // Qt's signals are public functions, so the test can emit the icon's own and needs no real
        // panel. Trigger is the reason Qt gives for a single click.
        Q_EMIT ikona(tray)->activated(QSystemTrayIcon::Trigger);
        QCOMPARE(clicks.size(), 1);
        Q_EMIT ikona(tray)->activated(QSystemTrayIcon::DoubleClick);
        Q_EMIT ikona(tray)->activated(QSystemTrayIcon::Context);
        Q_EMIT ikona(tray)->activated(QSystemTrayIcon::MiddleClick);
        QCOMPARE(clicks.size(), 1);
    }

    // A second right press soon after the last one comes as a double click,
    // which Qt's XEmbed icon ignores; it opens the menu all the same.
    void aRightDoubleClickOnTheIconOpensTheMenu() {
        FakeNotificationAreas areas;
        TrayIcon tray(areas);
        areas.SetXEmbedTray(true);
        tray.Show();
        QSystemTrayIconSys icon;
        const QPoint at(100, 100);
        const auto doubleClick = [&](Qt::MouseButton button) {
            QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(at), button,
                              button, Qt::NoModifier);
            QApplication::sendEvent(&icon, &event);
            // A plain QWidget ignores double clicks, so an accepted event means that the tray took
            // it.
            return event.isAccepted();
        };
        (void)doubleClick(Qt::LeftButton);
        QVERIFY(!PopupMenu1()->isVisible());

        QVERIFY(doubleClick(Qt::RightButton));
        QVERIFY(PopupMenu1()->isVisible());
        // Closed again, so that a menu found open after the next double click could only have been
        // opened by that one.
        PopupMenu1()->hide();

        // Other windows keep their double clicks.
        QWidget other;
        // The same button and the same place as before; only the class of the receiving window
        // differs.
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(&other, &event);
        QVERIFY(!PopupMenu1()->isVisible());
    }

    // Each item reports itself, a power item with its own kind, and the
    // items stand in the menu's order, which is not the kinds' order.
    void eachItemHasItsSignal() {
        FakeNotificationAreas areas;
        TrayIcon tray(areas);
        QStringList told;
        // These signals take no arguments and share one pointer type, so a single loop connects
        // them. The power signal carries its kind and is connected separately.
        const std::pair<const char*, void (TrayIcon::*)()> plain[] = {
            {"obnovit1", &TrayIcon::obnovit1Triggered},
            {"zruitalarm1", &TrayIcon::zruitalarm1Triggered},
            {"oaplikaci1", &TrayIcon::oaplikaci1Triggered},
            {"konec1", &TrayIcon::konec1Triggered},
        };
        // The name is copied by an init-capture because C++17 does not let a lambda capture a
        // structured binding directly.
        for (const auto& [name, signal] : plain)
            connect(&tray, signal, this, [&told, name = name] { told << QLatin1String(name); });
        connect(&tray, &TrayIcon::powerCommandTriggered, this,
                [&told](TAlarmEvent kind) { told << QStringLiteral("power %1").arg(kind); });

        // Kinds are written with the same format as in the slot above, so the table holds whatever
        // numbers the enumerators have.
        const std::pair<const char*, QString> items[] = {
            {"Obnovit1", "obnovit1"},
            {"Zruitalarm1", "zruitalarm1"},
            {"Vypnoutpota1", QStringLiteral("power %1").arg(vecernice::aePowerOff)},
            {"Restartovatpota1", QStringLiteral("power %1").arg(vecernice::aeRestart)},
            {"Odhlsituivatele1", QStringLiteral("power %1").arg(vecernice::aeLogOff)},
            {"Aktivovatspornreim1", QStringLiteral("power %1").arg(vecernice::aeStandby)},
            {"Hybernace1", QStringLiteral("power %1").arg(vecernice::aeHibernate)},
            {"Oaplikaci1", "oaplikaci1"},
            {"Konec1", "konec1"},
        };
        QStringList inOrder;
        // The separators send no signal and have no row in the table, so they are left out of the
        // order.
        for (const QAction* action : PopupMenu1()->actions())
            if (!action->isSeparator())
                inOrder << action->objectName();
        QStringList expectedOrder;
        for (const auto& [name, signal] : items) {
            expectedOrder << QLatin1String(name);
            // Emptied before each item, so that comparing with a list of one also catches an item
            // that signals twice or sets off another's signal.
            told.clear();
            // Zruitalarm1 is hidden at this point; trigger() works on a hidden action too, so it
            // need not be shown first.
            TrayItem(name)->trigger();
            QCOMPARE(told, QStringList{signal});
        }
        QCOMPARE(inOrder, expectedOrder);
        QCOMPARE(TrayItem("Aktivovatspornreim1")->text(),
                 QStringLiteral("Aktivovat úsporný režim"));
    }

    void firstItemPicture() {
        QTemporaryDir dir;
        FakeNotificationAreas areas;
        TrayIcon tray(areas);
        // The menu is there from construction: this test announces no area and never calls Show().
        tray.SetObnovit1Caption(QStringLiteral("Obnovit"));
        QCOMPARE(TrayItem("Obnovit1")->text(), QStringLiteral("Obnovit"));

        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        image.setPixel(5, 5, qRgb(0, 0, 0));
        const QString good = dir.filePath(QStringLiteral("obnovit.bmp"));
        QVERIFY(image.save(good, "BMP"));
        // An empty result means success; a failure comes back as a text.
        QCOMPARE(tray.LoadObnovit1Picture(good), std::nullopt);
        QVERIFY(!TrayItem("Obnovit1")->icon().isNull());
        // An icon's cache key changes when its contents do, so an equal key later shows that the
        // picture was left alone.
        const qint64 loaded = TrayItem("Obnovit1")->icon().cacheKey();

        // A failure is reported and leaves the picture as it was.
        QFile broken(dir.filePath(QStringLiteral("broken.bmp")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The file begins with a bitmap's signature but holds no valid header, so it opens and
        // then fails to decode. The other bad path lies in a folder that does not exist and cannot
        // be opened at all.
        broken.write("BM not really a bitmap");
        broken.close();
        for (const QString& bad :
             {dir.filePath(QStringLiteral("missing/minimalizovat.bmp")), broken.fileName()}) {
            const auto error = tray.LoadObnovit1Picture(bad);
            QVERIFY(error.has_value());
            // The text must name the file, or the user could not tell which picture failed.
            QVERIFY2(error->contains(bad), qPrintable(*error));
            QCOMPARE(TrayItem("Obnovit1")->icon().cacheKey(), loaded);
        }
    }

    // A StatusNotifierItem panel that shows no menu of its own asks the item
    // for one; an XEmbed icon opens its menu itself.
    void aPanelsRequestOpensTheMenu_data() {
        QTest::addColumn<bool>("statusNotifier");
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("opens");
        QTest::newRow("panel, context") << true << int(QSystemTrayIcon::Context) << true;
        QTest::newRow("panel, middle") << true << int(QSystemTrayIcon::MiddleClick) << true;
        // Only the context and middle reasons ask for the menu; a double click on a panel's icon
        // leaves it closed.
        QTest::newRow("panel, double") << true << int(QSystemTrayIcon::DoubleClick) << false;
        QTest::newRow("XEmbed, context") << false << int(QSystemTrayIcon::Context) << false;
    }
    void aPanelsRequestOpensTheMenu() {
        QFETCH(bool, statusNotifier);
        QFETCH(int, reason);
        QFETCH(bool, opens);
        FakeNotificationAreas areas;
        TrayIcon tray(areas);
        // The area present when Show() is called decides where the icon goes, and with that
        // whether the tray or the icon itself answers for the menu.
        if (statusNotifier)
            areas.SetStatusNotifierHost(true);
        else
            areas.SetXEmbedTray(true);
        tray.Show();
        QVERIFY(ikona(tray));
        Q_EMIT ikona(tray)->activated(QSystemTrayIcon::ActivationReason(reason));
        QCOMPARE(PopupMenu1()->isVisible(), opens);
        // hide() does nothing to a menu that is not open, so the rows that expect it closed can
        // end the same way.
        PopupMenu1()->hide();
    }

    // Until the desktop has answered, an area it has not told of may be there:
    // the icon waits, as Qt would send it to the wrong area for the whole run.
    void theIconWaitsForTheDesktopsAnswer() {
        FakeNotificationAreas areas;
        // Set before the tray is constructed, so that it never sees a desktop that has already
        // answered.
        areas.SetKnown(false);
        TrayIcon tray(areas);
        QSignalSpy known(&tray, &TrayIcon::known);
        tray.Show();
        // An XEmbed tray would normally be enough for an icon; while the answer is outstanding it
        // must not be.
        areas.SetXEmbedTray(true);
        QVERIFY(!tray.IsKnown());
        QVERIFY(!ikona(tray));
        QCOMPARE(known.count(), 0);

        // The host is announced before the answer is marked complete, so both areas are there when
        // the icon is made and it has to choose the panel.
        areas.SetStatusNotifierHost(true);
        areas.SetKnown(true);
        QVERIFY(tray.IsKnown());
        QCOMPARE(known.count(), 1);
        QVERIFY(ikona(tray));
        // It went to the panel: a request for the menu is answered.
        Q_EMIT ikona(tray)->activated(QSystemTrayIcon::Context);
        // An icon in the XEmbed tray would leave the menu closed on this reason, so an open menu
        // shows which area was chosen.
        QVERIFY(PopupMenu1()->isVisible());
        PopupMenu1()->hide();
    }

    // The icon stays in the area Qt put it in: only that area's coming and
    // going changes whether it is available.
    void availabilityFollowsTheIconsOwnArea() {
        FakeNotificationAreas areas;
        TrayIcon tray(areas);
        areas.SetStatusNotifierHost(true);
        tray.Show();
        QVERIFY(tray.IsAvailable());
        // Attached after the icon has found its area, so that its first becoming available is not
        // counted.
        QSignalSpy changes(&tray, &TrayIcon::availabilityChanged);

        areas.SetXEmbedTray(true);
        areas.SetStatusNotifierHost(false);
        // Two areas changed but only one change is reported: the host's going. The arrival of the
        // XEmbed tray, where the icon does not sit, is passed over.
        QCOMPARE(changes.count(), 1);
        QVERIFY(!tray.IsAvailable());
        areas.SetXEmbedTray(false);
        areas.SetStatusNotifierHost(true);
        QCOMPARE(changes.count(), 2);
        QVERIFY(tray.IsAvailable());
    }

    void trayAvailabilityChanges() {
        FakeNotificationAreas areas;
        TrayIcon tray(areas);
        QSignalSpy changes(&tray, &TrayIcon::availabilityChanged);
        areas.SetXEmbedTray(true);
        tray.Show();
        // Drops what the set-up reported, so the counts below start from zero.
        changes.clear();
        QVERIFY(tray.IsAvailable());

        // Announcing a state that already holds is no change and must not be signalled.
        areas.SetXEmbedTray(true);
        QCOMPARE(changes.count(), 0);

        areas.SetXEmbedTray(false);
        QCOMPARE(changes.count(), 1);
        // takeFirst() also removes the entry, which is why the next change is again expected as a
        // count of 1 and not 2.
        QCOMPARE(changes.takeFirst().at(0).toBool(), false);
        QVERIFY(!tray.IsAvailable());

        // The icon stays and goes back into the area that returns.
        const QSystemTrayIcon* icon = ikona(tray);
        areas.SetXEmbedTray(true);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.takeFirst().at(0).toBool(), true);
        QVERIFY(tray.IsAvailable());
        // The very same object must come back: the icon is kept while its area is away and not
        // made anew.
        QCOMPARE(ikona(tray), icon);
        QVERIFY(icon->isVisible());
    }
};

// QTEST_MAIN creates a QApplication, without which the menus, tooltips and widgets used here could
// not exist.
QTEST_MAIN(TrayIconTest)
#include "tray_icon_test.moc"
