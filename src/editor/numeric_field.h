// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vecernice {

/// One numeric edit field bound to its up-down spinner, as the editor's rules
/// see it. Texts are UTF-8.
///
/// Contract every implementation keeps (the tests' FieldModel, the main
/// window's adapter over a line edit and a spinner for the GUI):
/// - SetText with a text different from the current one runs the field's
///   change rule (OnFieldChanged) nested, before it returns; setting the text
///   the field already has does nothing.
/// - SetPosition follows AssignPosition (spinner_binding.h): the position is
///   kept within Min..Max; an assignment inside the range leaves the field
///   reading as the position, writing plain decimal through SetText when the
///   text reads otherwise; an assignment outside the range only clamps the
///   position and leaves the text alone.
class NumericField {
public:
    virtual ~NumericField() = default;

    /// The field's current text.
    [[nodiscard]] virtual std::string Text() const = 0;
    /// Replaces the text; a different text runs the change rule nested.
    virtual void SetText(const std::string& text) = 0;
    /// The spinner's position, always within Min()..Max().
    [[nodiscard]] virtual int Position() const = 0;
    /// Moves the spinner (see the class contract for clamping and writing).
    virtual void SetPosition(int position) = 0;
    /// The spinner's lower end.
    [[nodiscard]] virtual int Min() const = 0;
    /// The spinner's upper end.
    [[nodiscard]] virtual int Max() const = 0;
    /// Changes the upper end; the position is clamped into the new range,
    /// the text is left as it is.
    virtual void SetMax(int max) = 0;
    /// Gives the field the input focus.
    virtual void Focus() = 0;
};

} // namespace vecernice
