/*
 * Runs the web service for a test and talks to it as a client would. SetUp makes a private folder
 * and cipher, then serve() builds store, service, server and client in that order, each on top of
 * the one before; restart() and TearDown take them down in reverse. Requests pass from postJson or
 * postXml through postPlain, which enciphers, to postRaw, which sends them and deciphers the
 * answer.
 */
#include "tools/webservice/WebServiceFixture.h"

#include <cstdlib>
#include <sstream>

namespace tessilon::tools::webservice::test {

void WebServiceFixture::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "webservice-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer;
  // _folder may be set only afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  _folder = pattern;
  _dataFile = _folder / "data.sqlite";
  _cipher = DesCipher::fromKeyText(TEST_KEY);
  ASSERT_TRUE(_cipher);
  serve();
}

void WebServiceFixture::serve() {
  _store = std::make_unique<WebServiceStore>(_dataFile);
  // few iterations keep the tests quick; the hashing itself is the same
  _service = std::make_unique<WebService>(*_store, _random, _clock, 10, _loginLimits, _messageLimits);
  _service->setIdentitySecret(IDENTITY_SECRET);
  _service->setOutbox(_folder / "outbox");
  _server = std::make_unique<WebServer>(*_service, *_cipher, _httpLimits);
  // Port 0 lets the system choose a free port, so the client can be built only once start() has
  // returned it.
  const auto port = _server->start("127.0.0.1", 0);
  ASSERT_TRUE(port);
  _port = *port;
  _client = std::make_unique<httplib::Client>("127.0.0.1", _port);
  _client->set_read_timeout(10, 0);
}

void WebServiceFixture::restart(const std::function<void()>& between) {
  // The clock, the cipher and the random source's counter live on, so bytes drawn after a restart
  // continue the sequence instead of repeating it.
  _client.reset();
  _server.reset();
  _service.reset();
  _store.reset();
  if (between) between();
  serve();
}

void WebServiceFixture::TearDown() {
  // A server thread may still be held inside fill(); it has to be let go first, or stopping the
  // server could wait for it without end.
  _random.release();
  _client.reset();
  if (_server) _server->stop();
  _server.reset();
  _service.reset();
  _store.reset();
  std::error_code ignored;
  std::filesystem::remove_all(_folder, ignored);
}

RawReply WebServiceFixture::postRaw(const std::string& path, const std::string& body) {
  RawReply reply;
  const auto result = _client->Post(path, body, "text/plain");
  // Without an HTTP answer the status stays 0 and plain stays unset.
  if (!result) return reply;
  reply.status = result->status;
  reply.body = result->body;
  reply.plain = _cipher->decrypt(result->body);
  return reply;
}

RawReply WebServiceFixture::postPlain(const std::string& path, const std::string& plain) {
  return postRaw(path, _cipher->encrypt(plain));
}

nlohmann::json WebServiceFixture::postJson(const std::string& path, const nlohmann::json& request,
                                           int* status) {
  const RawReply reply = postPlain(path, request.dump());
  if (status) *status = reply.status;
  if (!reply.plain) return nullptr;
  // With exceptions turned off, text that is not JSON gives a discarded value, for which
  // is_object() is false.
  return nlohmann::json::parse(*reply.plain, nullptr, false);
}

bool WebServiceFixture::postXml(const std::string& path, const pugi::xml_document& request,
                                pugi::xml_document& reply, int* status) {
  std::ostringstream text;
  request.save(text, "", pugi::format_raw);
  const RawReply raw = postPlain(path, text.str());
  if (status) *status = raw.status;
  if (!raw.plain) return false;
  return static_cast<bool>(reply.load_string(raw.plain->c_str()));
}

std::string WebServiceFixture::tokenFor(const std::string& player, const std::string& name) const {
  // The expiry follows the test clock, not the machine's: 60 * 60 * 1000 adds 3,600,000 ms to its
  // current time.
  return IdentityToken::sign(IDENTITY_SECRET,
                             {player, name, _clock.now.load() + std::int64_t{60} * 60 * 1000});
}

std::string WebServiceFixture::loginAccount(const std::string& email, const std::string& password) {
  const auto reply = postJson("/services/login.php", {{"email", email}, {"password", password}});
  // ASSERT_ macros need a void function, so a bad reply is recorded here and an empty id returned.
  EXPECT_TRUE(reply.is_object());
  if (!reply.is_object() || !reply.contains("accountID")) return "";
  return reply["accountID"].get<std::string>();
}

}  // namespace tessilon::tools::webservice::test
