#pragma once

#include <filesystem>

namespace tessilon::test {

/// The repository's top folder, absolute: tests find their reference pictures and the
/// shipped text files there whatever folder they run in (a compiler cache may turn
/// __FILE__ into a path relative to the build folder).
[[nodiscard]] std::filesystem::path sourceTree();

}  // namespace tessilon::test
