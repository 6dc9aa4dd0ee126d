/*
 * Alignment choices for text within its box, one set per axis.
 */
#pragma once

namespace tessilon::platform::display {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

}  // namespace tessilon::platform::display
