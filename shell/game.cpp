#include "shell/game.h"

#include <algorithm>

#include "shell/new_player.h"

namespace vandrel {

std::string graphicsX2For(int widthPx, int heightPx) {
  return std::max(widthPx, heightPx) > 960 ? "@2x" : "";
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

std::unique_ptr<Game> Game::open(BuildSettings build, engine::Platform& platform) {
  Parts parts;
  const engine::SystemInfo& system = *platform.system;
  parts.platformName = system.platformName();
  parts.deviceId = deriveDeviceId(build, parts.platformName, system.deviceId());
  parts.uiLanguage = system.uiLanguage();
  const engine::Folders& folders = platform.folders;
  // Damaged text files are reported by their loaders; the game runs on without those texts.
  parts.texts = loadTextTable(folders.resourcePath("texts.json")).value_or(TextTable{});
  parts.names = loadBidderNames(folders.resourcePath("names.json")).value_or(BidderNameLists{});
  parts.tutorial = loadTutorialTexts(folders.resourcePath("tutorial.json"))
                       .value_or(std::vector<TutorialText>{});
  auto dbs = Databases::open(folders.documentsPath("data.db"), folders.resourcePath("data.db"));
  if (!dbs) return nullptr;
  if (!dbs->createTables()) return nullptr;  // the database said why
  parts.dbs = std::move(*dbs);
  return std::unique_ptr<Game>(new Game(std::move(build), platform, std::move(parts)));
}

Game::Game(BuildSettings build, engine::Platform& platform, Parts parts)
    : build_(std::move(build)),
      platform_(platform),
      platformName_(std::move(parts.platformName)),
      integrity_(build_, platformName_, std::move(parts.deviceId)),
      l10n_(std::move(parts.texts), parts.uiLanguage),
      translation_(l10n_.init()),
      names_(chooseBidderNames(parts.names, translation_.lang())),
      tutorialTexts_(std::move(parts.tutorial)),
      dbs_(std::move(parts.dbs)),
      settings_(*dbs_.storage, integrity_),
      warehouse_(*dbs_.storage, integrity_),
      delivery_(*platform.http, build_, settings_, integrity_),
      signIn_(*platform.gameServices, platformName_, settings_, [this] { delivery_.post(); }),
      notifier_(*platform.notifications, *platform.native, platformName_, translation_) {}

void Game::achievmentUnlock(const std::string& id) {
  vandrel::achievmentUnlock(*platform_.gameServices, platformName_, id);
}

void Game::storeStartupSettings() {
  const SettingValue name = getSetting("username");
  userid_ = getSetting("userid").toInt();
  if (name.isZero() || (name.isText() && name.toText().empty())) {
    const char* fallback = translation_.lang() == "ru" ? "Аноним" : "Anonimous";
    setSetting("username", fallback);
    setSetting("alias", fallback);
  }
  if (getSetting("lang").isZero()) setSetting("lang", translation_.lang() == "ru" ? 1 : 2);
  setSetting("userid", 0);
  sound_ = getSetting("nosound") == SettingValue(1) ? 0 : 1;
}

void Game::storeLevelDefault() {
  if (getSetting("level").isZero()) setSetting("level", 1);
}

bool Game::setUpNewPlayerIfNeeded() {
  if (!isNewPlayer(settings_)) return false;
  writeNewPlayerDefaults({settings_, *dbs_.dictionary, warehouse_, platform_.system->epochSeconds(),
                          [this] { notifier_.genNotification(); }});
  return true;
}

}  // namespace vandrel
