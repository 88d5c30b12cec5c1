#include "exhibitions/expozal_scene.h"

#include "engine/engine.h"
#include "exhibitions/exhibition_exchanges.h"
#include "exhibitions/exhibition_header.h"
#include "exhibitions/exhibition_requests.h"
#include "exhibitions/expozal_layout.h"
#include "exhibitions/participants_strip.h"
#include "exhibitions/prize_redeem.h"
#include "exhibitions/sent_entry.h"
#include "exhibitions/take_part_popup.h"
#include "exhibitions/vote_popup.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/screens/authorize_warning.h"
#include "shell/screens/tutorial.h"
#include "shell/services/form_post.h"
#include "shell/services/sounds.h"
#include "shell/services/timer_list.h"
#include "shell/ui/popup_parts.h"

namespace vandrel::exhibitions {

ExpozalScene::ExpozalScene(Game& game) : MainScene(game, {.enteringEvent = "enteringExpozal"}) {}

ExpozalScene::~ExpozalScene() = default;

void ExpozalScene::enter(const engine::SceneParams&) {
  Game& game = this->game();
  engine::Display& d = game.display();
  // 1, 2. The base has logged the entry, discarded the loader and emptied the shared timers.
  // 3. The identity flag, and an empty entry.
  ctx_.emplace(ExpozalContext{.game = game, .items = ItemLookup(game.db_storage_dict())});
  ExpozalContext& ctx = *ctx_;
  ctx.identity = isSignedIn(game.settings());
  ctx.requestRefresh = [this] { requestRefresh(); };

  // 4. The countdown tick.
  engine::Group* root = this->root();
  game.timers().add(root->owner(), 1000, [this](const engine::TimerEvent&) { tick(); });

  // 5. The background.
  addBackdrop(d, root, "images/lk-bg" + game.graphicsX2() + ".jpg");
  ctx.header = d.newGroup(root);
  ctx.strip = d.newGroup(root);

  // 6. The menu button; the world map empties the timer list when the change to it happens.
  // It shrinks with the header, so that it keeps clear of the exhibition plate.
  const double s = headerScale(d.contentWidth());
  engine::Image* menu = addArt(d, root, "menu-btn", kMenuX * s, kMenuY * s);
  menu->xScale = menu->yScale = s;
  menu->name = "menuButton";
  onRelease(menu, [&game] {
    game.sounds().soundButtons();
    game.engine().scenes().gotoScene(scenes::worldmap);
  });
  ctx.popupLayer = d.newGroup(root);
  ctx.slotLayer = d.newGroup(root);
  ctx.pickerLayer = d.newGroup(root);

  header_ = std::make_unique<ExhibitionHeader>(
      ctx, [this] { takePart_->open(); }, [this] { requestPrize(); });
  strip_ = std::make_unique<ParticipantsStrip>(
      ctx, [this](int position) { vote_->open(position); }, [this] { requestRefreshParticipants(); });
  takePart_ = std::make_unique<TakePartPopup>(ctx);
  vote_ = std::make_unique<VotePopup>(ctx);

  // 7. The exhibition from the server, after a prize kept from an earlier visit is written;
  // 8. the back key comes from the base.
  storeKeptPrize(game);
  requestRefresh();
  // 9. The tutorial, 10. the sign-in warning, in that order; but the step stands above the
  // warning: the warning's way on leaves for the friends, and a step under it could never be
  // answered, so the tutorial would stop here.
  engine::Group* tutorial = d.newGroup(&d.stage());
  tutorial_ = tutorial;
  showTutorial(game, *tutorial, "expozal");
  warning_ = authorizeWarning(game);
  tutorial->toFront();
}

void ExpozalScene::leave() {
  if (engine::Group* w = warning_.get()) w->removeSelf();
  if (engine::Group* t = tutorial_.get()) t->removeSelf();
  vote_.reset();
  takePart_.reset();
  strip_.reset();
  header_.reset();
  ctx_.reset();
}

void ExpozalScene::requestRefresh() {
  postExhibition(game(), infoBody(identity(game())), root()->owner(),
                 [this](const engine::HttpReply& reply) { decodeData(reply); }, Resend::Allowed);
}

void ExpozalScene::requestRefreshParticipants() {
  postExhibition(game(), infoBody(identity(game())), root()->owner(),
                 [this](const engine::HttpReply& reply) { decodeDataParticipants(reply); }, Resend::Allowed);
}

std::optional<ExhibitionInfo> ExpozalScene::readInfo(const engine::HttpReply& reply) {
  if (reply.networkError) return std::nullopt;
  std::optional<ExhibitionInfo> info = readExhibitionInfo(reply.body);
  engine::Console& console = game().engine().console();
  if (!info) {
    console.line("exhibitions: the exhibition info is not a JSON object; the screen stays as it was");
  } else {
    if (info->droppedEntries > 0)
      console.line("exhibitions: " + std::to_string(info->droppedEntries) +
                   " participant entries of the wrong shape are left out");
    if (info->entriesPastBound > 0)
      console.line("exhibitions: " + std::to_string(info->entriesPastBound) + " participant entries past the " +
                   std::to_string(kMaxParticipants) + " the strip takes are left out");
  }
  if (info && info->timeLeftRefused)
    console.line("exhibitions: time_left is not a whole number of seconds within " +
                 std::to_string(kMaxTimeLeftSeconds) + " of the end; it is left out");
  if (info && info->wincountRefused)
    console.line("exhibitions: wincount is not a whole number from 0 to " + std::to_string(kMaxWinCount) +
                 "; the stored count stays");
  return info;
}

void ExpozalScene::decodeData(const engine::HttpReply& reply) {
  std::optional<ExhibitionInfo> info = readInfo(reply);
  if (!info) return;
  if (info->wincount) game().setSetting("wincount", *info->wincount);
  // An entry whose answer never came is settled before anything is drawn from this info.
  settleSent(game(), *info);
  if (!info->timeLeft) return;
  ctx_->secondsLeft = *info->timeLeft;
  ctx_->info = std::move(*info);
  header_->draw();
  strip_->draw();
}

void ExpozalScene::decodeDataParticipants(const engine::HttpReply& reply) {
  std::optional<ExhibitionInfo> info = readInfo(reply);
  if (!info) return;
  if (info->timeLeft) ctx_->secondsLeft = *info->timeLeft;
  ctx_->info = std::move(*info);
  strip_->draw();
}

void ExpozalScene::tick() {
  --ctx_->secondsLeft;
  header_->showCountdown();
}

void ExpozalScene::requestPrize() {
  if (!ctx_->identity) return;
  // What the server hands out is stored by the game, also when this screen has gone.
  if (postRedeem(game(), root()->owner(), [this](bool handedOut) { onPrizeReply(handedOut); }))
    game().sounds().soundButtons();
}

void ExpozalScene::onPrizeReply(bool handedOut) {
  if (!handedOut) return;
  ctx_->popupLayer->removeChildren();
  requestRefresh();
}

}  // namespace vandrel::exhibitions
