// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/colour.h"

#include <QColor>
#include <QFont>
#include <QIcon>

class QLabel;
class QWidget;

namespace vecernice {

/// Pixel size of the desktop's sans serif that matches the 8-point design font.
inline constexpr int DesignFontPixels = 11;

/// The desktop's general font (its sans serif) at the given pixel size,
/// optionally bold.
[[nodiscard]] QFont DesignFont(int pixelSize = DesignFontPixels, bool bold = false);

/// Gives a window the design font; its controls inherit it.
void UseDesignFont(QWidget* window);

/// Paints a window's background with a colour scheme's colour. Labels, group
/// boxes and check boxes show it; edits, lists, combo boxes and buttons keep
/// their own colours.
void ApplyWindowColour(QWidget* window, const QColor& colour);

/// The current shade of a system colour, taken from the style's palette.
[[nodiscard]] QColor SystemColourShade(SystemColour colour);

/// Moves a top-level window so that it is centred, frame included, on its
/// screen's available area.
void CentreOnScreen(QWidget* window);

/// Shows a window (restoring it when minimised), raises it and gives it the focus.
void BringToFront(QWidget* window);

/// The program's icon in the sizes title bars and task bars draw (16 to 48),
/// for the windows' first appearance; empty when none is built in.
[[nodiscard]] QIcon SmallProgramIcon();
/// The program's icon in all its drawn sizes, which is also the application's
/// window icon from the first call on; empty when none is built in.
[[nodiscard]] QIcon ProgramIcon();

/// A picture in PNG format (a file or a resource); null when it cannot be read.
/// The pictures the windows show first come compiled in ready to draw.
[[nodiscard]] QPixmap PngPicture(const QString& path);
/// An icon of one PNG picture; empty when it cannot be read.
[[nodiscard]] QIcon PngIcon(const QString& path);
/// A button's picture from the built-in glyphs (":/glyphs/NAME.png"); empty
/// when there is none.
[[nodiscard]] QIcon GlyphIcon(const char* name);

/// Sizes a label to its text, keeping the horizontal centre it was designed with.
void FitLabelKeepingCentre(QLabel* label);

} // namespace vecernice
