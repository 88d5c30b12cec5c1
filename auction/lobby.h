#pragma once
// The online lobby: an overlay on the auction board while the client meets, through the relay,
// the other players who opened the same row of the same city. The first client already waiting
// hosts: it accepts players until the row's count is reached, stores its container as a room on
// the game server (`addRoom`), sends every accepted player to the room and goes there itself.
//
//   lobby_ = std::make_unique<Lobby>(game, popupLayer, {.ownerId = id, .entryTime = t, .cityId = 5});
//   lobby_->enterLobby(gameSceneParams(row, bg), row);
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "auction/board_row.h"
#include "engine/display/display.h"

namespace vandrel {
class Game;
class Relvox;
}  // namespace vandrel

namespace vandrel::auction {

struct LobbyIdentity {
  std::string ownerId;     // `owner_id` of this board
  int64_t entryTime = 0;   // when the board opened, in seconds since the epoch
  int64_t cityId = 0;
};

// "container_lobby_" + city id + aucType + number.
std::string lobbyChannel(int64_t cityId, const std::string& aucType, int number);
// `containerParams` as the JSON text `addRoom` posts, fields in the row's order.
std::string containerParamsJson(const RowRecord& row, const std::string& portBG);

class Lobby {
 public:
  Lobby(Game& game, engine::Group* popupLayer, LobbyIdentity identity);
  ~Lobby();
  Lobby(const Lobby&) = delete;
  Lobby& operator=(const Lobby&) = delete;

  // `enterLobby`: opens the overlay and joins the row's lobby.
  void enterLobby(const RowRecord& row, const std::string& portBG);
  // The close button: leaves the lobby.
  void close();

  // State, for the tests.
  const std::vector<std::string>& playerIDs() const { return playerIDs_; }
  bool entering() const { return entering_; }
  bool participating() const { return participating_; }
  int count() const { return count_; }
  int needed() const { return needed_; }
  const std::string& room() const { return room_; }
  bool open() const;

  // `lobbyListener`, the subscription's callback.
  void lobbyListener(const nlohmann::json& message);

 private:
  void publish(const std::string& action, const std::optional<nlohmann::json>& value = std::nullopt);
  void showPeopleAmount(int count, int needed);
  void makeRoom();
  void roomAdded();
  // The dark layer with the close button; false when the layer has gone.
  bool drawFrame();
  void drawOverlay();
  void showUnreachable();
  void spinMagnifier();

  Game& game_;
  engine::NodeRef<engine::Group> layer_, icons_;
  engine::NodeRef<engine::Image> magnifier_;
  LobbyIdentity id_;
  std::unique_ptr<Relvox> hub_;
  std::vector<std::string> playerIDs_;
  bool entering_ = false;
  bool participating_ = false;
  int count_ = 1;
  int needed_ = 0;
  RowRecord row_;
  std::string portBG_;
  std::string room_;
  double magnifierX_ = 0, magnifierY_ = 0, angle_ = 0;
  uint64_t spinListener_ = 0;
  // Set once the host has gone to its room, so it goes once.
  bool left_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vandrel::auction
