/*
 * Gathers the players of one board row over a relay channel and sends them together into one game
 * room. Entering subscribes and announces the player; a client that is still waiting accepts
 * announcements and thereby hosts, while an accepted client stops accepting and waits to be sent
 * on. When the host's count reaches the row's, it posts the room and, on the reply, tells each
 * accepted player where to go before leaving itself. `entering_`, `participating_`, `playerIDs_`
 * and `count_` hold this state, and each entry resets them before it subscribes.
 */
#include "auction/lobby.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "auction/bid_notice.h"
#include "auction/hub_message.h"
#include "auction/relvox.h"
#include "auction/room_gateway.h"
#include "engine/crypto/digest.h"
#include "engine/engine.h"
#include "engine/json/json.h"
#include "engine/json/number_text.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/services/sounds.h"
#include "shell/ui/popup_parts.h"
#include "shell/ui/utf8_helpers.h"

namespace vandrel::auction {

namespace {

constexpr double kBlockerAlpha = 0.85;
constexpr double kSearchY = 300, kIconsY = 384, kIconStep = 80, kSoonY = 470;
constexpr double kMagnifierRadius = 5, kMagnifierStepDegrees = 4;

}  // namespace

// City 5, type `x` and row 3 give `container_lobby_5x3`; players meet only when all three parts
// agree.
std::string lobbyChannel(int64_t cityId, const std::string& aucType, int number) {
  return "container_lobby_" + std::to_string(cityId) + aucType + std::to_string(number);
}

// An ordered object is needed because nlohmann's plain `json` sorts its keys by name.
std::string containerParamsJson(const RowRecord& row, const std::string& portBG) {
  nlohmann::ordered_json j;
  j["data"] = row.data;
  j["hue"] = row.hue;
  j["itemsPrice"] = row.itemsPrice;
  j["buyersAmount"] = row.buyersAmount;
  j["aucType"] = row.aucType;
  j["portBG"] = portBG;
  j["number"] = row.number;
  return j.dump();
}

// `hub_` stays null when the platform has no TCP or the relay settings are unusable; `enterLobby`
// then shows the unreachable message.
Lobby::Lobby(Game& game, engine::Group* popupLayer, LobbyIdentity identity) : game_(game), id_(std::move(identity)) {
  layer_ = popupLayer;
  // The board's relay client: made at each entry, connected only when the lobby subscribes.
  if (game.platform().tcp)
    hub_ = Relvox::create(game.engine(), *game.platform().tcp, game.build().relayServer(), game.build().relayPort,
                          popupLayer ? popupLayer->owner() : game.owner());
}

// The spin listener captures `this`, so it has to go before the lobby does.
Lobby::~Lobby() {
  game_.engine().removeFrameListener(spinListener_);
  if (hub_) hub_->unsubscribe();
}

// The children tell the state: `drawFrame` fills the layer and `close` empties it.
bool Lobby::open() const {
  engine::Group* layer = layer_.get();
  return layer && layer->numChildren() > 0;
}

void Lobby::publish(const std::string& action, const std::optional<nlohmann::json>& value) {
  if (!hub_) return;
  hub_->publish(hubMessage(action, id_.ownerId, static_cast<double>(game_.engine().clock().millisSinceStart()), value));
}

// Joins as a possible host. The count starts at 1 for the player itself, and `room_` and `left_`
// are reset because either one, left over from an earlier entry, would stop `makeRoom` or
// `roomAdded` from doing anything.
void Lobby::enterLobby(const RowRecord& row, const std::string& portBG) {
  row_ = row;
  portBG_ = portBG;
  needed_ = static_cast<int>(row.buyersAmount);
  count_ = 1;
  playerIDs_.clear();
  entering_ = participating_ = false;
  room_.clear();
  left_ = false;
  drawOverlay();
  showPeopleAmount(count_, needed_);

  const bool ok = hub_ && hub_->subscribe({.channel = lobbyChannel(id_.cityId, row.aucType, row.number),
                                           .callback = [this](const nlohmann::json& m) { lobbyListener(m); }});
  if (ok) {
    // Set only after a successful subscription; while it is true, other players' announcements are
    // accepted.
    entering_ = true;
    publish("i_want_to_play");
    return;
  }
  showUnreachable();
}

void Lobby::showUnreachable() {
  // The message alone: the search, its players and the start promised would tell otherwise.
  game_.engine().removeFrameListener(spinListener_);
  if (!drawFrame()) return;
  engine::Display& d = game_.display();
  addShadowedText(d, layer_.get(), game_.translation()["server_unavailable"], d.contentWidth() / 2,
                  d.contentHeight() / 2, 36);
}

bool Lobby::drawFrame() {
  engine::Group* layer = layer_.get();
  if (!layer) return false;
  layer->removeChildren();
  engine::Display& d = game_.display();
  const double W = d.contentWidth();
  addBlocker(d, layer, kBlockerAlpha);
  engine::Image* closeButton = addArt(d, layer, "close-btn", W - 50, 60);
  closeButton->name = "lobbyClose";
  ShadowedText exit = addShadowedText(d, layer, game_.translation()["exit"], W - 90, 60, 32);
  // Anchored at the right edge, so a longer translation grows away from the close button.
  exit.text->anchorX = exit.shadow->anchorX = 1;
  onRelease(closeButton, [this] { close(); });
  return true;
}

void Lobby::drawOverlay() {
  if (!drawFrame()) return;
  engine::Group* layer = layer_.get();
  engine::Display& d = game_.display();
  const Translation& t = game_.translation();
  const double cx = d.contentWidth() / 2;

  ShadowedText search = addShadowedText(d, layer, t["player_search"], cx - 24, kSearchY, 40);
  // Measured from the drawn text: the centre of the circle lies 36 beyond its right edge, whatever
  // the length of the translation.
  magnifierX_ = cx - 24 + search.text->width() / 2 + 36;
  magnifierY_ = kSearchY;
  angle_ = 0;
  magnifier_ = addArt(d, layer, "lupa-icon", magnifierX_ + kMagnifierRadius, magnifierY_);
  engine::Group* icons = d.newGroup(layer);
  icons->name = "lobbyIcons";
  icons_ = icons;
  addShadowedText(d, layer, t["auction_starts_soon"], cx, kSoonY, 32);

  // The magnifier circles about its place, 4 degrees a frame.
  game_.engine().removeFrameListener(spinListener_);
  // The previous listener is removed first; two of them at once would turn the magnifier at double
  // speed.
  spinListener_ = game_.engine().addFrameListener(layer->owner(), [this](const engine::FrameEvent&) { spinMagnifier(); });
}

// At 4 degrees a frame a full turn takes 90 frames.
void Lobby::spinMagnifier() {
  engine::Image* m = magnifier_.get();
  if (!m) return;
  angle_ += kMagnifierStepDegrees;
  const double rad = angle_ * 3.14159265358979323846 / 180;
  m->x = magnifierX_ + kMagnifierRadius * std::cos(rad);
  m->y = magnifierY_ + kMagnifierRadius * std::sin(rad);
}

void Lobby::showPeopleAmount(int count, int needed) {
  engine::Group* icons = icons_.get();
  if (!icons) return;
  icons->removeChildren();
  engine::Display& d = game_.display();
  // Centres the row on the screen: for 4 players the first icon lies 120 left of the middle, and
  // the others follow at -40, 40 and 120. With `needed` at 0 the loop draws nothing.
  const double first = d.contentWidth() / 2 - kIconStep * (needed - 1) / 2;
  for (int i = 0; i < needed; ++i)
    addArt(d, icons, i < count ? "player-search-green" : "player-search-grey", first + kIconStep * i, kIconsY);
}

// Runs the lobby's protocol. A message without a text action and owner is ignored, and so is one
// bearing this client's own id, which keeps a client from accepting itself.
void Lobby::lobbyListener(const nlohmann::json& message) {
  if (!message.is_object()) return;
  const std::optional<std::string> action = engine::jsonStringField(message, "action");
  const std::optional<std::string> owner = engine::jsonStringField(message, "owner");
  if (!action || !owner || *owner == id_.ownerId) return;

  if (*action == "who_wants_to_play") {
    // Only a client that has accepted nobody and has not been accepted answers. Answering ends its
    // own hosting, since `entering_` turns false, and `participating_` keeps it from answering
    // again.
    if (playerIDs_.empty() && !participating_) {
      publish("i_want_to_play", *owner);
      participating_ = true;
      entering_ = false;
    }
  } else if (*action == "imOutta!") {
    // Taken before the erase, so that the departure of the last accepted player still redraws the
    // icons.
    const bool wasEmpty = playerIDs_.empty();
    const auto it = std::find(playerIDs_.begin(), playerIDs_.end(), *owner);
    if (it != playerIDs_.end()) {
      playerIDs_.erase(it);
      // Lowered only for a listed player; a leave message from anyone else, or a repeated one,
      // does not change the count.
      --count_;
    }
    if (!wasEmpty) showPeopleAmount(count_, needed_);
    // After someone leaves, a host starts its room with the next player it accepts.
    needed_ = 0;
  } else if (*action == "i_want_to_play") {
    if (!entering_) return;
    // A player announcing itself twice is counted once.
    if (std::find(playerIDs_.begin(), playerIDs_.end(), *owner) != playerIDs_.end()) return;
    playerIDs_.push_back(*owner);
    ++count_;
    showPeopleAmount(count_, needed_);
    // Everyone on the channel hears this, so `receiver` names the one player it is meant for.
    publish("ok_you_in", nlohmann::json{{"receiver", *owner}}.dump());
    // A row for 3 starts at count 1, reaches 2 with the first accepted player and 3 with the
    // second, which makes the room.
    if (count_ >= needed_) makeRoom();
  } else if (*action == "ok_you_in") {
    const auto v = valueRecord(message);
    // A missing `receiver` is an empty optional and equals no id, so such a message is ignored
    // too.
    if (!v || engine::jsonStringField(*v, "receiver") != id_.ownerId) return;
    participating_ = true;
    // From here on the announcements of others are left to the host that accepted this client.
    entering_ = false;
    playerIDs_.clear();
    ++count_;
    showPeopleAmount(count_, needed_);
  } else if (*action == "go_to_room") {
    const auto v = valueRecord(message);
    if (!v || engine::jsonStringField(*v, "receiver") != id_.ownerId) return;
    const auto room = engine::jsonStringField(*v, "room");
    if (!room) return;
    // The relay client expects this: its read loop holds its own reference to the callback and
    // stops when the session has changed.
    if (hub_) hub_->unsubscribe();
    engine::SceneParams p;
    p.set("online", 1).set("room", *room);
    // A missing or non-numeric hue leaves the parameter unset, while a missing `portBG` falls back
    // to the one this client entered with.
    if (auto hue = v->find("hue"); hue != v->end() && hue->is_number()) p.set("hue", hue->get<double>());
    p.set("portBG", engine::jsonStringField(*v, "portBG").value_or(portBG_));
    // The name the player bids under in the room, cut as any bidder's name is.
    p.set("yourName", utf8sub(engine::jsonStringField(*v, "yourName").value_or(game_.translation()["anonymous"]), 1,
                              kMaxBidderNameLength));
    game_.engine().scenes().gotoScene(scenes::game, std::move(p));
  }
}

// A filled `room_` also serves as the mark that the request has been made.
void Lobby::makeRoom() {
  // One room per lobby: players accepted while its reply is awaited go to the same room.
  if (!room_.empty()) return;
  std::mt19937& random = game_.random();
  const double draw = std::uniform_real_distribution<double>(0, 1)(random);
  // The room's key is 32 hexadecimal digits, made from a random draw and the time the board
  // opened.
  room_ = engine::crypto::md5Hex(engine::numberText(draw) + std::to_string(id_.entryTime));
  // The reply is not read: on an error too the players go to the room.
  const bool posted = postGameGateway(game_,
                                      {{"action", "addRoom"}, {"room", room_}, {"container", containerParamsJson(row_, portBG_)}},
                                      game_.owner(), [this, alive = std::weak_ptr<bool>(alive_)](const engine::HttpReply&) {
                                        // The request belongs to the game and may outlive the
                                        // lobby, so the reply touches `this` only while `alive_`
                                        // exists.
                                        if (alive.lock()) roomAdded();
                                      },
                                      Resend::Allowed);
  // When the request could not be posted, the players are sent on at once instead of waiting for a
  // reply.
  if (!posted) roomAdded();
}

void Lobby::roomAdded() {
  // A room goes to the game once, whatever further replies come.
  if (left_) return;
  left_ = true;
  const std::string anonymous = game_.translation()["anonymous"];
  for (size_t i = 0; i < playerIDs_.size(); ++i) {
    // The host is number 1, so the first accepted player is 2 and the second 3. `playersAmount`
    // counts the accepted players without the host.
    nlohmann::json v = {{"receiver", playerIDs_[i]}, {"room", room_}, {"hue", row_.hue}, {"portBG", portBG_},
                        {"playersAmount", playerIDs_.size()}, {"yourName", anonymous + " " + std::to_string(i + 2)}};
    publish("go_to_room", v.dump());
  }
  // Only after the loop, because publishing needs the open socket.
  if (hub_) hub_->unsubscribe();
  engine::SceneParams p;
  p.set("online", 1).set("room", room_).set("hue", static_cast<double>(row_.hue)).set("portBG", portBG_);
  p.set("yourName", anonymous + " 1");
  game_.engine().scenes().gotoScene(scenes::game, std::move(p));
}

void Lobby::close() {
  game_.sounds().soundButtons();
  if (engine::Group* layer = layer_.get()) layer->removeChildren();
  game_.engine().removeFrameListener(spinListener_);
  playerIDs_.clear();
  participating_ = entering_ = false;
  // Sent before unsubscribing, which closes the socket; otherwise a host would keep this player in
  // its count.
  publish("imOutta!");
  if (hub_) hub_->unsubscribe();
}

}  // namespace vandrel::auction
