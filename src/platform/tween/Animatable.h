#pragma once

namespace tessilon::platform::tween {

class Juggler;

/// Anything a Juggler advances once per frame: tweens, delayed calls, particle systems,
/// other jugglers.
class Animatable {
 public:
  Animatable() = default;
  virtual ~Animatable() = default;
  Animatable(const Animatable&) = delete;
  Animatable& operator=(const Animatable&) = delete;

  /// Moves the object on by the given time in seconds.
  virtual void advanceTime(double seconds) = 0;
  /// Whether advancing it can change anything; while nothing on a juggler animates, the
  /// frame loop may sleep.
  [[nodiscard]] virtual bool isAnimating() const { return true; }
  /// Whether it animates for ever without anyone waiting for it (a pulse, a glow): the
  /// frame loop may show it at a modest rate instead of every frame.
  [[nodiscard]] virtual bool isDecoration() const { return false; }

  /// The juggler that drives this object, or null (not owning; the juggler clears it
  /// when it lets go of the object or is destroyed).
  [[nodiscard]] Juggler* juggler() const { return _juggler; }

 protected:
  /// Takes this object off its juggler at once; during the juggler's advance the object
  /// stays alive until the advance is over, so it may still run its callbacks.
  void detachFromJuggler();

 private:
  friend class Juggler;
  Juggler* _juggler = nullptr;  ///< set by Juggler::add, cleared by Juggler::remove
};

}  // namespace tessilon::platform::tween
