/*
 * Builds the free-coins window and fills it in steps: the frame appears at once, then a ping, a
 * short timer and the list request lead to the rows, the owed bonuses and the refresh button. The
 * BannerWindow object outlives its display nodes, so each later step looks its node up again
 * through a NodeRef and stops when it is gone. The frame picture stands for one building of the
 * window: its owner binds the ping, the timer and the list reply, so closing or refreshing drops
 * whatever was still on its way.
 */
#include "social/banner_window.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/fs/folders.h"
#include "engine/render/downloaded_picture.h"
#include "shell/game.h"
#include "shell/ui/popup_parts.h"
#include "shell/ui/shadow.h"
#include "social/banner_lists.h"
#include "social/banner_module.h"
#include "social/bonus_payment.h"

namespace vandrel::social {

namespace {

// Every size is multiplied by the module's scale factor `k`, which is 1.
constexpr double k = 1;
constexpr const char* PTSansBold = "PTSansBold";
constexpr const char* kArt = "modules/banners/images/";

// Positions from the window's centre, tied to the window art (900 by 640).
constexpr double kTitleY = -295 * k, kTitleSize = 30 * k, kTitleCoinGap = 36 * k;
// The art's half size is 450 by 320, so the button's centre lies 5 inside the right edge and 5
// above the top edge.
constexpr double kCloseX = 445 * k, kCloseY = -325 * k;
constexpr double kCloseHitW = 200 * k, kCloseHitH = 100 * k;
// Rows stand 143 apart from 219 above the centre: three fit above the refresh button, which
// covers a fourth.
constexpr double kFirstRowY = -219 * k, kRowStep = 143 * k;
constexpr double kRowHalfWidth = 410 * k;
// The box reaches from -395 to -305, which leaves 20 before the texts start at -285.
constexpr double kIconX = -350 * k, kIconBox = 90 * k;
// An icon is fitted into its box, whatever its size; one larger than this a side (a store's
// own icon is 1024) is not decoded.
constexpr int kMaxIconPictureSide = 1024;
constexpr double kBadgeDx = 28 * k, kBadgeDy = 36 * k;
constexpr double kTitleX = -285 * k, kRowTitleDy = -26 * k, kRowTitleSize = 26 * k;
// Wrapped text ends by -285 + 520 = 235, leaving 155 for the bonus, which is right-aligned at 390.
constexpr double kTextDy = -6 * k, kTextSize = 18 * k, kTextWidth = 520 * k;
constexpr double kBonusRight = 390 * k, kBonusSize = 40 * k;
constexpr double kRefreshY = 262 * k, kRefreshLineGap = 13 * k, kRefreshSize = 19 * k;

constexpr engine::Color kTitleInk{70.0 / 255, 40.0 / 255, 10.0 / 255, 1};
constexpr engine::Color kRowInk{40.0 / 255, 30.0 / 255, 20.0 / 255, 1};
// A deep gold: the rows are light paper.
constexpr engine::Color kBonusGold{150.0 / 255, 92.0 / 255, 0, 1};

// The window's own texts stand in Russian in either UI language.
constexpr const char* kTitle = "БЕСПЛАТНЫЕ МОНЕТЫ";
constexpr const char* kRefreshLine1 = "ОБНОВИТЬ. ВОЗМОЖНО,";
constexpr const char* kRefreshLine2 = "ПОЯВИЛИСЬ НОВЫЕ ИГРЫ";

// Adds the screen's art suffix, so the name must be given without suffix or extension. The grid
// picture has no such variants here and is loaded by its full name.
std::string art(const engine::Display& d, const std::string& name) {
  return std::string(kArt) + name + d.screen().artSuffix() + ".png";
}

// A text in the window's font with a light copy 1 unit right of and below it.
engine::Text* addLightShadowed(engine::Display& d, engine::Group* parent, const std::string& s,
                               double x, double y, double size, const engine::Color& ink) {
  engine::Text* t = d.newText(parent, {.text = s, .font = PTSansBold, .fontSize = size, .x = x, .y = y});
  t->setFillColor(ink);
  addShadow(*t, 1, 1, PTSansBold, 255, 255, 255, 0.6);
  return t;
}

}  // namespace

void BannerWindow::show(engine::Group& parent) {
  engine::Display& d = banners_.game().display();
  localGroup_ = &parent;
  engine::Group* window = d.newGroup(&parent);
  window->name = "freeCoinsWindow";
  // With the group at the centre of the content, children are placed by their offset from that
  // centre.
  window->x = d.contentWidth() / 2;
  window->y = d.contentHeight() / 2;
  window_ = window;

  engine::Rect* dim = addBlocker(d, window, 0.5);
  // Cancels the group's own offset, so the blocker lies as it would in a group at the parent's
  // origin. With content 1000 wide the group stands at 500 and the blocker moves back by 500.
  dim->x -= window->x;
  dim->y -= window->y;
  engine::Image* frame = addPicture(d, window, art(d, "window"), 0, 0);
  frame_ = frame;
  addPicture(d, window, std::string(kArt) + "grid.png", 0, 0);

  engine::Text* title = addLightShadowed(d, window, kTitle, 0, kTitleY, kTitleSize, kTitleInk);
  // The coins mirror each other around the measured title: a title 400 wide puts them at -236 and
  // 236.
  const double coinX = title->width() / 2 + kTitleCoinGap;
  addPicture(d, window, art(d, "header-coin"), -coinX, kTitleY);
  addPicture(d, window, art(d, "header-coin"), coinX, kTitleY);

  // Made before the close button, so rows that arrive later are still drawn beneath it.
  engine::Group* rows = d.newGroup(window);
  rows_ = rows;

  // The close button and, over it, a larger spot with the same centre.
  engine::Image* close = addPicture(d, window, art(d, "close"), kCloseX, kCloseY);
  engine::Rect* spot = addHitArea(d, window, kCloseX, kCloseY, kCloseHitW, kCloseHitH);
  spot->name = "freeCoinsClose";
  const engine::NodeRef<engine::Group> keep(window);
  // Closing empties the group but leaves the group itself. The frame goes with the children, which
  // is what stops the pending replies.
  auto closeWindow = [keep] {
    if (engine::Group* g = keep.get()) g->removeChildren();
  };
  onRelease(close, closeWindow);
  onRelease(spot, closeWindow);

  // Comes last because the requests are bound to `frame_` and the rows go into `rows_`; both must
  // be set by now.
  checkAnnouncement();
}

void BannerWindow::checkAnnouncement() {
  engine::Image* frame = frame_.get();
  if (!frame) return;
  Game& game = banners_.game();
  game.platform().http->get(
      game.build().serverAddress + kPingPath, frame->owner(), [this](const engine::HttpReply& reply) {
        engine::Image* shown = frame_.get();
        // The match is exact, so even a trailing line break in the file keeps the list from being
        // requested.
        if (!shown || !reply.ok() || reply.body != "pong") return;
        Game& g = banners_.game();
        // The timer is bound to the same frame, so a window closed during the delay sends no list
        // request.
        g.engine().timers().performWithDelay(shown->owner(), 10, [this](const engine::TimerEvent&) {
          engine::Image* still = frame_.get();
          if (!still) return;
          Game& now = banners_.game();
          banners_.post({{"app_name", now.build().appName},
                         {"system", now.platform().system->platformName()},
                         {"action", "get_banners"}},
                        [this](const engine::HttpReply& list) { saveAnnouncement(list); },
                        still->owner());
        });
      });
}

void BannerWindow::saveAnnouncement(const engine::HttpReply& reply) {
  // A failed reply leaves the window without rows and without the refresh button; it can still be
  // closed.
  if (!reply.ok() || !rows_.get()) return;
  const auto list = readAnnouncementList(reply.body);
  if (!list) {
    banners_.game().engine().console().line("banners: the announcement list is not JSON");
    return;
  }
  std::vector<InstalledApp> installed;
  // Uses the list stored by the last good `getUserInfo` reply, not a fresh one. When it is absent
  // or unreadable, no application counts as installed, so only this game's own row is locked and
  // nothing is paid.
  if (const auto stored = banners_.getSettingBanner("banners_installed_apps"))
    installed = readInstalledApps(*stored).value_or(std::vector<InstalledApp>{});
  if (list->rowsPastBound > 0)
    banners_.game().engine().console().line("banners: " + std::to_string(list->rowsPastBound) + " rows past the " +
                                            std::to_string(kMaxAnnouncementRows) + " the window takes are left out");
  for (size_t i = 0; i < list->rows.size(); ++i) addRow(*list, list->rows[i], i, installed);
  // Added after the rows so that it lies over them, and also when the list has no rows, so the
  // player can ask again.
  addRefreshButton();
}

void BannerWindow::addRow(const AnnouncementList& list, const AnnouncementRow& row, size_t index,
                          const std::vector<InstalledApp>& installed) {
  Game& game = banners_.game();
  engine::Display& d = game.display();

  bool locked = row.appId == list.yourAppId;  // this game itself
  for (const InstalledApp& app : installed) {
    // This game's own row is locked above but skipped here, so it never earns a bonus.
    if (app.app != row.appId || app.app == list.yourAppId) continue;
    locked = true;
    // Payment happens while the row is built. If the installed list names an application twice,
    // the second pass finds it paid and only reports it.
    if (!app.bonusGiven) payBonus(row, app);
  }
  // On other platforms the content width picks the link: 1136 takes the wide one, 1024 the
  // ordinary one.
  const std::string link = banners_.onAndroid()          ? row.links.android
                           : d.contentWidth() > 1100 * k ? row.links.iosWide
                                                         : row.links.ios;

  engine::Group* g = d.newGroup(rows_.get());
  // Index 0 stands at -219, 1 at -76 and 2 at 67.
  g->y = kFirstRowY + static_cast<double>(index) * kRowStep;
  g->name = "freeCoinsRow";
  engine::Image* block = addPicture(d, g, art(d, "block"), 0, 0);
  if (!locked) {
    // The strings are captured by value because the list and its rows are gone once the reply has
    // been handled.
    onRelease(block, [this, link, to = row.appIdText, yours = list.yourAppIdText] {
      // Sent without an owner of the window's, so closing the window does not drop the report, and
      // sent before the link takes the player out of the game.
      banners_.post({{"action", "redirect_save"},
                     {"app", yours},
                     {"adv_id", banners_.advId()},
                     {"path", link},
                     {"to_app", to}});
      banners_.openLink(link);
    });
  }
  engine::Group* iconSlot = d.newGroup(g);  // below the lock, even when the icon comes later

  engine::Text* title = addLightShadowed(d, g, row.title, kTitleX, kRowTitleDy, kRowTitleSize, kRowInk);
  title->anchorX = 0;
  // The shadow is a separate text and needs the same left anchor, or it would stand apart from the
  // title.
  if (auto* s = title->shadow.get()) s->anchorX = 0;
  engine::Text* text = d.newText(g, {.text = row.text,
                                     .font = PTSansBold,
                                     .fontSize = kTextSize,
                                     .width = kTextWidth,
                                     .x = kTitleX,
                                     .y = kTextDy});
  text->anchorX = text->anchorY = 0;
  text->setFillColor(kRowInk);
  // A row without a valid bonus shows "+0", the same as a bonus of zero, but payBonus tells them
  // apart.
  const std::string bonus = row.bonus ? "+" + std::to_string(*row.bonus) : "+0";
  engine::Text* coins = d.newEmbossedText(
      g, {.text = bonus, .font = PTSansBold, .fontSize = kBonusSize, .x = kBonusRight, .y = 0});
  coins->anchorX = 1;
  coins->setFillColor(kBonusGold);

  if (!row.image.empty()) {
    const auto path = banners_.cachePath(row.image);
    const engine::NodeRef<engine::Group> slot(iconSlot);
    if (!path) {
      game.engine().console().line("banners: row " + row.appIdText +
                                   " names an icon that is not a plain file name; left out");
    } else if (engine::fileExists(*path)) {
      showIcon(slot, *path);
    } else {
      // The slot is held by reference only, so an icon that arrives after the window closed finds
      // no group and is not drawn.
      banners_.fetchToCaches(kIconsFolder, row.image, [this, slot, p = *path](bool saved) {
        if (saved) showIcon(slot, p);
      });
    }
  }
  // Added last to cover the texts and the icon slot.
  if (locked) addPicture(d, g, art(d, "block-locked"), 0, 0)->name = "freeCoinsLocked";
}

void BannerWindow::showIcon(const engine::NodeRef<engine::Group>& slot, const std::string& path) {
  engine::Group* g = slot.get();
  if (!g) return;  // the window was closed or rebuilt meanwhile
  engine::Display& d = banners_.game().display();
  // The size is checked before the picture is loaded, so an oversized file is never decoded.
  if (!engine::downloadedPictureFits(banners_.game().engine().console(), path, kMaxIconPictureSide,
                                     "banners: the icon " + path))
    return;
  engine::Image* icon = d.newImage(g, path, kIconX, 0);
  // A file that gives no picture is removed before its size is used for the scale.
  if (icon->missing()) {
    icon->removeSelf();
    return;
  }
  // The smaller ratio keeps the whole icon in the box and its proportions intact: 180 by 90 gives
  // min(0.5, 1) = 0.5, so 90 by 45. Icons smaller than the box are enlarged.
  const double fit = std::min(kIconBox / icon->width(), kIconBox / icon->height());
  icon->xScale = icon->yScale = fit;
  addPicture(d, g, art(d, "install"), kIconX + kBadgeDx, kBadgeDy);
}

void BannerWindow::payBonus(const AnnouncementRow& row, const InstalledApp& installed) {
  Game& game = banners_.game();
  const FormFields report{
      {"app", installed.appText}, {"action", "bonus_received"}, {"adv_id", banners_.advId()}};
  // Checked before the row's bonus, so a payment made earlier is reported again even if the list
  // no longer gives a valid amount.
  if (bonusPaid(banners_, installed.app)) {
    banners_.post(report, {}, {}, Resend::Never);  // paid here already; the server may not have heard of it
    return;
  }
  if (!row.bonus) {
    game.engine().console().line("banners: row " + row.appIdText +
                                 " has no bonus that is a whole number from 0 to " +
                                 std::to_string(kMaxInstallBonus) + "; nothing is paid");
    return;
  }
  // A failed payment is not reported, so it can be tried again the next time the rows are built.
  if (!payInstallBonus(banners_, installed.app, *row.bonus)) return;
  banners_.post(report, {}, {}, Resend::Never);
  banners_.updateNewBanners();
}

void BannerWindow::addRefreshButton() {
  engine::Group* rows = rows_.get();
  if (!rows) return;
  engine::Display& d = banners_.game().display();
  engine::Image* button = addPicture(d, rows, art(d, "refresh"), 0, kRefreshY);
  button->name = "freeCoinsRefresh";
  // The two lines stand at 249 and 275, on either side of the button's centre at 262.
  for (auto [line, dy] : {std::pair{kRefreshLine1, -kRefreshLineGap}, std::pair{kRefreshLine2, kRefreshLineGap}}) {
    engine::Text* t = d.newText(
        rows, {.text = line, .font = PTSansBold, .fontSize = kRefreshSize, .x = 0, .y = kRefreshY + dy});
    t->setFillColor(1, 1, 1);
    addShadow(*t, 1, 1, PTSansBold, 0, 0, 0, 0.5);
  }
  onRelease(button, [this] {
    // This reply is bound to the module, not to the window, so it survives the rebuild below. The
    // new rows use whichever installed list is stored when the announcement list arrives.
    banners_.getUserInfo();
    engine::Group* parent = localGroup_.get();
    // The old children go before show() sets the node references anew, which also drops replies
    // meant for the old frame.
    if (engine::Group* w = window_.get()) w->removeChildren();
    if (parent) show(*parent);
  });
}

}  // namespace vandrel::social
