#pragma once

#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace vecernice {

/// The program's message boxes: modal, Czech text and caption, standard icons and
/// buttons. Tests answer in advance and read back what was shown, so no test
/// blocks in a real box unless it wants to.
class MessageBox final {
public:
    enum Answer { Ok, Yes, No };
    enum Kind { WarningBox, QuestionBox, InformationBox, ErrorBox };

    struct Shown {
        Kind kind;
        QString caption;
        QString text;
        Answer answer;
    };

    MessageBox() = delete;

    /// Warning icon and OK; waits until the user closes it.
    static void Warning(QWidget* parent, const QString& text, const QString& caption);
    /// Question icon with Yes and No ("Ano", "Ne"); returns the user's answer
    /// (No when the box is closed without a choice).
    [[nodiscard]] static Answer Question(QWidget* parent, const QString& text,
                                         const QString& caption);
    /// Information icon and OK; waits until the user closes it.
    static void Information(QWidget* parent, const QString& text, const QString& caption);
    /// The general error box for a failure that ends a handler: error icon, OK,
    /// the application's name as caption.
    static void Error(QWidget* parent, const QString& text);

    /// Test hook: the next box is not shown but answered with this.
    static void SetNextAnswer(Answer answer);
    /// Test hook: every box without a queued answer is answered with this;
    /// std::nullopt shows real boxes again.
    static void SetDefaultAnswer(std::optional<Answer> answer);
    /// Test hook: every box asked for since the last call, oldest first; clears the record.
    [[nodiscard]] static QList<Shown> TakeShown();
    /// Test hook: forgets queued answers, the default answer and the record.
    static void ResetTestHooks();
};

} // namespace vecernice
