#pragma once
// The name the start-up stores for a player who has none: one per language. The online
// auction tells such a name from a name of the player's own (a sign-in). And the bound on a
// player's name.
#include <cstdint>
#include <string_view>

namespace vandrel {

// A player's name is cut to this many characters before it is stored from the network and
// again when it goes with a request's identity: no place shows more, and a name stored whole
// before the cut would make every such request larger than the server takes.
inline constexpr int64_t kMaxUserNameLength = 64;

inline constexpr std::string_view kDefaultNameRu = "Аноним";
inline constexpr std::string_view kDefaultNameEn = "Anonimous";

// "Аноним" for lang "ru", "Anonimous" otherwise.
inline std::string_view defaultPlayerName(std::string_view lang) {
  return lang == "ru" ? kDefaultNameRu : kDefaultNameEn;
}

// Either default name, whatever the language now.
inline bool isDefaultPlayerName(std::string_view name) {
  return name == kDefaultNameRu || name == kDefaultNameEn;
}

}  // namespace vandrel
