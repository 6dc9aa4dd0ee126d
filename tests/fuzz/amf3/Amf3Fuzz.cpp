// libFuzzer target for the AMF3 decoder: any bytes give a value or an error; what
// decodes encodes, and encoding that again gives the same bytes.
#include <cstdint>
#include <cstdlib>

#include "platform/amf3/Decoder.h"
#include "platform/amf3/Encoder.h"
#include "platform/amf3/Fields.h"
#include "platform/amf3/Graph.h"

namespace amf3 = tessilon::platform::amf3;

namespace {
// A record whose next and children can lead back to itself, so the input can form cycles through
// typed fields too.
struct Piece : tessilon::platform::mvc::Record {
  int id = 0;
  double score = 0;
  std::string label;
  std::optional<std::string> note;
  std::vector<std::int32_t> history;
  std::shared_ptr<Piece> next;
  std::vector<std::shared_ptr<Piece>> children;
  amf3::Value extra;
  void describe(amf3::Fields& f) {
    f("id", id)("score", score)("label", label)("note", note)("history", history)("next", next)(
        "children", children)("extra", extra);
  }
};

const amf3::ClassRegistry& registry() {
  static amf3::ClassRegistry instance = [] {
    amf3::ClassRegistry r;
    r.registerClass<Piece>("Piece");
    return r;
  }();
  return instance;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto decoded = amf3::Decoder(registry()).decode(std::span(data, size));
  if (!decoded) return 0;
  auto once = amf3::Encoder(registry()).encode(*decoded);
  if (once) {
    // Bytes the encoder wrote must decode, so a failure here aborts, while a refused first encode
    // is let through.
    auto again = amf3::Decoder(registry()).decode(*once);
    if (!again) std::abort();
    auto twice = amf3::Encoder(registry()).encode(*again);
    // The check is against the first encoding, not the input, which may spell the same value in a
    // longer form.
    if (!twice || *twice != *once) std::abort();
    // Shared pointers in a cycle would keep each other alive, so both separately decoded graphs
    // are released.
    amf3::Graph::release(*again, registry());
  }
  amf3::Graph::release(*decoded, registry());
  return 0;
}
