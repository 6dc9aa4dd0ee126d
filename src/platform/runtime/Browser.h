#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessilon::platform::runtime {

/// Starts a program with these arguments (argv[0] is the program, found on PATH)
/// without a shell; true if it could be started.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

/// Opens an http:, https: or mailto: URL in the user's browser or mail program by
/// running `xdg-open <url>`, the URL being one argument. Other schemes, and URLs
/// with control characters, are refused (false) without running anything.
bool openUrl(const std::string& url);

/// True for the URLs openUrl accepts.
[[nodiscard]] bool isOpenableUrl(const std::string& url);

/// A mailto: URL with percent-encoded subject and body (either may be empty).
[[nodiscard]] std::string mailtoUrl(const std::string& address, const std::string& subject = {},
                                    const std::string& body = {});

/// Replaces how openUrl starts xdg-open (tests); an empty function restores the
/// default, which forks and execs without waiting for the program to end.
void setUrlLauncher(Launcher launcher);

/// The default launcher.
bool spawnDetached(const std::vector<std::string>& argv);

/// Whether the desktop names a program for URLs of a scheme ("mailto"), as
/// `xdg-mime query default x-scheme-handler/<scheme>` answers within two seconds. False
/// only on a clear "none" (no name in the answer); when the desktop cannot be asked (no
/// xdg-mime, no answer in time) it is true, so openUrl still gets its try.
[[nodiscard]] bool hasUrlHandler(const std::string& scheme);

/// The handler's name for a scheme ("" for none), or nothing when it cannot be told.
using HandlerQuery = std::function<std::optional<std::string>(const std::string& scheme)>;
/// Replaces how hasUrlHandler asks the desktop (tests); an empty function restores it.
void setUrlHandlerQuery(HandlerQuery query);

}  // namespace tessilon::platform::runtime
