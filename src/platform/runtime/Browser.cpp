/*
 * Opens web and mail links through the desktop's default program and builds mailto links. openUrl
 * checks a link, then hands an argument list to the installed launcher or, when none is set, to
 * spawnDetached, which execs it without a shell. hasUrlHandler follows the same pattern: an
 * installed query answers first, otherwise xdg-mime is run and its output read under a deadline.
 */
#include "platform/runtime/Browser.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>

namespace tessilon::platform::runtime {
namespace {

Launcher& launcherSlot() {
  static Launcher launcher;
  return launcher;
}

HandlerQuery& handlerQuerySlot() {
  static HandlerQuery query;
  return query;
}

constexpr int QUERY_TIMEOUT_MS = 2000;
constexpr std::size_t QUERY_MAX_BYTES = 4096;  ///< a desktop file name; more is not an answer

/// Runs `xdg-mime query default x-scheme-handler/<scheme>` (no shell) and reads its
/// first line; nothing when it cannot run or takes too long.
std::optional<std::string> askXdgMime(const std::string& scheme) {
  const std::string type = "x-scheme-handler/" + scheme;
  const char* args[] = {"xdg-mime", "query", "default", type.c_str(), nullptr};
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(out[0]);
    ::close(out[1]);
    return std::nullopt;
  }
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, STDERR_FILENO);
    ::execvp(args[0], const_cast<char* const*>(args));
    ::_exit(127);
  }
  ::close(out[1]);
  std::string answer;
  bool complete = false;
  // The deadline is fixed once, so output arriving in small pieces cannot extend the wait: after
  // 1500 ms, the next poll gets at most 500.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(QUERY_TIMEOUT_MS);
  while (answer.size() <= QUERY_MAX_BYTES) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd wait{out[0], POLLIN, 0};
    const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[512];
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Only end of file marks the answer complete. A timeout, a read error or too many bytes
      // leaves it false, and the child is then killed so that waitpid can return.
      complete = n == 0;
      break;
    }
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  if (!complete) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // 127: xdg-mime is not there; any other end with no name in the answer means none
  if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) == 127) return std::nullopt;
  // An empty first line is returned as an empty string, not nullopt; hasUrlHandler depends on that
  // difference.
  if (const auto end = answer.find_first_of("\r\n"); end != std::string::npos) answer.resize(end);
  return answer;
}

// Only `s` is lowered, so `prefix` must already be lower case.
bool startsWithNoCase(const std::string& s, const std::string& prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Works on bytes, so a UTF-8 "é" becomes %C3%A9. Characters in `keep` pass through unchanged.
std::string percentEncode(const std::string& s, const std::string& keep) {
  static const char* HEX = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' ||
        keep.find(static_cast<char>(c)) != std::string::npos) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    }
  }
  return out;
}

/// Line breaks of a mail body travel as CRLF.
std::string crlf(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A CR is added only where none precedes the LF: "a\nb" gains one, "a\r\nb" stays as it is.
    if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) out += '\r';
    out += s[i];
  }
  return out;
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  for (const std::string prefix : {"http://", "https://", "mailto:"})
    if (startsWithNoCase(url, prefix) && url.size() > prefix.size()) return true;
  return false;
}

bool openUrl(const std::string& url) {
  if (!isOpenableUrl(url)) return false;
  const std::vector<std::string> argv{"xdg-open", url};
  const Launcher& launcher = launcherSlot();
  return launcher ? launcher(argv) : spawnDetached(argv);
}

std::string mailtoUrl(const std::string& address, const std::string& subject, const std::string& body) {
  std::string url = "mailto:" + percentEncode(address, "@+");
  // The first field present takes '?', a later one '&', so a body without a subject still starts
  // with "?body=".
  char separator = '?';
  if (!subject.empty()) {
    url += separator + std::string("subject=") + percentEncode(subject, "");
    separator = '&';
  }
  if (!body.empty()) url += separator + std::string("body=") + percentEncode(crlf(body), "");
  return url;
}

void setUrlLauncher(Launcher launcher) { launcherSlot() = std::move(launcher); }

bool hasUrlHandler(const std::string& scheme) {
  const HandlerQuery& query = handlerQuerySlot();
  const auto handler = query ? query(scheme) : askXdgMime(scheme);
  // Only a definite empty answer means no handler; when the query could not be completed, the
  // scheme counts as handled.
  return !handler || !handler->empty();
}

void setUrlHandlerQuery(HandlerQuery query) { handlerQuerySlot() = std::move(query); }

bool spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  // Everything the children need is made before fork: after it only
  // async-signal-safe calls are allowed.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow the strings in `argv`, which outlives both forks.
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  int report[2];  // the grandchild writes errno here if exec fails; exec closes it
  // Close-on-exec lets a successful exec close the last write end, which the parent reads as end
  // of file.
  if (::pipe2(report, O_CLOEXEC) != 0) return false;

  const pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (child == 0) {
    // The child forks the program and exits at once, so the program is
    // reparented and never left a zombie of ours; we don't wait for it.
    ::close(report[0]);
    const pid_t grandchild = ::fork();
    if (grandchild < 0) {
      const int error = errno;
      [[maybe_unused]] auto n = ::write(report[1], &error, sizeof error);
      ::_exit(1);
    }
    if (grandchild > 0) ::_exit(0);
    ::setsid();
    ::execvp(args[0], args.data());
    const int error = errno;
    [[maybe_unused]] auto n = ::write(report[1], &error, sizeof error);
    ::_exit(127);
  }

  ::close(report[1]);
  int status = 0;
  // This reaps the intermediate child, which exits right after its own fork, so the wait does not
  // last as long as the program.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t n;
  do {
    n = ::read(report[0], &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  // Zero bytes mean the exec succeeded; a received errno means a fork or exec failed. The
  // program's own exit status is not reported.
  return n == 0;
}

}  // namespace tessilon::platform::runtime
