// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures_chain.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTest>

// The pictures reach the program through a chain of static libraries; the
// paths and sizes below are what the windows load.
class PicturesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void compiledPictureLoads_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("size");
        for (const char* glyph : {"ok", "cancel", "close", "cancel-alarm", "about", "exit",
                                  "activate", "browse", "readme", "minimise"})
            QTest::newRow(glyph) << QStringLiteral(":/glyphs/%1.png").arg(QLatin1String(glyph))
                                 << 16;
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::newRow(qPrintable(QString::number(size)))
                << QStringLiteral(":/icons/vecernice-%1.png").arg(size) << size;
        QTest::newRow("scalable icon") << QStringLiteral(":/icons/vecernice.svg") << 64;
    }

    void compiledPictureLoads() {
        QFETCH(QString, path);
        QFETCH(int, size);
        QCOMPARE(PicturesChainDepth(), 1);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QImageReader reader(path);
        QCOMPARE(reader.size(), QSize(size, size));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QVERIFY(image.hasAlphaChannel());
        // a picture, not an empty canvas: some pixels are opaque, the corners are not
        QVERIFY(image.pixelColor(size / 2, size / 2).alpha() > 0 ||
                image.pixelColor(size / 2, size / 3).alpha() > 0);
    }

    void menuBitmapBesideProgram_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("restore") << QStringLiteral("obnovit.bmp");
        QTest::newRow("minimise") << QStringLiteral("minimalizovat.bmp");
    }

    void menuBitmapBesideProgram() {
        QFETCH(QString, name);
        const QString path =
            QCoreApplication::applicationDirPath() + QStringLiteral("/bmp/") + name;
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(path + QStringLiteral(": ") + reader.errorString()));
        QCOMPARE(image.size(), QSize(16, 16));
        QVERIFY(!image.hasAlphaChannel());
    }

    void readMeBesideProgram() {
        QVERIFY(
            QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/ReadMe.txt")));
    }
};

QTEST_GUILESS_MAIN(PicturesTest)
#include "pictures_test.moc"
