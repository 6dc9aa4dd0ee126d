#include "tessilon/model/vo/XmlReplyVO.h"

namespace tessilon {

XmlReplyPtr XmlReplyVO::parse(const std::string& text) {
  auto reply = std::make_shared<XmlReplyVO>();
  // parse_default reads no DOCTYPE and expands only the predefined entities
  const pugi::xml_parse_result parsed =
      reply->document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed || !reply->root()) return nullptr;
  return reply;
}

}  // namespace tessilon
