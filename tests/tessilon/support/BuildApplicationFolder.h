#pragma once

namespace tessilon::test {

/// Points TESSILON_APP_DIR at the build tree's application folder unless it is set:
/// the game tests run from <build>/tests/tessilon, the packaged assets are in <build>/app.
void useBuildApplicationFolder();

}  // namespace tessilon::test
