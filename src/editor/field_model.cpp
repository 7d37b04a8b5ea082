// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/field_model.h"

#include "editor/field_rules.h"
#include "editor/spinner_binding.h"

#include <algorithm>
#include <stdexcept>

namespace vecernice {

FieldModel::FieldModel(FieldId id)
    : id_(id)
    , text_(Row(id).InitialText)
    , position_(Row(id).InitialPosition)
    , min_(Row(id).SpinMin)
    , max_(Row(id).SpinMax) {}

void FieldModel::SetText(const std::string& text) {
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

void FieldModel::SetPosition(int position) {
    const SpinnerAssignment assignment = AssignPosition(position, min_, max_, text_);
    position_ = assignment.Position;
    if (assignment.Write)
        SetText(*assignment.Write);
}

void FieldModel::SetMax(int max) {
    max_ = max;
    position_ = std::clamp(position_, min_, max_);
}

void FieldModel::ResetCounters() {
    focusCount_ = 0;
    changeRuns_ = 0;
    maxNesting_ = 0;
}

} // namespace vecernice
