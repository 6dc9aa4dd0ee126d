#include "platform/runtime/Browser.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>

namespace tessilon::platform::runtime {
namespace {

Launcher& launcherSlot() {
  static Launcher launcher;
  return launcher;
}

bool startsWithNoCase(const std::string& s, const std::string& prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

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
  char separator = '?';
  if (!subject.empty()) {
    url += separator + std::string("subject=") + percentEncode(subject, "");
    separator = '&';
  }
  if (!body.empty()) url += separator + std::string("body=") + percentEncode(crlf(body), "");
  return url;
}

void setUrlLauncher(Launcher launcher) { launcherSlot() = std::move(launcher); }

bool spawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  // Everything the children need is made before fork: after it only
  // async-signal-safe calls are allowed.
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  int report[2];  // the grandchild writes errno here if exec fails; exec closes it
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
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t n;
  do {
    n = ::read(report[0], &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  return n == 0;
}

}  // namespace tessilon::platform::runtime
