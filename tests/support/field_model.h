// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/field_rules.h"
#include "editor/field_table.h"
#include "editor/numeric_field.h"
#include "editor/spinner_binding.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vecernice {

/// A numeric field and its spinner in plain memory: the rules' platform for
/// tests and fuzzing. Behaves like the GUI's line edit: a
/// different text runs the field's change rule nested before SetText returns.
class FieldModel final : public NumericField {
public:
    /// A field with the initial text, position and range of its table row.
    explicit FieldModel(FieldId id)
        : id_(id)
        , text_(Row(id).InitialText)
        , position_(Row(id).InitialPosition)
        , min_(Row(id).SpinMin)
        , max_(Row(id).SpinMax) {}

    [[nodiscard]] std::string Text() const override { return text_; }
    void SetText(const std::string& text) override {
        if (text == text_)
            return;
        if (nesting_ >= NestingLimit)
            throw std::logic_error("field change rule does not settle");
        text_ = text;
        ++changeRuns_;
        ++nesting_;
        maxNesting_ = std::max(maxNesting_, nesting_);
        struct Unnest {
            int& depth;
            ~Unnest() { --depth; }
        } unnest{nesting_};
        OnFieldChanged(id_, *this);
    }
    [[nodiscard]] int Position() const override { return position_; }
    void SetPosition(int position) override {
        const SpinnerAssignment assignment = AssignPosition(position, min_, max_, text_);
        position_ = assignment.Position;
        if (assignment.Write)
            SetText(*assignment.Write);
    }
    [[nodiscard]] int Min() const override { return min_; }
    [[nodiscard]] int Max() const override { return max_; }
    void SetMax(int max) override {
        max_ = max;
        position_ = std::clamp(position_, min_, max_);
    }
    void Focus() override { ++focusCount_; }

    [[nodiscard]] FieldId Id() const { return id_; }
    /// How often the field was given the focus.
    [[nodiscard]] int FocusCount() const { return focusCount_; }
    /// How many change-rule runs the text changes caused, nested ones included.
    [[nodiscard]] int ChangeRuns() const { return changeRuns_; }
    /// The deepest nesting of change-rule runs seen (1: no nested run).
    [[nodiscard]] int MaxNesting() const { return maxNesting_; }
    /// Clears the focus and run counters.
    void ResetCounters() {
        focusCount_ = 0;
        changeRuns_ = 0;
        maxNesting_ = 0;
    }

    /// Nesting beyond this means a rule that never settles: SetText throws
    /// std::logic_error instead of overflowing the stack.
    static constexpr int NestingLimit = 32;

private:
    FieldId id_;
    std::string text_;
    int position_;
    int min_;
    int max_;
    int focusCount_ = 0;
    int changeRuns_ = 0;
    int nesting_ = 0;
    int maxNesting_ = 0;
};

/// A click on a spinner's up or down arrow.
enum class SpinStep { Down = -1, Up = 1 };

/// A whole click in the spinner widget's order: SpinnerChanging, the move by
/// one step (none at Min or Max: the spinner does not wrap by itself; the move
/// writes the field and so runs the field's change rule), then SpinnerClicked.
inline void ClickSpinner(FieldId id, NumericField& field, SpinStep step) {
    if (!SpinnerChanging(id, field))
        return;
    const int target = field.Position() + static_cast<int>(step);
    if (target >= field.Min() && target <= field.Max())
        field.SetPosition(target);
    SpinnerClicked(id, field);
}

} // namespace vecernice
