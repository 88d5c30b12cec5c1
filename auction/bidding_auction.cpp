/*
 * Runs an auction from two repeating timers that meet in book_. The bid tick may append a computer
 * bid and then steps the countdown down; the faster refresh takes the bids not yet shown out of
 * book_, turns them into rows and notices the end. At the end both timers stop, the result popup
 * is built and the engine's announceResult decides what follows. After a win, openContainer pays
 * first and only then hands the screen to the unpacking, which menuTapped consults from then on.
 * init must run before anything else, as it creates the panel, rows and bar that the other steps
 * use.
 */
#include "auction/bidding_auction.h"

#include "auction/bid_notice.h"
#include "auction/container_generator.h"
#include "engine/engine.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/services/sounds.h"
#include "shell/services/timer_list.h"
#include "shell/ui/market.h"
#include "shell/ui/utf8_helpers.h"

namespace vandrel::auction {

namespace {
// Upper end of the draw for j: over a top bid of 300 the largest jump tried is ten steps of 100,
// to 1300.
constexpr int64_t kMostJump = 10;
}  // namespace

BiddingAuction::BiddingAuction(Game& game) : game_(game) {}

BiddingAuction::~BiddingAuction() = default;

void BiddingAuction::init(const AuctionStage& stage, std::shared_ptr<ObjectArray> objects,
                          int64_t buyersAmount, int64_t lotValue) {
  Game& g = game_;
  engine::Display& d = g.display();
  engine::Group* layer = stage.eBayLayer;
  // The nodes of an earlier auction go before the panel, list and popup group are built anew on
  // the same layer.
  layer->removeChildren();

  book_.reset();
  bidders_.clear();
  bidChance_ = kBidChance;
  passed_ = false;
  win_ = false;
  result_.reset();
  unpacking_.reset();
  container_ = stage.container;
  // A null array becomes an empty one, so later code such as showAuctionResult can dereference
  // objects_ without a check.
  objects_ = objects ? std::move(objects) : std::make_shared<ObjectArray>();
  // The name goes out in the player's bid notices, which no reader takes longer.
  playerName_ = utf8sub(g.getSetting("username").toText(), 1, kMaxBidderNameLength);
  layer_ = layer;

  panel_ = std::make_unique<BidPanel>(
      g, layer, [this] { raise(); }, [this] { pass(); });
  engine::Group* list = d.newGroup(layer);
  list->name = "bidList";
  list_ = list;
  list->x = d.contentWidth();
  rows_ = std::make_unique<BidRows>(g, list);
  engine::Group* popups = d.newGroup(layer);
  popups->name = "auctionPopups";
  popups_ = popups;

  // Both timers are bound to the layer's owner, and their ids are kept so that refreshBids can
  // cancel them when the auction ends.
  const engine::Owner screen = layer->owner();
  timerRefresh_ = g.timers().add(screen, kRefreshMs, [this](const engine::TimerEvent&) { refreshBids(); });
  timerBid_ = g.timers().add(screen, kBidMs, [this](const engine::TimerEvent&) { bidTick(); });

  lotValue_ = lotValue;
  // The hook runs after bidders_ was cleared and lotValue_ set: bidders it adds survive, and it
  // can already read the lot's value.
  prepare(buyersAmount);
  bar_ = std::make_unique<TopBar>(g, stage.localGroup, barVariant(), layer);
  g.setSetting("games", g.getSetting("games").toInt() + 1);
}

TopBarVariant BiddingAuction::barVariant() {
  return {.menu = TopBarVariant::MenuButton{.action = [this] { menuTapped(); }},
          .showReputation = false};
}

void BiddingAuction::bidTick() {
  // Outside a running auction a tick neither bids nor touches the countdown.
  if (!book_.running()) return;
  Game& g = game_;
  std::mt19937& random = g.random();
  const int64_t now = g.engine().clock().epochSeconds();
  // Re-seeded on every tick, so two ticks within one second draw the same numbers.
  random.seed(static_cast<std::mt19937::result_type>(now));
  // With kBidChance at 2, one tick in two tries a bid; below five seconds tickChance gives 1, so
  // every tick outside the cool-down tries.
  const int64_t chance = tickChance(bidChance_, book_.countdown());
  const bool coolDown = inCoolDown(book_.bids(), passed_, now);
  if (drawUniform(random, 1, chance) == 1 && !coolDown) {
    const int64_t j = book_.bids().empty() ? 1 : drawUniform(random, 1, kMostJump);
    const Candidate c = computerCandidate(book_.bids(), j, highestLimit(bidders_));
    panel_->showRaiseStep(c.shownStep, tickMovesCoin());
    if (g.getSetting("balance").toInt() < c.value) panel_->dim();
    // The candidate's value is fixed before a bidder is sought; when nobody is eligible the list
    // stays as it is and the countdown still steps down.
    const auto eligible = eligibleBidders(bidders_, book_.lastBidder(), static_cast<double>(c.value));
    if (!eligible.empty()) {
      // Both ends of drawUniform are included, hence size - 1: three eligible bidders give an
      // index of 0 to 2. The check above keeps the range from becoming 0 to -1.
      const ComputerBidder* bidder =
          eligible[static_cast<size_t>(drawUniform(random, 0, static_cast<int64_t>(eligible.size()) - 1))];
      book_.append({c.value, now, bidder->name}, false);
      panel_->setRaiseGrey(false);
      g.sounds().soundRaised();
    }
  }
  // Stepping down comes last, so the chance above was judged by the countdown as it stood before
  // this tick.
  book_.tickDown();
  panel_->showCountdown(book_.countdown());
}

void BiddingAuction::refreshBids() {
  const AuctionBook::Refresh r = book_.refresh();
  for (size_t i = 0; i < r.shown.size(); ++i) rows_->addRow(r.shown[i], i, playerName_);
  // Rows for the last bids are already in place here, so the end looks fall on the true newest
  // rows. Cancelling both timers keeps a later refresh from building the result a second time.
  if (r.ends) {
    game_.engine().timers().cancel(timerRefresh_);
    game_.engine().timers().cancel(timerBid_);
    showAuctionResult();
  }
  rows_->trim();
  // Marking comes after the rows were added; the next refresh then starts from the bids appended
  // since.
  book_.markShown();
}

void BiddingAuction::showAuctionResult() {
  engine::Group* layer = layer_.get();
  engine::Group* popups = popups_.get();
  const Bid* top = book_.top();
  // Layer and popup group are node references that may have gone with the screen, and
  // announceResult takes the top bid by reference, so all three must exist.
  if (!layer || !popups || !top) return;
  layer->insert(popups);
  popups->x = popups->y = 0;
  const int64_t price = containerPrice(*objects_);
  result_ = std::make_unique<ResultPopup>(game_, popups);
  rows_->showEnd();
  announceResult(*top, price);
}

bool BiddingAuction::playerHoldsTopBid() const {
  const Bid* top = book_.top();
  return top && top->name == playerName_;
}

// The bid goes through the same list as the computer's, marked as the player's by the last
// argument. The label looks one raise ahead: after a bid of 300 it shows 100.
void BiddingAuction::placePlayerBid(int64_t value) {
  book_.append({value, game_.engine().clock().epochSeconds(), playerName_}, true);
  panel_->showRaiseStep(bidStep(value));
}

void BiddingAuction::usePass() {
  // With 1, tickChance gives 1 at any countdown and the draw from 1 to 1 always hits; passed_
  // lifts the cool-down that would still hold the bid back.
  bidChance_ = 1;
  passed_ = true;
}

// The new id must replace the old one in timerBid_, or the end of the auction would cancel the
// wrong timer. Without a layer there is no owner to bind to, and nothing changes.
void BiddingAuction::replaceBidTimer(int periodMs) {
  engine::Group* layer = layer_.get();
  if (!layer) return;
  game_.engine().timers().cancel(timerBid_);
  timerBid_ = game_.timers().add(layer->owner(), periodMs,
                                 [this](const engine::TimerEvent&) { bidTick(); });
}

void BiddingAuction::openNoMoney() {
  engine::Group* layer = layer_.get();
  engine::Group* popups = popups_.get();
  if (!layer || !popups) return;
  layer->insert(popups);
  popups->x = popups->y = 0;
  game_.market().noMoney(kNoCoins, popups);
}

// Between a win and the opening of the container win_ is set but unpacking_ is still null, and a
// tap does nothing.
void BiddingAuction::menuTapped() {
  // Leaving pays nothing and counts nothing beyond the `games` of init; the world map's
  // entry and this screen's hide cancel the shared timers.
  if (!win_) {
    game_.engine().scenes().gotoScene(scenes::worldmap);
    return;
  }
  // After a win the menu sells what is left and settles, once every object has been opened.
  if (unpacking_) {
    unpacking_->sellAll(/*evenAtZero=*/true);
    unpacking_->showSettlement();
  }
}

int64_t BiddingAuction::winningPrice() const {
  const Bid* top = book_.top();
  return top ? top->value : 0;
}

void BiddingAuction::openContainer() {
  if (!book_.top()) return;
  // The payment comes first: a panel standing on a payment that was not stored would let the
  // player sell what was never paid for. Its failure has said so on the console; the player
  // goes back to the map as before the payment.
  auto unpacking = std::make_unique<UnpackingScreen>(game_, unpackingHost(winningPrice()));
  if (!unpacking->payForContainer()) {
    backToWorldmap();
    return;
  }
  // Only a paid screen reaches the member. After a failed payment unpacking_ stays null, so
  // menuTapped has nothing it could sell.
  unpacking_ = std::move(unpacking);
  unpacking_->showSortingPanel();
  bar_->showCoins();
}

UnpackingHost BiddingAuction::unpackingHost(int64_t pricePaid) {
  UnpackingHost host;
  host.screen = layer_.get();
  host.container = container_.get();
  host.slideAway = {panel_ ? panel_->group() : nullptr, list_.get()};
  host.objects = objects_;
  host.pricePaid = pricePaid;
  host.online = online();
  // The bar is looked up when the callback runs, not when the host is filled, and a missing bar is
  // skipped.
  host.showCoins = [this] {
    if (bar_) bar_->showCoins();
  };
  return host;
}

// Without the layer, callers still get an Owner, one whose check returns false.
engine::Owner BiddingAuction::screenOwner() const {
  engine::Group* layer = layer_.get();
  return layer ? layer->owner() : engine::Owner([] { return false; });
}

void BiddingAuction::backToWorldmap() { game_.engine().scenes().gotoScene(scenes::worldmap); }

}  // namespace vandrel::auction
