// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editor/field_table.h"
#include "editor/numeric_field.h"

#include <string>

namespace vecernice {

/// A numeric field and its spinner in plain memory: the rules' reference
/// platform for tests and fuzzing. Behaves like the GUI's line edit: a
/// different text runs the field's change rule nested before SetText returns.
class FieldModel final : public NumericField {
public:
    /// A field with the initial text, position and range of its table row.
    explicit FieldModel(FieldId id);

    [[nodiscard]] std::string Text() const override { return text_; }
    void SetText(const std::string& text) override;
    [[nodiscard]] int Position() const override { return position_; }
    void SetPosition(int position) override;
    [[nodiscard]] int Min() const override { return min_; }
    [[nodiscard]] int Max() const override { return max_; }
    void SetMax(int max) override;
    void Focus() override { ++focusCount_; }

    [[nodiscard]] FieldId Id() const { return id_; }
    /// How often the field was given the focus.
    [[nodiscard]] int FocusCount() const { return focusCount_; }
    /// How many change-rule runs the text changes caused, nested ones included.
    [[nodiscard]] int ChangeRuns() const { return changeRuns_; }
    /// The deepest nesting of change-rule runs seen (1: no nested run).
    [[nodiscard]] int MaxNesting() const { return maxNesting_; }
    /// Clears the focus and run counters.
    void ResetCounters();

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

} // namespace vecernice
