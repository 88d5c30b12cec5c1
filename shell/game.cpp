/*
 * Builds a running game and hands out its shared parts. Both open() overloads first let gather()
 * load the texts and open the databases, then pass the resulting Parts to the private constructor,
 * which wires the services together. gather() works without a Game, so when a database fails there
 * is no half-built game to take down. The remaining methods mostly pass calls on to the services
 * or swap one of them.
 */
#include "shell/game.h"

#include "shell/screens/intro.h"
#include "shell/services/banners.h"
#include "shell/services/databases.h"
#include "shell/services/delivery.h"
#include "shell/services/exchanges.h"
#include "shell/services/game_services_sign_in.h"
#include "shell/services/notifications.h"
#include "shell/services/sounds.h"
#include "shell/services/timer_list.h"
#include "shell/services/warehouse_rows.h"
#include "shell/ui/art_sheets.h"
#include "shell/ui/market.h"
#include "shell/ui/swipe_tracker.h"

namespace vandrel {

std::string graphicsX2For(int widthPx, int heightPx) {
  return engine::ScreenMetrics::forScreen(widthPx, heightPx).artSuffix();
}

// What open() gathers before the game can be built around it.
struct Game::Parts {
  std::string platformName;
  std::string deviceId;
  TextTable texts;
  std::string uiLanguage;
  BidderNameLists names;
  std::vector<TutorialText> tutorial;
  Databases dbs;
};

// `platform` stays the caller's, so the constructor gets a null owner. gather() has to read
// `build` before the last statement moves it away.
std::unique_ptr<Game> Game::open(BuildSettings build, engine::Platform& platform) {
  auto parts = gather(build, platform);
  if (!parts) return nullptr;
  engine::EngineConfig config;
  config.screenWidth = platform.system->screenWidth();
  config.screenHeight = platform.system->screenHeight();
  config.resourcesDir = platform.folders.resources;
  return std::unique_ptr<Game>(new Game(std::move(build), nullptr, platform,
                                        std::make_unique<engine::Engine>(config), std::move(*parts)));
}

std::unique_ptr<Game> Game::open(BuildSettings build, std::unique_ptr<engine::Engine> engine,
                                 engine::Platform platform) {
  // The platform goes to the heap because the game and its services are given references to it:
  // handing the unique_ptr on leaves the object itself at the same address.
  auto owned = std::make_unique<engine::Platform>(std::move(platform));
  auto parts = gather(build, *owned);
  if (!parts) return nullptr;
  // Taken before the call: the order of argument evaluation is unspecified, so `*owned` written
  // beside `std::move(owned)` could read a pointer already emptied.
  engine::Platform& ref = *owned;
  return std::unique_ptr<Game>(
      new Game(std::move(build), std::move(owned), ref, std::move(engine), std::move(*parts)));
}

std::optional<Game::Parts> Game::gather(const BuildSettings& build, engine::Platform& platform) {
  Parts parts;
  const engine::SystemInfo& system = *platform.system;
  parts.platformName = system.platformName();
  parts.uiLanguage = system.uiLanguage();
  const engine::Folders& folders = platform.folders;
  // Damaged text files are reported by their loaders; the game runs on without those texts.
  parts.texts = loadTextTable(folders.resourcePath("texts.json")).value_or(TextTable{});
  parts.names = loadBidderNames(folders.resourcePath("names.json")).value_or(BidderNameLists{});
  parts.tutorial = loadTutorialTexts(folders.resourcePath("tutorial.json"))
                       .value_or(std::vector<TutorialText>{});
  auto dbs = Databases::open(folders.documentsPath("data.db"), folders.resourcePath("data.db"));
  // Unlike the texts, the databases are required: without them open() returns null.
  if (!dbs) return std::nullopt;
  if (!dbs->createTables()) return std::nullopt;  // the database said why
  // Asked only now: on the desktop the first ask stores the installation's id.
  parts.deviceId = deriveDeviceId(build, parts.platformName, system.deviceId());
  parts.dbs = std::move(*dbs);
  return parts;
}

// Members are initialised in the order game.h declares them, whatever the order here, so a new one
// must be declared after what it uses. `integrity_` needs `platformName_`, `names_` needs
// `translation_`, and `settings_`, `warehouse_` and `delivery_` need `dbs_`. Once a value is moved
// out of `parts`, it is read from its member. `market_` stays null until setMarket(), which must
// come before the first market().
Game::Game(BuildSettings build, std::unique_ptr<engine::Platform> ownedPlatform,
           engine::Platform& platform, std::unique_ptr<engine::Engine> engine, Parts parts)
    : build_(std::move(build)),
      ownedPlatform_(std::move(ownedPlatform)),
      engine_(std::move(engine)),
      platform_(platform),
      platformName_(std::move(parts.platformName)),
      integrity_(build_, platformName_, std::move(parts.deviceId)),
      l10n_(std::move(parts.texts), parts.uiLanguage),
      translation_(l10n_.init()),
      names_(chooseBidderNames(parts.names, translation_.lang())),
      tutorialTexts_(std::move(parts.tutorial)),
      dbs_(std::make_unique<Databases>(std::move(parts.dbs))),
      settings_(*dbs_->storage, integrity_),
      warehouse_(std::make_unique<WarehouseRows>(*dbs_->storage, integrity_)),
      delivery_(std::make_unique<Delivery>(*platform.http, build_, *dbs_->storage, settings_, integrity_)),
      exchanges_(std::make_unique<Exchanges>()),
      signIn_(std::make_unique<GameServicesSignIn>(*platform.gameServices, platformName_, *dbs_->storage, settings_,
                                                   [this] { delivery_->post(); })),
      notifier_(std::make_unique<Notifier>(*platform.notifications, *platform.native, platformName_,
                                           translation_)),
      sheets_(std::make_unique<ArtSheets>(makeArtSheets(""))),
      sounds_(
          std::make_unique<Sounds>(*platform.audio, engine_->timers(), platform.folders.resources)),
      timers_(std::make_unique<TimerList>(engine_->timers())),
      intro_(std::make_unique<Intro>(*engine_, *sounds_)),
      swipe_(std::make_unique<SwipeTracker>(engine_->input(), engine_->timers())),
      banners_(std::make_unique<Banners>()) {
  // The platform answers once a frame, at the frame's start; the script's settle waits on it.
  engine_->addPoller(lifetime_.owner(), [this] { platform_.poll(); });
  engine_->addBusyCheck(lifetime_.owner(), [this] { return platform_.inFlight() > 0; });
}

// This body runs before any member is destroyed. The members then go in reverse order of
// declaration: the services before the engine, and the engine before an owned platform.
Game::~Game() {
  // Scenes hide and go while everything they reach is still here.
  engine_->scenes().removeAll();
  engine_->scenes().collectGarbage();
  lifetime_.reset();
}

// The databases belong to `dbs_`, so the returned reference must not outlive the game.
engine::db::Database& Game::db_storage() {
  return *dbs_->storage;
}
engine::db::Database& Game::db_storage_dict() {
  return *dbs_->dictionary;
}
engine::db::Database& Game::db_storage_mem() {
  return *dbs_->itemCache;
}

bool Game::loggedIntoGC() const {
  return signIn_->loggedIntoGC();
}

void Game::killTimers() {
  timers_->killTimers();
}

// Assigns into the existing object, so a reference taken from sheets() earlier sees the new
// sheets.
void Game::makeSheets(const std::string& graphicsX2) {
  *sheets_ = makeArtSheets(graphicsX2);
}

void Game::setMarket(std::unique_ptr<Market> market) {
  market_ = std::move(market);
}

// Null is ignored, which keeps the constructor's Banners, or the last one installed, in place for
// banners().
void Game::setBanners(std::unique_ptr<Banners> banners) {
  if (banners) banners_ = std::move(banners);
}

void Game::achievmentUnlock(const std::string& id) {
  // The qualifier is needed: unqualified, the name would find this member instead of the free
  // function.
  vandrel::achievmentUnlock(*platform_.gameServices, platformName_, id);
}

}  // namespace vandrel
