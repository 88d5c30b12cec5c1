// The friends scenes and the banners' interstitial and free-coins window, as the layout check
// opens them. What they need from the network the in-process HTTP fake answers.
#include <gtest/gtest.h>

#include "engine/json/json.h"
#include "layout/screens.h"
#include "server/banner_art.h"
#include "server/vk_avatar.h"
#include "shell/game.h"
#include "shell/scene_names.h"
#include "shell/services/banners.h"

namespace layout_check {

namespace {

using testing_support::GameRun;
using testing_support::HttpFake;

constexpr long long kPlayer = 777;
// Names as long as the network gives them; the rows cut or shrink them.
constexpr const char* kFirstNames[] = {"Konstantin", "Alexandra", "Maximilian", "Вениамин", "Евгения", "Ян"};
constexpr const char* kLastNames[] = {"Rozhdestvensky", "Oppenheimer-Lloyd", "Li", "Константинопольский",
                                      "Преображенская", "Ким"};

// The friends gateway's record of n friends from firstId on, the first of them ranked highest.
std::string friendsRecord(const HttpFake& fake, int n, long long firstId) {
  engine::OrderedJson data = engine::OrderedJson::object(), rank = engine::OrderedJson::object();
  for (int i = 0; i < n; ++i) {
    const std::string key = std::to_string(i + 1);
    const long long id = firstId + i;
    data[key] = {{"id", id},
                 {"first_name", kFirstNames[i % 6]},
                 {"last_name", kLastNames[i % 6]},
                 {"photo_100", fake.url("/vk/photo_100?id=" + std::to_string(id))}};
    rank[key] = 9000 / (i + 1);
  }
  return engine::dumpJson(engine::OrderedJson{{"count", n}, {"server_date", "2026-01-01"}, {"data", data}, {"rank", rank}});
}

void serveFriends(HttpFake& fake) {
  fake.onText("GET", "/vk/api/method/friends.get",
              R"({"response":{"count":1,"items":[{"id":101,"first_name":"Konstantin"}]}})", 200, "application/json");
  fake.onText("GET", "/vk/api/method/users.get",
              R"({"response":[{"id":777,"first_name":"Alexandra","last_name":"Oppenheimer-Lloyd"}]})", 200,
              "application/json");
  const std::string friends = friendsRecord(fake, 6, 101), invite = friendsRecord(fake, 6, 201);
  fake.on("POST", "/brimvault/gateway_friends.php", [friends, invite](const httplib::Request& req, httplib::Response& res) {
    const std::string action = req.get_param_value("action");
    res.set_content(action == "showFriendsVK"         ? friends
                    : action == "showInviteFriendsVK" ? invite
                                                      : "ok",
                    "application/json");
  });
  fake.on("GET", "/vk/photo_100", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(vandrel::server::avatarJpeg(std::stoll("0" + req.get_param_value("id"))), "image/jpeg");
  });
}

bool toFriendsScene(GameRun& run, const char* scene, bool signedIn, long long tutorialStep = -1) {
  std::vector<std::pair<std::string, long long>> settings{{"tutorial_step", tutorialStep}};
  if (signedIn) settings.push_back({"userID", kPlayer});
  if (!steps::toWorldmap(run, settings)) return false;
  if (signedIn) run.game().setSetting("token", "T0KEN");
  if (!steps::enterScene(run, scene)) return false;
  steps::settleNetwork(run);
  return true;
}

// The banner gateway with one ad and the free-coins list of three applications besides this
// one, two of them installed, and their pictures as the stand-in server draws them.
void serveBanners(HttpFake& fake) {
  const std::string ads =
      R"({"cnt":1,"app_id":1,"ads":[{"id":4,"android":1,"ios":1,"android_image_ru":"ad4-a-ru.png",)"
      R"("android_image_en":"ad4-a-en.png","ios_image_ru":"ad4-i-ru.png","ios_image_en":"ad4-i-en.png",)"
      R"("android_link":"https://example.com/a/2","ios_link":"https://example.com/i/2",)"
      R"("ios_link_wide":"https://example.com/w/2","old_app_id":2}]})";
  engine::OrderedJson rows = engine::OrderedJson::object();
  const char* titles[] = {"Vandrel", "Портовые краны и морские перевозки", "Sea Trader", "Кладоискатель"};
  const char* texts[] = {"Аукционы контейнеров в пятнадцати портах мира",
                         "Разгружайте суда быстрее соседей по причалу и стройте свой порт",
                         "Покупайте дёшево в одном порту и продавайте в другом", "Ищите клады"};
  for (int app = 1; app <= 4; ++app) {
    const std::string n = std::to_string(app);
    rows[n] = {{"app_id", app},
               {"bonus", app == 1 ? 100 : 150 * app},
               {"android_link", "https://example.com/a/" + n},
               {"ios_link", "https://example.com/i/" + n},
               {"ios_link_wide", "https://example.com/w/" + n},
               {"title", titles[app - 1]},
               {"text", texts[app - 1]},
               {"image", "app" + n + ".png"},
               {"active", 1}};
  }
  const std::string announcement =
      engine::dumpJson(engine::OrderedJson{{"qnt", 4}, {"your_app_id", 1}, {"banners", rows}});
  fake.on("POST", "/banner/get_banners.php", [ads, announcement](const httplib::Request& req, httplib::Response& res) {
    const std::string action = req.get_param_value("action");
    res.set_content(action == "getAds"        ? ads
                    : action == "get_banners" ? announcement
                    : action == "getUserInfo" ? R"([{"app":2,"bonus_given":1},{"app":3,"bonus_given":1}])"
                                              : "1",
                    "application/json");
  });
  fake.onText("GET", "/ostrakel/ping.txt", "pong");
  const std::string ad = vandrel::server::drawAdPicture(
      {.adId = 4, .appId = 2, .title = "Harbour Cranes", .tagline = "Unload ships faster", .corner = "4"});
  for (const char* name : {"ad4-a-ru.png", "ad4-a-en.png", "ad4-i-ru.png", "ad4-i-en.png"})
    fake.onText("GET", std::string("/static/ads/") + name, ad, 200, "image/png");
  for (int app = 1; app <= 4; ++app)
    fake.onText("GET", "/static/banners/app" + std::to_string(app) + ".png", vandrel::server::drawAppIcon(app, "A", 180),
                200, "image/png");
}

// The map's first entry after the lists have come: the ad list of a first start shows nothing
// at once, so the map's draw is asked for again, as its next entry would.
bool interstitial(GameRun& run) {
  if (!steps::toWorldmap(run)) return false;
  steps::settleNetwork(run);
  run.game().banners().showBanner();
  run.advance(steps::kSettleMs);
  return steps::waitForNamed(run, "bannerOverlay", 0);
}

bool freeCoins(GameRun& run) {
  if (!steps::toWorldmap(run)) return false;
  steps::settleNetwork(run);
  run.game().banners().showWindow(run.engine().display().stage());
  steps::settleNetwork(run);
  return steps::waitForNamed(run, "freeCoinsRow", 0);
}

}  // namespace

std::vector<Screen> socialScreens() {
  return {
      {"friends, signed out",
       [](GameRun& run) { return toFriendsScene(run, vandrel::scenes::friends, false); }},
      {"friends, signed in", [](GameRun& run) { return toFriendsScene(run, vandrel::scenes::friends, true); },
       serveFriends},
      {"tutorial step 8, friends",
       [](GameRun& run) {
         return toFriendsScene(run, vandrel::scenes::friends, false, 8) && steps::tutorialShown(run, 8);
       }},
      {"invite friends",
       [](GameRun& run) { return toFriendsScene(run, vandrel::scenes::invite_friends, true); }, serveFriends},
      {"banner interstitial", interstitial, serveBanners},
      // The rows stand 143 apart from 219 above the window's centre, so the refresh button,
      // drawn after them, covers a fourth (and the paper's ruling under it).
      {"free-coins window", freeCoins, serveBanners,
       {"lies under freeCoinsRefresh", "freeCoinsRefresh (modules/banners/images/refresh) covers",
        "freeCoinsRefresh (modules/banners/images/refresh) lies across"}},
  };
}

}  // namespace layout_check
