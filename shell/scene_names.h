#pragma once
// Every scene of the game by name, in one place: a scene change names its target through
// these, so a misspelt name does not compile. A folder that brings a scene defines it under
// its constant here (worldmap::defineScenes and the like).
namespace vandrel::scenes {

// The shell's own.
inline constexpr const char* loader = "loader";
inline constexpr const char* menu = "menu";
// worldmap/
inline constexpr const char* worldmap = "worldmap";
// auction/: the auction board and the game scene.
inline constexpr const char* choose_container = "choose_container";
inline constexpr const char* game = "game";
// warehouse/
inline constexpr const char* warehouse = "warehouse";
// social/: friends and invite-friends.
inline constexpr const char* friends = "friends";
inline constexpr const char* invite_friends = "invite_friends";
// exhibitions/
inline constexpr const char* expozal = "expozal";
// legacy/: the leaderboard, the car shop and the keyboard settings.
inline constexpr const char* stats = "stats";
inline constexpr const char* shop = "shop";
inline constexpr const char* settings = "settings";

}  // namespace vandrel::scenes
