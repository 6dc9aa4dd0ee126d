// tessilon-webservice: the local stand-in of the maker's web server.
//
//   tessilon-webservice --port N --data FILE [--host 127.0.0.1] [--settings FILE]
//                       [--identity-key FILE] [--push-port N]
//
// Prints the bound port on stdout once it serves (so --port 0 can be used), then,
// with --push-port, a line "push PORT" for the push channel's WebSocket
// (MessagePushServer), and stops on SIGINT or SIGTERM. Password-reset mails go to
// the folder "outbox" beside the data file. The identity key is the secret shared
// with the game backend: the file --identity-key names, or else
// TESSILON_IDENTITY_KEY_FILE (the backend's setting of the same file); made there,
// owner-only, when the file does not exist yet.

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Paths.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/WallClock.h"
#include "webservice/DesCipher.h"
#include "webservice/MessagePushServer.h"
#include "webservice/SystemRandomSource.h"
#include "webservice/WebServer.h"
#include "webservice/WebService.h"
#include "webservice/WebServiceStore.h"

namespace ws = tessilon::tools::webservice;
namespace runtime = tessilon::platform::runtime;
namespace fs = std::filesystem;

namespace {

struct Options {
  int port = -1;
  std::string host = "127.0.0.1";
  fs::path data;
  std::optional<fs::path> settings;
  std::optional<fs::path> identityKey;
  int pushPort = -1;  ///< -1: no push channel
};

int usage(const char* message) {
  std::fprintf(stderr,
               "tessilon-webservice: %s\n"
               "usage: tessilon-webservice --port N --data FILE [--host 127.0.0.1] [--settings FILE]\n"
               "                           [--identity-key FILE] [--push-port N]\n",
               message);
  return 2;
}

std::optional<Options> parse(int argc, char** argv, std::string& error) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) {
      error = "missing value after " + arg;
      return std::nullopt;
    }
    const std::string value = argv[++i];
    if (arg == "--port" || arg == "--push-port") {
      int port = -1;
      const auto [end, failed] = std::from_chars(value.data(), value.data() + value.size(), port);
      if (failed != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535) {
        error = arg + " takes a number from 0 to 65535";
        return std::nullopt;
      }
      (arg == "--port" ? options.port : options.pushPort) = port;
    } else if (arg == "--data") {
      options.data = value;
    } else if (arg == "--host") {
      options.host = value;
    } else if (arg == "--settings") {
      options.settings = value;
    } else if (arg == "--identity-key") {
      options.identityKey = value;
    } else {
      error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  if (options.port < 0) error = "--port is required";
  if (options.data.empty()) error = "--data is required";
  if (!error.empty()) return std::nullopt;
  return options;
}

// The settings the game reads: the shipped defaults of the application folder,
// then the player's own file over them. Run from the build tree, the
// application folder is the build's, unless TESSILON_APP_DIR names another.
runtime::Settings gameSettings(std::vector<std::string>& problems) {
  const char* appDir = std::getenv("TESSILON_APP_DIR");
  const fs::path app =
      appDir && *appDir ? runtime::applicationFolder() : fs::path(TESSILON_WEBSERVICE_APP_DIR);
  return runtime::Settings::load(app / "assets" / "settings.ini",
                                 runtime::userConfigFolder() / "settings.ini", &problems);
}

// The shared identity secret: the file's first line, made of 32 random bytes
// (hex) when the file is missing. Only its owner may read it.
std::optional<std::string> identitySecret(const fs::path& file, ws::IRandomSource& random,
                                          std::string& error) {
  const int made = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (made >= 0) {
    std::vector<std::uint8_t> bytes(32);
    random.fill(bytes);
    std::string text;
    static constexpr char HEX[] = "0123456789abcdef";
    for (const std::uint8_t byte : bytes) {
      text += HEX[byte >> 4];
      text += HEX[byte & 0xF];
    }
    text += '\n';
    const bool written = ::fchmod(made, 0600) == 0 &&
                         ::write(made, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (::close(made) != 0 || !written) {
      error = "cannot write " + file.string();
      return std::nullopt;
    }
  }
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0 || (status.st_mode & 0077) != 0) {
    error = file.string() + " must exist and be readable by its owner only";
    return std::nullopt;
  }
  std::ifstream in(file);
  std::string secret;
  std::getline(in, secret);
  while (!secret.empty() && (secret.back() == '\r' || secret.back() == ' ')) secret.pop_back();
  if (secret.size() < 16) {
    error = file.string() + " holds no secret of 16 characters or more";
    return std::nullopt;
  }
  return secret;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = parse(argc, argv, error);
  if (!options) return usage(error.c_str());

  std::vector<std::string> problems;
  runtime::Settings settings;
  if (options->settings) {
    if (!std::ifstream(*options->settings)) {
      std::fprintf(stderr, "tessilon-webservice: cannot read %s\n", options->settings->c_str());
      return 1;
    }
    settings.merge(*options->settings, &problems);
  } else {
    settings = gameSettings(problems);
  }
  for (const std::string& problem : problems)
    std::fprintf(stderr, "tessilon-webservice: %s\n", problem.c_str());

  const auto keyText = settings.get("cipher.key");
  if (!keyText) {
    std::fprintf(stderr, "tessilon-webservice: the setting cipher.key is missing\n");
    return 1;
  }
  const auto cipher = ws::DesCipher::fromKeyText(*keyText);
  if (!cipher) {
    std::fprintf(stderr, "tessilon-webservice: the setting cipher.key must be 8 characters\n");
    return 1;
  }

  // SIGINT and SIGTERM are taken by sigwait below, in no thread a handler
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    ws::WebServiceStore store(options->data);
    ws::SystemRandomSource random;
    runtime::SystemWallClock clock;
    ws::WebService service(store, random, clock);
    service.setOutbox(fs::absolute(options->data).parent_path() / "outbox");
    std::optional<fs::path> identityKey = options->identityKey;
    if (const char* shared = std::getenv("TESSILON_IDENTITY_KEY_FILE"); !identityKey && shared && *shared)
      identityKey = shared;
    if (identityKey) {
      std::string problem;
      const auto secret = identitySecret(*identityKey, random, problem);
      if (!secret) {
        std::fprintf(stderr, "tessilon-webservice: %s\n", problem.c_str());
        return 1;
      }
      service.setIdentitySecret(*secret);
    } else {
      std::fprintf(stderr,
                   "tessilon-webservice: no --identity-key nor TESSILON_IDENTITY_KEY_FILE: no backend player "
                   "can be bound, so "
                   "devices with a player and online messages are refused\n");
    }
    ws::WebServer server(service, *cipher);
    const auto port = server.start(options->host, options->port);
    if (!port) {
      std::fprintf(stderr, "tessilon-webservice: cannot listen on %s:%d\n", options->host.c_str(),
                   options->port);
      return 1;
    }
    std::optional<ws::MessagePushServer> push;
    if (options->pushPort >= 0) {
      push.emplace(*cipher, [&service](const std::string& account) { return service.hasAccount(account); });
      const auto pushPort = push->start(options->host, options->pushPort);
      if (!pushPort) {
        std::fprintf(stderr, "tessilon-webservice: cannot listen on %s:%d\n", options->host.c_str(),
                     options->pushPort);
        server.stop();
        return 1;
      }
      store.setMessageListener([&push](const std::string& account) { push->notify(account); });
      std::cout << *port << "\npush " << *pushPort << std::endl;
    } else {
      std::cout << *port << std::endl;
    }
    int received = 0;
    sigwait(&stopSignals, &received);
    store.setMessageListener({});
    if (push) push->stop();
    server.stop();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "tessilon-webservice: %s\n", failure.what());
    return 1;
  }
  return 0;
}
