#pragma once
// The exhibitions screen, scene `expozal`: the exhibition the game server runs, with its
// number, prizes, countdown, top five and last winner, the take-part and prize buttons, and
// the strip of entries to vote for. It keeps no exhibition state between visits: every visit
// asks the gateway anew. Built afresh on every entry.
#include <memory>
#include <optional>

#include "engine/net/http_client.h"
#include "exhibitions/expozal_context.h"
#include "shell/main_scene.h"

namespace vandrel::exhibitions {

class ExhibitionHeader;
class ParticipantsStrip;
class TakePartPopup;
class VotePopup;

class ExpozalScene final : public MainScene {
 public:
  explicit ExpozalScene(Game& game);
  ~ExpozalScene() override;

 private:
  void enter(const engine::SceneParams& params) override;
  void leave() override;

  // Posts `info`: the reply redraws the header and the strip.
  void requestRefresh();
  // Posts `info`: the reply redraws only the strip.
  void requestRefreshParticipants();
  void decodeData(const engine::HttpReply& reply);
  void decodeDataParticipants(const engine::HttpReply& reply);
  std::optional<ExhibitionInfo> readInfo(const engine::HttpReply& reply);
  void tick();
  void requestPrize();
  // What the screen shows of the redeem's reply; the prize is stored already.
  void onPrizeReply(bool handedOut);

  std::optional<ExpozalContext> ctx_;
  std::unique_ptr<ExhibitionHeader> header_;
  std::unique_ptr<ParticipantsStrip> strip_;
  std::unique_ptr<TakePartPopup> takePart_;
  std::unique_ptr<VotePopup> vote_;
  // The sign-in warning and the tutorial, on the stage above everything; they go with the scene.
  engine::NodeRef<engine::Group> warning_, tutorial_;
};

}  // namespace vandrel::exhibitions
