#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/Painter.h"
#include "platform/display/Texture.h"

namespace tessilon::platform::display::testing {

/// Records what the display list asks to draw, in target coordinates.
class RecordingPainter final : public Painter {
 public:
  struct Call {
    std::string kind;  ///< "rect", "texture", "push", "pop"
    Rectangle target;  ///< the drawn rectangle's bounds on the target
    Rectangle source;  ///< texture calls: source pixels
    std::uint32_t color = 0;
    double alpha = 0;
    BlendMode blend = BlendMode::Normal;
    const Texture* texture = nullptr;
  };
  void fillRect(const RenderState& s, const Rectangle& local, std::uint32_t color) override {
    calls.push_back({"rect", s.matrix.transformBounds(local), {}, color, s.alpha, s.blendMode, nullptr});
  }
  void drawTexture(const RenderState& s, const Texture& t, const Rectangle& local, const Rectangle& source,
                   std::uint32_t tint) override {
    calls.push_back({"texture", s.matrix.transformBounds(local), source, tint, s.alpha, s.blendMode, &t});
  }
  void pushClip(const Rectangle& r) override {
    Call call;
    call.kind = "push";
    call.target = r;
    calls.push_back(call);
  }
  void popClip() override {
    Call call;
    call.kind = "pop";
    calls.push_back(call);
  }
  std::vector<Call> calls;
};

}  // namespace tessilon::platform::display::testing
