#pragma once
// One running game's shared state: build settings, platform name and device id, the three
// databases, the settings store, texts and name lists, and the shell's services and modules
// over the platform. Nothing here is global, so two games can run side by side in one process.
// The services are held behind forward declarations: a file that uses one includes its header.
//
//   auto game = vandrel::Game::open(vandrel::BuildSettings{}, platform);
//   if (!game) return 1;                    // the reason is on the console already
//   (a running game owns its engine and platform: Game::open(build, std::move(engine),
//    std::move(platform)), or startGame() in shell/startup.h, which also runs the start-up)
//   game->getSetting("balance"); game->setSetting("energy", 100);
//   game->translation()["close"]; game->sounds().soundButtons();
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/build_settings.h"
#include "core/integrity.h"
#include "engine/engine.h"
#include "engine/services/platform.h"
#include "shell/location.h"
#include "shell/services/game_texts.h"
#include "shell/services/l10n.h"
#include "shell/services/setting_value.h"
#include "shell/services/settings_store.h"

namespace engine::db {
class Database;
}

namespace vandrel {

struct ArtSheets;
class Banners;
struct Databases;
class Delivery;
class Exchanges;
class GameServicesSignIn;
class Intro;
class Market;
class Notifier;
class Sounds;
class SwipeTracker;
class TimerList;
class WarehouseRows;

// "@2x" when the screen has more than 960 pixels along its longer side.
std::string graphicsX2For(int widthPx, int heightPx);

class Game {
 public:
  // Derives the device id, loads the texts and name lists by the UI language, opens the
  // databases and creates the documents tables. Nothing (after one console line naming the
  // file and the reason) when a database cannot be opened or created; the caller exits then
  // with a non-zero status. platform must outlive the game.
  // (The game makes a headless engine of its own then.)
  static std::unique_ptr<Game> open(BuildSettings build, engine::Platform& platform);
  // A game that owns its engine and its platform: the program and the headless tests. The
  // platform must have been made on the engine's clock.
  static std::unique_ptr<Game> open(BuildSettings build, std::unique_ptr<engine::Engine> engine,
                                    engine::Platform platform);

  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  engine::Engine& engine() { return *engine_; }
  engine::Display& display() { return engine_->display(); }
  // `graphicsX2`: the art-scale suffix of this screen.
  std::string graphicsX2() const { return engine_->display().screen().artSuffix(); }
  // Alive as long as the game: owner of its own timers and replies.
  engine::Owner owner() const { return lifetime_.owner(); }

  const BuildSettings& build() const { return build_; }
  const std::string& platformName() const { return platformName_; }
  // The id every integrity hash is bound to (`device_id`).
  const std::string& device_id() const { return integrity_.deviceId(); }
  const Integrity& integrity() const { return integrity_; }
  engine::Platform& platform() { return platform_; }

  engine::db::Database& db_storage();       // documents
  engine::db::Database& db_storage_dict();  // dictionary
  engine::db::Database& db_storage_mem();   // item cache
  WarehouseRows& warehouse() { return *warehouse_; }

  SettingsStore& settings() { return settings_; }
  SettingValue getSetting(std::string_view key) { return settings_.getSetting(key); }
  void setSetting(std::string_view key, const SettingValue& value) {
    settings_.setSetting(key, value);
  }

  const Translation& translation() const { return translation_; }
  BidderNames& names() { return names_; }
  const std::vector<TutorialText>& tutorialTexts() const { return tutorialTexts_; }

  Delivery& delivery() { return *delivery_; }
  // The owner of what the server has carried out: replies that outlive the screen that asked.
  Exchanges& exchanges() { return *exchanges_; }
  GameServicesSignIn& signIn() { return *signIn_; }
  bool loggedIntoGC() const;
  void achievmentUnlock(const std::string& id);
  Notifier& notifier() { return *notifier_; }
  // `sound`, the switch, is `sounds().sound`.
  Sounds& sounds() { return *sounds_; }
  // The shared list of endlessly repeating timers.
  TimerList& timers() { return *timers_; }
  void killTimers();
  Intro& intro() { return *intro_; }
  // The one random generator of this game; seeded where the design seeds it.
  std::mt19937& random() { return random_; }
  // Module `market`, the coin popups; the start-up loads it.
  Market& market() { return *market_; }
  void setMarket(std::unique_ptr<Market> market);
  // Module `banners`; the social folder installs its own over the shell's empty one.
  Banners& banners() { return *banners_; }
  void setBanners(std::unique_ptr<Banners> banners);
  // What the back key does in the main scenes.
  Location& location() { return location_; }

  // The five image sheets with their sequence tables (`imageSheetCondition`,
  // `sequenceCondition`, ...); start-up makes them for the screen's art scale.
  const ArtSheets& sheets() const { return *sheets_; }
  void makeSheets(const std::string& graphicsX2);
  // The one swipe tracker (`swipeEnable`, `swipeDisable`); detached until enabled.
  SwipeTracker& swipe() { return *swipe_; }

  // `userid`: read by the start-up from the store, which it then resets.
  int64_t userid() const { return userid_; }
  void setUserid(int64_t id) { userid_ = id; }
  static constexpr int energyRedeemValue = 50;  // energy of one hourly refill

 private:
  struct Parts;
  Game(BuildSettings build, std::unique_ptr<engine::Platform> ownedPlatform, engine::Platform& platform,
       std::unique_ptr<engine::Engine> engine, Parts parts);
  static std::optional<Parts> gather(const BuildSettings& build, engine::Platform& platform);

  BuildSettings build_;
  // Owned ones go last, after everything that uses them.
  std::unique_ptr<engine::Platform> ownedPlatform_;
  std::unique_ptr<engine::Engine> engine_;
  engine::Platform& platform_;
  std::string platformName_;
  Integrity integrity_;
  L10n l10n_;
  const Translation& translation_;
  BidderNames names_;
  std::vector<TutorialText> tutorialTexts_;
  std::unique_ptr<Databases> dbs_;
  // Built on the open databases and the members above.
  SettingsStore settings_;
  std::unique_ptr<WarehouseRows> warehouse_;
  std::unique_ptr<Delivery> delivery_;
  std::unique_ptr<Exchanges> exchanges_;
  std::unique_ptr<GameServicesSignIn> signIn_;
  std::unique_ptr<Notifier> notifier_;
  std::unique_ptr<ArtSheets> sheets_;
  std::unique_ptr<Sounds> sounds_;
  std::unique_ptr<TimerList> timers_;
  std::unique_ptr<Intro> intro_;
  std::unique_ptr<SwipeTracker> swipe_;
  int64_t userid_ = 0;
  Location location_;
  std::mt19937 random_;
  std::unique_ptr<Banners> banners_;
  std::unique_ptr<Market> market_;
  engine::Lifetime lifetime_;
};

}  // namespace vandrel
