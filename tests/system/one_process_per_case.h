// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QTest>

/// Runs each test case (function and data row) in a process of its own: the
/// system bus connection is made once per process, and each case brings its
/// own bus. With a case named on the command line, runs just that case.
template <typename TestClass>
int RunEachCaseInItsOwnProcess(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestClass test;
    if (argc > 1)
        return QTest::qExec(&test, argc, argv);

    QProcess list;
    list.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-datatags")});
    list.waitForFinished(-1);
    int failures = 0;
    const auto lines = QString::fromUtf8(list.readAllStandardOutput())
                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const auto& line : lines) {
        // "Class function" or "Class function tag with blanks"
        const auto function = line.section(QLatin1Char(' '), 1, 1);
        const auto tag = line.section(QLatin1Char(' '), 2);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {tag.isEmpty() ? function : function + QLatin1Char(':') + tag});
        child.waitForFinished(-1);
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            ++failures;
    }
    return lines.isEmpty() ? 1 : failures;
}
