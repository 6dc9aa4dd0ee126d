#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessilon {

/// The one rule that turns what a player typed into the online nickname that is stored.
///
/// A nickname is 1 to 14 of a-z and 0-9, the same on every keyboard and script, so
/// nobody can pass for another player with a look-alike letter and a search by nickname
/// finds it typed on any keyboard. Letters are kept rather than dropped:
/// - capitals are lower-cased (Bert -> bert);
/// - full-width letters and digits and the superscript digits count as their plain
///   forms, as Unicode compatibility (NFKC) reads them;
/// - German umlauts and sharp s are written out as German does (Jürgen -> juergen,
///   Straße -> strasse), since the game speaks German and English; other Latin letters
///   with marks lose the mark (Émile -> emile, Łukasz -> lukasz);
/// - everything else (spaces, punctuation, other scripts, symbols, control and
///   invisible characters) cannot be kept and is reported, and the result is cut to 14.
class NicknameUtil {
 public:
  static constexpr std::size_t MAX_CHARS = 14;

  struct Nickname {
    std::string name;                  ///< what will be stored; "" when nothing could be kept
    std::vector<std::string> dropped;  ///< the characters left out, each once, in order
    bool cut = false;                  ///< the kept letters were longer than MAX_CHARS
  };

  [[nodiscard]] static Nickname fromText(std::string_view utf8);
  /// A dropped character as the player is told about it ("space" for a blank, quoted
  /// otherwise; an invisible one by its code).
  [[nodiscard]] static std::string describe(const std::string& character);
};

}  // namespace tessilon
