/*
 * Assembles the server from its parts and takes it down again, and runs the operator's credit
 * command. Starting goes upwards: the database, the stores on top of it, the gateways over the
 * stores, then the two network sides. Any step that fails writes its reason to error and returns
 * null, which destroys whatever was built so far. The credit command needs none of the network
 * parts and opens the database by itself.
 */
#include "server/game_server.h"

#include <ctime>

#include "server/banner_catalogue.h"
#include "server/banner_gateway.h"
#include "server/credit_store.h"
#include "server/database.h"
#include "server/delivery_gateway.h"
#include "server/exhibition_gateway.h"
#include "server/exhibition_store.h"
#include "server/friends_gateway.h"
#include "server/game_gateway.h"
#include "server/http_front.h"
#include "server/leaderboard_gateway.h"
#include "server/leaderboard_store.h"
#include "server/log.h"
#include "server/relay.h"
#include "server/room_store.h"
#include "server/vk_friends_get.h"
#include "server/vk_oauth_page.h"
#include "server/vk_photo_page.h"
#include "server/vk_players.h"
#include "server/vk_store.h"
#include "server/vk_users_get.h"
#include "server/vk_wall_post.h"

namespace vandrel::server {

std::unique_ptr<GameServer> GameServer::start(const ServerOptions& options, Log& log,
                                              std::string& error) {
  // The constructor is private, which make_unique cannot reach, hence the plain new. From here the
  // pointer owns everything, so each early return below runs the destructor on a partly filled
  // server; resetting a member that is still null does nothing.
  std::unique_ptr<GameServer> server(new GameServer);
  std::string path = databasePath(options.db, error);
  if (path.empty()) return nullptr;
  server->db_ = Database::open(path, log, error);
  if (!server->db_) return nullptr;
  // The stores are built on a reference to the database, so it has to be open before the first of
  // them.
  server->rooms_ = std::make_unique<RoomStore>(*server->db_);
  server->credits_ = std::make_unique<CreditStore>(*server->db_);
  server->vk_ = std::make_unique<VkStore>(*server->db_);
  server->vkPlayers_ = std::make_unique<VkPlayers>(*server->db_);
  server->leaderboard_ = std::make_unique<LeaderboardStore>(*server->db_);
  server->banners_ = std::make_unique<BannerCatalogue>(*server->db_);
  // The clock returns whole seconds since the epoch, the unit ExhibitionStore expects.
  server->exhibitions_ = std::make_unique<ExhibitionStore>(*server->db_, options.exhibitionSeconds, [] {
    return static_cast<std::int64_t>(std::time(nullptr));
  });
  // A store reports a failed setup through ready() and not from its constructor, so all seven are
  // checked before any gateway gets one.
  if (!server->rooms_->ready() || !server->credits_->ready() || !server->vk_->ready() ||
      !server->vkPlayers_->ready() || !server->leaderboard_->ready() || !server->banners_->ready() ||
      !server->exhibitions_->ready()) {
    error = "cannot set up the tables in " + path;
    return nullptr;
  }

  // One gateway per script; later gateways are added here the same way.
  server->http_ = std::make_unique<HttpFront>(log);
  // The rooms' and the leaderboard's reads share a read transaction while requests keep coming.
  server->http_->afterRequests(Database::kReadHold, [db = server->db_.get()] { db->endRead(); });
  server->http_->add(std::make_unique<GameGateway>(*server->rooms_));
  server->http_->add(
      std::make_unique<DeliveryGateway>(*server->credits_, BuildSettings(), options.platform));
  server->http_->add(std::make_unique<ExhibitionGateway>(*server->exhibitions_));
  server->http_->add(std::make_unique<FriendsGateway>(*server->vkPlayers_));
  server->http_->add(std::make_unique<LeaderboardGateway>(*server->leaderboard_));
  // The social network's stand-in.
  VkStore& vk = *server->vk_;
  server->http_->add(std::make_unique<VkOAuthPage>(vk, options.vk));
  server->http_->add(std::make_unique<VkBlankPage>());
  server->http_->add(std::make_unique<VkUsersGet>(vk));
  server->http_->add(std::make_unique<VkFriendsGet>(vk));
  server->http_->add(std::make_unique<VkWallPost>(vk));
  server->http_->add(std::make_unique<VkPhotoPage>(vk));
  // The cross-promotion banners: the gateway, its pictures and the reachability file.
  auto banners = std::make_unique<BannerGateway>(*server->banners_);
  // Taken before the move below empties banners. The front then owns the gateway while both
  // picture callbacks keep this bare pointer, so the gateway must live as long as they can be
  // called.
  BannerGateway* bannerFiles = banners.get();
  server->http_->add(std::move(banners));
  server->http_->addFiles(BannerGateway::kAdsFolder,
                          [bannerFiles](std::string_view name) { return bannerFiles->adPicture(name); });
  server->http_->addFiles(BannerGateway::kIconsFolder,
                          [bannerFiles](std::string_view name) { return bannerFiles->appIcon(name); });
  server->http_->add(std::make_unique<ReachabilityPage>());

  std::string reason;
  // Gateways and file folders are all registered before the port is bound. The reason is passed on
  // with a prefix that tells which of the two sides failed.
  if (!server->http_->bind(options.bind, options.httpPort, reason)) {
    error = "HTTP: " + reason;
    return nullptr;
  }
  RelayConfig relay;
  relay.host = options.bind;
  relay.port = options.relayPort;
  server->relay_ = Relay::start(relay, log, reason);
  if (!server->relay_) {
    error = "relay: " + reason;
    return nullptr;
  }
  // Comes last, so a relay that cannot start returns above before the HTTP side is told to serve.
  server->http_->start();
  return server;
}

GameServer::~GameServer() {
  // The HTTP side first: its handlers use the database, which goes last.
  http_.reset();
  // The remaining members go in reverse order of declaration, so the stores are destroyed before
  // db_, which is declared first. Keep db_ at the top of the class.
  relay_.reset();
}

// Both ports can be read without a null check because start hands out a server only once http_ and
// relay_ are set.
int GameServer::httpPort() const { return http_->port(); }
int GameServer::relayPort() const { return relay_->port(); }

// Fills path for the caller's own messages. An empty path means none could be determined, and
// opening is then not tried.
std::unique_ptr<Database> openOperatorDatabase(const std::string& option, Log& log, std::string& path) {
  std::string error;
  path = databasePath(option, error);
  std::unique_ptr<Database> db = path.empty() ? nullptr : Database::open(path, log, error);
  if (!db) log.line("vandrel-server: " + error);
  return db;
}

// Returns 0 once the credit is queued and 1 otherwise. A database that did not open has already
// been logged by the helper, so that case adds no second line.
int queueCredit(const CreditOptions& options, Log& log) {
  std::string path;
  std::unique_ptr<Database> db = openOperatorDatabase(options.db, log, path);
  if (!db) return 1;
  CreditStore credits(*db);
  // The credit is queued only if the store is ready; both failures share one message.
  if (!credits.ready() || !credits.queue(options.username, options.credit)) {
    log.line("vandrel-server: the credit could not be stored in " + path);
    return 1;
  }
  log.line("queued for " + options.username + ": energy " + std::to_string(options.credit.energy) +
           ", coins " + std::to_string(options.credit.coins) + ", reputation " +
           std::to_string(options.credit.reputation));
  return 0;
}

}  // namespace vandrel::server
