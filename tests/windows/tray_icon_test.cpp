// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/tray_icon.h"

#include "support/shown_text.h"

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

using vecernice::TrayIcon;

// Stands for the window of Qt's XEmbed tray icon, which is known by its class name.
class QSystemTrayIconSys final : public QWidget {
    Q_OBJECT
};

class TrayIconTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuItemsInOrder() {
        TrayIcon tray;
        tray.SetPresenceForTest(true);
        tray.Show();
        QCOMPARE(tray.ikona()->objectName(), QStringLiteral("ikona"));
        QCOMPARE(tray.PopupMenu1->objectName(), QStringLiteral("PopupMenu1"));
        QCOMPARE(tray.ikona()->contextMenu(), tray.PopupMenu1);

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
        const auto actions = tray.PopupMenu1->actions();
        QCOMPARE(actions.size(), qsizetype(std::size(expected)));
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const auto& item = expected[i];
            const QAction* action = actions[i];
            QCOMPARE(action->objectName(), QLatin1String(item.name));
            QCOMPARE(action->text(), QString::fromUtf8(item.caption));
            QCOMPARE(action->isSeparator(), *item.caption == '\0');
            QCOMPARE(action->isVisible(), item.visible);
            // The program's own pictures, none read from files.
            QVERIFY2(action->icon().isNull() != item.picture, item.name);
        }
        QCOMPARE(tray.Zruitalarm1, actions[1]);
        QCOMPARE(tray.Konec1, actions.last());

        tray.SetZruitalarm1Visible(true);
        QVERIFY(tray.Zruitalarm1->isVisible());
        tray.SetZruitalarm1Visible(false);
        QVERIFY(!tray.Zruitalarm1->isVisible());
    }

    // The hint set before the icon exists is the one it comes with.
    void hintKeepsItsWholeText() {
        TrayIcon tray;
        QCOMPARE(tray.Hint(), QStringLiteral("Vecernice 1.0"));
        const QString longHint = QString(70, QLatin1Char('x'));
        tray.SetHint(longHint);
        tray.SetPresenceForTest(true);
        tray.Show();
        QCOMPARE(tray.ikona()->toolTip(), longHint.left(63));
        tray.SetHint(QStringLiteral("0:10:00"));
        QCOMPARE(tray.Hint(), QStringLiteral("0:10:00"));
        QCOMPARE(tray.ikona()->toolTip(), QStringLiteral("0:10:00"));
        tray.SetHint(longHint);
        QCOMPARE(tray.Hint(), longHint);
        QCOMPARE(tray.ikona()->toolTip(), longHint.left(63));
    }

    // The tooltip shows the hint as it is, also one that looks like markup.
    void hintShowsAsText() {
        TrayIcon tray;
        tray.SetPresenceForTest(true);
        tray.Show();
        for (const QString& hint : vecernice::testing::MarkupLookingTexts) {
            tray.SetHint(hint);
            QCOMPARE(tray.Hint(), hint);
            // What the XEmbed icon's window does with the tooltip on a hover.
            QToolTip::showText(QPoint(50, 50), tray.ikona()->toolTip());
            QLabel* tip = nullptr;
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
        for (const bool areaFirst : {true, false}) {
            TrayIcon tray;
            tray.SetPresenceForTest(false);
            if (areaFirst)
                tray.SetPresenceForTest(true);
            QVERIFY(!tray.ikona());
            tray.Show();
            if (!areaFirst) {
                QVERIFY(!tray.ikona());
                tray.SetPresenceForTest(true);
            }
            QVERIFY(tray.ikona());
            QVERIFY(tray.ikona()->isVisible());
            QVERIFY(!tray.ikona()->icon().isNull());
        }
    }

    void onlyASingleLeftClickIsAClick() {
        TrayIcon tray;
        tray.SetPresenceForTest(true);
        tray.Show();
        QSignalSpy clicks(&tray, &TrayIcon::clicked);
        Q_EMIT tray.ikona()->activated(QSystemTrayIcon::Trigger);
        QCOMPARE(clicks.size(), 1);
        Q_EMIT tray.ikona()->activated(QSystemTrayIcon::DoubleClick);
        Q_EMIT tray.ikona()->activated(QSystemTrayIcon::Context);
        Q_EMIT tray.ikona()->activated(QSystemTrayIcon::MiddleClick);
        QCOMPARE(clicks.size(), 1);
    }

    // A second right press soon after the last one comes as a double click,
    // which Qt's XEmbed icon ignores; it opens the menu all the same.
    void aRightDoubleClickOnTheIconOpensTheMenu() {
        TrayIcon tray;
        QSystemTrayIconSys icon;
        const QPoint at(100, 100);
        const auto doubleClick = [&](Qt::MouseButton button) {
            QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(at), button,
                              button, Qt::NoModifier);
            QApplication::sendEvent(&icon, &event);
            return event.isAccepted();
        };
        (void)doubleClick(Qt::LeftButton);
        QVERIFY(!tray.PopupMenu1->isVisible());

        QVERIFY(doubleClick(Qt::RightButton));
        QVERIFY(tray.PopupMenu1->isVisible());
        tray.PopupMenu1->hide();

        // Other windows keep their double clicks.
        QWidget other;
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(&other, &event);
        QVERIFY(!tray.PopupMenu1->isVisible());
    }

    void eachItemHasItsSignal() {
        TrayIcon tray;
        const std::pair<QAction*, void (TrayIcon::*)()> items[] = {
            {tray.Obnovit1, &TrayIcon::obnovit1Triggered},
            {tray.Zruitalarm1, &TrayIcon::zruitalarm1Triggered},
            {tray.Vypnoutpota1, &TrayIcon::vypnoutpota1Triggered},
            {tray.Restartovatpota1, &TrayIcon::restartovatpota1Triggered},
            {tray.Odhlsituivatele1, &TrayIcon::odhlsituivatele1Triggered},
            {tray.Aktivovatspornreim1, &TrayIcon::aktivovatspornreim1Triggered},
            {tray.Hybernace1, &TrayIcon::hybernace1Triggered},
            {tray.Oaplikaci1, &TrayIcon::oaplikaci1Triggered},
            {tray.Konec1, &TrayIcon::konec1Triggered},
        };
        int fired = 0;
        for (const auto& [action, signal] : items)
            connect(&tray, signal, this, [&fired] { ++fired; });
        for (const auto& [action, signal] : items) {
            const int before = fired;
            action->trigger();
            QVERIFY2(fired == before + 1, qPrintable(action->objectName()));
        }
    }

    void firstItemPicture() {
        QTemporaryDir dir;
        TrayIcon tray;
        tray.SetObnovit1Caption(QStringLiteral("Obnovit"));
        QCOMPARE(tray.Obnovit1->text(), QStringLiteral("Obnovit"));

        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        image.setPixel(5, 5, qRgb(0, 0, 0));
        const QString good = dir.filePath(QStringLiteral("obnovit.bmp"));
        QVERIFY(image.save(good, "BMP"));
        QCOMPARE(tray.LoadObnovit1Picture(good), std::nullopt);
        QVERIFY(!tray.Obnovit1->icon().isNull());
        const qint64 loaded = tray.Obnovit1->icon().cacheKey();

        // A failure is reported and leaves the picture as it was.
        QFile broken(dir.filePath(QStringLiteral("broken.bmp")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("BM not really a bitmap");
        broken.close();
        for (const QString& bad :
             {dir.filePath(QStringLiteral("missing/minimalizovat.bmp")), broken.fileName()}) {
            const auto error = tray.LoadObnovit1Picture(bad);
            QVERIFY(error.has_value());
            QVERIFY2(error->contains(bad), qPrintable(*error));
            QCOMPARE(tray.Obnovit1->icon().cacheKey(), loaded);
        }
    }

    void trayAvailabilityChanges() {
        TrayIcon tray;
        QSignalSpy changes(&tray, &TrayIcon::availabilityChanged);
        tray.SetPresenceForTest(true);
        tray.Show();
        changes.clear();
        QVERIFY(tray.IsAvailable());

        tray.SetPresenceForTest(true);
        QCOMPARE(changes.count(), 0);

        tray.SetPresenceForTest(false);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.takeFirst().at(0).toBool(), false);
        QVERIFY(!tray.IsAvailable());

        // The icon stays and goes back into the area that returns.
        const QSystemTrayIcon* icon = tray.ikona();
        tray.SetPresenceForTest(true);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.takeFirst().at(0).toBool(), true);
        QVERIFY(tray.IsAvailable());
        QCOMPARE(tray.ikona(), icon);
        QVERIFY(icon->isVisible());
    }
};

QTEST_MAIN(TrayIconTest)
#include "tray_icon_test.moc"
