#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "platform/mvc/Body.h"

namespace tessilon {

/// A parsed XML reply of a web service, handed to a responder as a body.
class XmlReplyVO : public platform::mvc::Record {
 public:
  /// The document of `text`, or none when it is not well-formed XML with a root
  /// element. No document type is read and no entity beyond the five predefined
  /// ones is expanded.
  [[nodiscard]] static std::shared_ptr<XmlReplyVO> parse(const std::string& text);

  [[nodiscard]] pugi::xml_node root() const { return document.document_element(); }

  pugi::xml_document document;
};

using XmlReplyPtr = std::shared_ptr<XmlReplyVO>;

}  // namespace tessilon
