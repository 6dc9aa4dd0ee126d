#pragma once

#include <gtest/gtest.h>

#include "platform/display/DisplayObject.h"

namespace tessilon::test {

/// Walks the display tree under `root` and fails for every text field that is shown
/// (it and all its parents visible and not fully transparent) and holds text, but
///   - whose layout draws none of its glyphs or leaves some of them out (a box too small
///     for the font, a line cut at the right edge);
///   - whose glyphs leave the window, or a clip rectangle of a parent (a list or
///     scroller may cut rows at its top and bottom, where they scroll, not at its sides);
///   - that lies on a button and reaches out of the button's box, or lies off a button
///     and reaches half onto it (a badge half off its button).
/// The failure names each field by its text and stage position. Every reference-picture
/// test runs it over the scene it draws.
::testing::AssertionResult everyShownTextDraws(const platform::display::DisplayObject& root);

}  // namespace tessilon::test
