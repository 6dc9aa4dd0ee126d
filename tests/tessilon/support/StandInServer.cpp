/*
 * Runs the web service inside the test process and points the game at it. The constructor builds
 * store, service and client, start() adds the server and changes the global host setting, and the
 * destructor takes everything down in reverse. The server works on references to the service and
 * the cipher, and the service on the store and the clock, so each must outlive its user.
 */
#include "tessilon/support/StandInServer.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "tessilon/util/WebServiceEnvelope.h"
#include "webservice/IdentityToken.h"

namespace tessilon::test {

StandInServer::StandInServer(const std::string& keyText, std::int64_t now)
    : _savedSettings(platform::runtime::Settings::global()),
      _cipher(tools::webservice::DesCipher::fromKeyText(keyText)),
      _clock(now) {
  // Checked before the folder is made, so a bad key leaves nothing on disk.
  if (!_cipher) throw std::invalid_argument("no cipher key: " + keyText);
  std::string pattern = (std::filesystem::temp_directory_path() / "tessilon-standin-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, which is why `pattern` is a mutable string and
  // is read again afterwards.
  if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  _folder = pattern;
  _store = std::make_unique<tools::webservice::WebServiceStore>(_folder / "data.sqlite");
  _service = std::make_unique<tools::webservice::WebService>(*_store, _random, _clock, 10);
  _service->setIdentitySecret(IDENTITY_SECRET);
  _service->setOutbox(outbox());
  dropConnections();
}

StandInServer::~StandInServer() {
  WebServiceEnvelope::setHttpClient(nullptr);
  _client.reset();  // its connections close, so stopping does not wait for them
  if (_server) _server->stop();
  _server.reset();
  _service.reset();
  _store.reset();
  platform::runtime::Settings::setGlobal(_savedSettings);
  // With an error code remove_all reports failure instead of throwing, which in a destructor would
  // end the process.
  std::error_code ignored;
  std::filesystem::remove_all(_folder, ignored);
}

bool StandInServer::start(tools::webservice::WebServer::ReplyHook hook) {
  _server = std::make_unique<tools::webservice::WebServer>(*_service, *_cipher);
  if (hook) _server->setReplyHook(std::move(hook));
  // Port 0 lets the system pick a free port; the number it chose comes back and goes into the host
  // setting.
  const auto port = _server->start("127.0.0.1", 0);
  if (!port) return false;
  auto settings = platform::runtime::Settings::global();
  settings.set("webservice.host", "http://127.0.0.1:" + std::to_string(*port));
  platform::runtime::Settings::setGlobal(settings);
  return true;
}

void StandInServer::stop() {
  dropConnections();
  if (_server) _server->stop();
  _server.reset();
}

std::string StandInServer::tokenFor(const std::string& player, const std::string& name) const {
  return tools::webservice::IdentityToken::sign(
      IDENTITY_SECRET, {player, name, _clock.epochMs() + std::int64_t{60} * 60 * 1000});
}

std::function<std::string(const std::string&, const nlohmann::json&)> StandInServer::identitySigner() const {
  // Fixed once, at 3,600,000 ms after the clock's time, and captured by value, so the returned
  // function does not refer to this object.
  const std::int64_t expires = _clock.epochMs() + std::int64_t{60} * 60 * 1000;
  return [expires](const std::string& player, const nlohmann::json& fields) {
    const auto name = fields.find("name");
    // A "name" that is absent or not a string is signed as "".
    return tools::webservice::IdentityToken::sign(
        IDENTITY_SECRET,
        {player, name != fields.end() && name->is_string() ? name->get<std::string>() : "", expires});
  };
}

void StandInServer::dropConnections() {
  // Member and envelope are both switched, since a reference left in either would keep the old
  // client and its connections alive.
  _client = std::make_shared<platform::net::HttpClient>();
  WebServiceEnvelope::setHttpClient(_client);
}

}  // namespace tessilon::test
