#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Painter.h"

namespace tessilon::platform::display {

/// The drawing of a subtree kept as a list of painter calls relative to the subtree's
/// root, replayed under any later transform, alpha and (unchanged) blend mode. This is
/// what flattening keeps: later changes inside the subtree show only when it is recorded
/// again. A texture not held by a shared pointer cannot be kept; the recording then
/// reports itself unusable and the caller draws live.
class DrawCache final : public Painter {
 public:
  /// Starts a new recording; draw into this painter with the state `base()` gives.
  void begin(BlendMode inherited);
  [[nodiscard]] RenderState base() const { return {Matrix{}, 1, _inherited}; }
  [[nodiscard]] bool usable() const { return _usable; }
  [[nodiscard]] BlendMode inherited() const { return _inherited; }
  /// Plays the recording into `target` as if drawn under `state`.
  void replay(Painter& target, const RenderState& state) const;

  // Painter
  void fillRect(const RenderState& state, const Rectangle& local, std::uint32_t color) override;
  void drawTexture(const RenderState& state, const Texture& texture, const Rectangle& local,
                   const Rectangle& sourceRegion, std::uint32_t tint) override;
  void pushClip(const Rectangle& targetRect) override;
  void popClip() override;

 private:
  enum class Kind { Rect, Texture, PushClip, PopClip };
  struct Command {
    Kind kind;
    RenderState state;  ///< relative to the recorded root
    Rectangle rect;     ///< local rectangle, or the clip
    Rectangle source;   ///< texture commands
    std::uint32_t color = 0;
    std::shared_ptr<const Texture> texture;  ///< kept alive for replays
  };
  std::vector<Command> _commands;
  BlendMode _inherited = BlendMode::Normal;  ///< the blend mode the recording inherited
  bool _usable = true;
};

}  // namespace tessilon::platform::display
