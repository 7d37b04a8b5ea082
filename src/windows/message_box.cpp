#include "windows/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include <deque>
#include <utility>

namespace vecernice {
namespace {

struct TestHooks {
    std::deque<MessageBox::Answer> queued;
    std::optional<MessageBox::Answer> byDefault;
    QList<MessageBox::Shown> shown;
};

TestHooks& Hooks() {
    static TestHooks hooks;
    return hooks;
}

std::optional<MessageBox::Answer> AnswerInAdvance() {
    auto& hooks = Hooks();
    if (!hooks.queued.empty()) {
        const auto answer = hooks.queued.front();
        hooks.queued.pop_front();
        return answer;
    }
    return hooks.byDefault;
}

MessageBox::Answer Ask(QWidget* parent, MessageBox::Kind kind, const QString& text,
                       const QString& caption) {
    auto answer = AnswerInAdvance();
    if (!answer) {
        static constexpr QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Question,
                                                      QMessageBox::Information,
                                                      QMessageBox::Critical};
        const bool question = kind == MessageBox::QuestionBox;
        QMessageBox box(icons[kind], caption, text,
                        question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
        box.setDefaultButton(question ? QMessageBox::Yes : QMessageBox::Ok);
        const int pressed = box.exec();
        answer = !question                     ? MessageBox::Ok
                 : pressed == QMessageBox::Yes ? MessageBox::Yes
                                               : MessageBox::No;
    }
    Hooks().shown.append({kind, caption, text, *answer});
    return *answer;
}

} // namespace

void MessageBox::Warning(QWidget* parent, const QString& text, const QString& caption) {
    Ask(parent, WarningBox, text, caption);
}

MessageBox::Answer MessageBox::Question(QWidget* parent, const QString& text,
                                        const QString& caption) {
    return Ask(parent, QuestionBox, text, caption) == Yes ? Yes : No;
}

void MessageBox::Information(QWidget* parent, const QString& text, const QString& caption) {
    Ask(parent, InformationBox, text, caption);
}

void MessageBox::Error(QWidget* parent, const QString& text) {
    Ask(parent, ErrorBox, text, QApplication::applicationDisplayName());
}

void MessageBox::SetNextAnswer(Answer answer) {
    Hooks().queued.push_back(answer);
}

void MessageBox::SetDefaultAnswer(std::optional<Answer> answer) {
    Hooks().byDefault = answer;
}

QList<MessageBox::Shown> MessageBox::TakeShown() {
    return std::exchange(Hooks().shown, {});
}

void MessageBox::ResetTestHooks() {
    Hooks() = TestHooks{};
}

} // namespace vecernice
