#pragma once

#include <string>

namespace tessilon {

/// The addresses of the maker's web services. The base address is the setting
/// "webservice.host": a whole base URL such as "http://127.0.0.1:8080", or a bare
/// host name, which gets PROTOCOL and port SERVER_PORT. Read on every call, so a
/// changed setting takes effect with the next request.
class ServiceConstants {
 public:
  static constexpr const char* HOST_SETTING = "webservice.host";
  static constexpr const char* PROTOCOL = "http";
  static constexpr int SERVER_PORT = 80;
  /// Used when the setting is missing or empty: the local stand-in's usual address.
  static constexpr const char* DEFAULT_SERVER_URL = "http://127.0.0.1:8080";

  static constexpr const char* GET_HIGHSCORE_PATH = "/services/highscores.php";
  static constexpr const char* SUBMIT_HIGHSCORE_PATH = "/services/submithighscore.php";
  static constexpr const char* LOGIN_PATH = "/services/login.php";
  static constexpr const char* RESET_PASSWORD_PATH = "/services/reset_password.php";
  static constexpr const char* SYNC_PATH = "/services/sync.php";
  static constexpr const char* REGISTER_DEVICE_PATH = "/services/register_device.php";
  static constexpr const char* SEND_MESSAGE_PATH = "/services/send_message.php";
  static constexpr const char* THREADS_PATH = "/services/threads.php";
  static constexpr const char* THREAD_PATH = "/services/thread.php";

  /// The host part of the setting (what stands between "://" and the port or path).
  [[nodiscard]] static std::string SERVER_HOST();
  /// The base address without a trailing "/".
  [[nodiscard]] static std::string SERVER_URL();

  [[nodiscard]] static std::string GET_HIGHSCORE_SERVICE() { return SERVER_URL() + GET_HIGHSCORE_PATH; }
  [[nodiscard]] static std::string SUBMIT_HIGHSCORE_SERVICE() { return SERVER_URL() + SUBMIT_HIGHSCORE_PATH; }
  [[nodiscard]] static std::string LOGIN_SERVICE() { return SERVER_URL() + LOGIN_PATH; }
  [[nodiscard]] static std::string RESET_PASSWORD_SERVICE() { return SERVER_URL() + RESET_PASSWORD_PATH; }
  [[nodiscard]] static std::string SYNC_SERVICE() { return SERVER_URL() + SYNC_PATH; }
  [[nodiscard]] static std::string REGISTER_DEVICE_SERVICE() { return SERVER_URL() + REGISTER_DEVICE_PATH; }
  [[nodiscard]] static std::string SEND_MESSAGE_SERVICE() { return SERVER_URL() + SEND_MESSAGE_PATH; }
  [[nodiscard]] static std::string THREADS_SERVICE() { return SERVER_URL() + THREADS_PATH; }
  [[nodiscard]] static std::string THREAD_SERVICE() { return SERVER_URL() + THREAD_PATH; }
};

}  // namespace tessilon
