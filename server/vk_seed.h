#pragma once
// The social graph a fresh stand-in starts with, so that a first sign-in already shows a
// friends list: the stand-in player and a dozen friends, half of whom play the game.
#include <cstdint>
#include <span>

namespace vandrel::server {

struct SeedUser {
  std::int64_t id;
  const char* firstName;
  const char* lastName;
  std::int64_t visits;  // 0: does not play the game yet
};

inline constexpr std::int64_t kSeedPlayer = 777;

// The stand-in player first, then the player's friends.
std::span<const SeedUser> seedUsers();

}  // namespace vandrel::server
