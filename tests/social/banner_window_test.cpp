// The free-coins window: its frame, its rows with their locks and links, the install bonuses
// it pays and reports, the refresh button and what it does with a bad list.
#include <filesystem>
#include <fstream>

#include "support/net_wait.h"
#include "support/peak_memory.h"
#include "support/solid_png.h"
#include "tests/social/banner_fixture.h"

namespace vandrel::social {
namespace {

// One row of the list; app 1 is this game.
std::string rowJson(int app, int bonus, const std::string& image = "") {
  // The three links differ in their path (a, tablet, wide), so the address that gets opened tells
  // which field it came from.
  const std::string n = std::to_string(app);
  return "{\"app_id\":" + n + ",\"bonus\":" + std::to_string(bonus) +
         ",\"android_link\":\"https://example.com/a/" + n + "\",\"ios_link\":\"https://example.com/tablet/" + n +
         "\",\"ios_link_wide\":\"https://example.com/wide/" + n + "\",\"title\":\"Игра " + n +
         "\",\"text\":\"Описание игры " + n + "\",\"image\":\"" + image + "\",\"active\":1}";
}

std::string announcement(const std::vector<std::string>& rows) {
  std::string list = "{\"qnt\":" + std::to_string(rows.size()) + ",\"your_app_id\":1,\"banners\":{";
  // Keys count from 1 and qnt is the number of rows, as the list reader expects: two rows give the
  // keys "1" and "2" with a qnt of 2.
  for (size_t i = 0; i < rows.size(); ++i)
    list += (i ? ",\"" : "\"") + std::to_string(i + 1) + "\":" + rows[i];
  return list + "}}";
}

// Two inputs decide what the window shows and pays: the announcement, which gives the rows, and
// the stored installed-apps list, which gives locks and owed bonuses. The helpers read the outcome
// back from the display tree, where a row and its lock are found by node name.
class FreeCoinsTest : public BannerTest {
 protected:
  void SetUp() override {
    // The list is asked for when a window opens, so a test may replace it at any point before
    // open().
    gateway.announcement = announcement({rowJson(1, 100), rowJson(2, 150), rowJson(3, 250), rowJson(4, 40)});
  }
  // Starts with this installed-apps list stored (none when empty).
  void startWithInstalled(const std::string& installed, testing_support::GameOptions o = {}) {
    // The reply has to be in place before serve(), so that it is stored by the time a window
    // builds its rows. An empty text is not JSON, so nothing is stored for it.
    gateway.installed = installed;
    start(o);
    serve();
  }
  void open() {
    // Showing the window only begins the exchange with the server; the rows exist once serve() has
    // delivered the replies.
    game().banners().showWindow(display().stage());
    serve();
  }
  std::vector<engine::Node*> rows() {
    return engine::findAll(display(), [](const engine::Node& n) { return n.name == "freeCoinsRow"; });
  }
  bool locked(engine::Node* row) {
    // A row that is not a group makes the cast null, and the loop condition then ends at once with
    // "not locked".
    auto* g = dynamic_cast<engine::Group*>(row);
    for (size_t i = 0; g && i < g->numChildren(); ++i)
      if (g->child(i)->name == "freeCoinsLocked") return true;
    return false;
  }
  std::vector<bool> locks() {
    std::vector<bool> out;
    for (engine::Node* r : rows()) out.push_back(locked(r));
    return out;
  }
  long long balance() { return game().getSetting("balance").toInt(); }
};

TEST_F(FreeCoinsTest, TheGamesOwnRowAndInstalledAppsAreLockedAndAnOwedBonusIsPaidOnce) {
  startWithInstalled(R"([{"app":2,"bonus_given":1},{"app":3,"bonus_given":0}])");
  // Read before open(), because building the rows is what pays the bonus.
  const long long before = balance();
  open();
  EXPECT_TRUE(engine::findByText(display(), "БЕСПЛАТНЫЕ МОНЕТЫ"));
  // Row 1 is the game itself, row 2 is installed and paid, row 3 is installed and owed, and row 4
  // is not installed. Only row 3 pays, so the balance grows by its 250.
  EXPECT_EQ(locks(), (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(balance(), before + 250);
  EXPECT_EQ(posts("bonus_received"),
            (std::vector<Fields>{{{"app", "3"}, {"action", "bonus_received"}, {"adv_id", banners().advId()}}}));
  // The first of the two was sent at start, the second follows the payment.
  EXPECT_EQ(posts("getAds").size(), 2u);  // and the ads are asked for again
  EXPECT_EQ(posts("get_banners")[0],
            (Fields{{"app_name", "Vandrel"}, {"system", "Linux"}, {"action", "get_banners"}}));

  // Building the rows again before the server's list says the bonus was given pays nothing.
  tapNode(named("freeCoinsClose"));
  advance(20);
  EXPECT_TRUE(rows().empty());
  open();
  EXPECT_EQ(locks(), (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(balance(), before + 250);
  EXPECT_EQ(posts("bonus_received").size(), 2u);  // told again, in case the first was lost
  EXPECT_EQ(sentOnce("bonus_received"), (std::vector<bool>{true, true}));
  EXPECT_EQ(sentOnce("getAds"), std::vector<bool>(posts("getAds").size(), false)) << "asking may be asked again";
}

TEST_F(FreeCoinsTest, WithoutAStoredListEveryRowButTheGamesOwnIsOpen) {
  startWithInstalled("");
  // No stored list is not the same as a stored empty one, so this is made sure of before the
  // window opens.
  ASSERT_FALSE(stored("banners_installed_apps"));
  open();
  EXPECT_EQ(locks(), (std::vector<bool>{true, false, false, false}));
  EXPECT_TRUE(posts("bonus_received").empty());
}

TEST_F(FreeCoinsTest, ATapOnALockedRowDoesNothingAndOnAnOpenOneReportsAndOpensItsLink) {
  startWithInstalled(R"([{"app":2,"bonus_given":1}])");
  open();
  ASSERT_EQ(rows().size(), 4u);
  // The rows stand in list order: index 1 is app 2, locked as installed, and index 2 is app 3,
  // which is open.
  tapNode(rows()[1]);
  advance(20);
  EXPECT_TRUE(openedUrls().empty());
  EXPECT_TRUE(posts("redirect_save").empty());
  tapNode(rows()[2]);
  advance(20);
  EXPECT_EQ(openedUrls(), (std::vector<std::string>{"https://example.com/wide/3"}));
  EXPECT_EQ(posts("redirect_save"), (std::vector<Fields>{{{"action", "redirect_save"},
                                                          {"app", "1"},
                                                          {"adv_id", banners().advId()},
                                                          {"path", "https://example.com/wide/3"},
                                                          {"to_app", "3"}}}));
}

TEST_F(FreeCoinsTest, TheRowsLinkFollowsThePlatformAndTheContentWidth) {
  struct Case {
    const char* platform;
    int width;
    const char* link;
  };
  // Off Android the content width decides: 1024 takes the tablet link, 1366 and 2560 the wide one.
  // Android takes its own link, here at 1024, where the others would get the tablet one.
  for (const Case c : {Case{"Linux", 1024, "https://example.com/tablet/3"},
                       Case{"Linux", 1366, "https://example.com/wide/3"},
                       Case{"iOS", 2560, "https://example.com/wide/3"},
                       Case{"Android", 1024, "https://example.com/a/3"}}) {
    testing_support::GameOptions o;
    o.platform = c.platform;
    o.screenWidth = c.width;
    o.screenHeight = c.width == 2560 ? 1080 : 768;
    startWithInstalled("", o);
    open();
    ASSERT_EQ(rows().size(), 4u);
    tapNode(rows()[2]);
    advance(20);
    ASSERT_FALSE(openedUrls().empty()) << c.platform << c.width;
    // The last address is compared, so links opened in earlier rounds of the loop do not matter.
    EXPECT_EQ(openedUrls().back(), c.link) << c.platform << c.width;
  }
}

TEST_F(FreeCoinsTest, AnUnreachableServerOrABrokenListLeavesTheFrameAlone) {
  // Only the exact answer "pong" counts as reachable; even "pong " with a trailing space stops the
  // window before it asks for the list.
  for (const char* ping : {"pong ", "down", ""}) {
    gateway.ping = ping;
    startWithInstalled(R"([{"app":3,"bonus_given":0}])");
    const long long before = balance();
    open();
    EXPECT_TRUE(engine::findByText(display(), "БЕСПЛАТНЫЕ МОНЕТЫ")) << ping;
    EXPECT_TRUE(posts("get_banners").empty()) << ping;
    EXPECT_TRUE(rows().empty());
    // App 3 is owed 250 here, but without rows nothing is paid.
    EXPECT_EQ(balance(), before);
  }
  gateway.ping = "pong";
  gateway.announcement = "<html>";
  startWithInstalled(R"([{"app":3,"bonus_given":0}])");
  open();
  EXPECT_TRUE(rows().empty());
  // The button appears only with a list that could be read, so a broken one leaves no way to
  // refresh but opening the window again.
  EXPECT_FALSE(named("freeCoinsRefresh"));
}

TEST_F(FreeCoinsTest, TheRefreshButtonAsksForTheInstalledAppsAndBuildsTheWindowAgain) {
  // An empty array is a valid list and is stored: no other app is installed, and only the game's
  // own row is locked.
  startWithInstalled("[]");
  open();
  EXPECT_EQ(locks(), (std::vector<bool>{true, false, false, false}));
  gateway.installed = R"([{"app":4,"bonus_given":0}])";
  const long long before = balance();
  tapNode(named("freeCoinsRefresh"));
  // This single call carries the whole chain: the installed apps are asked for and stored first,
  // then the window is built from them. In the opposite order row 4 would still be open and its 40
  // unpaid.
  serve();
  EXPECT_EQ(posts("getUserInfo").size(), 2u);
  EXPECT_EQ(rows().size(), 4u);  // one window's rows, not two
  EXPECT_EQ(locks(), (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(balance(), before + 40);
}

TEST_F(FreeCoinsTest, IconsComeFromTheServerUnlessTheirNameCouldLeaveTheCachesFolder) {
  gateway.announcement =
      announcement({rowJson(1, 100, "icon-1.png"), rowJson(2, 150, "../icon.png"), rowJson(3, 250, "")});
  startWithInstalled("");
  open();
  // Of three rows only the first leads to a request: "../icon.png" points out of the folder, and
  // the third row names no icon.
  EXPECT_EQ(downloads(), (std::vector<std::string>{"/static/banners/icon-1.png"}));
  EXPECT_TRUE(engine::findByImage(display(), "icon-1.png"));
  EXPECT_TRUE(engine::findByImage(display(), "images/install"));
  EXPECT_FALSE(std::filesystem::exists(caches() + "/../icon.png"));
  // An icon that arrives after the window was closed is not shown.
  tapNode(named("freeCoinsClose"));
  // Holding the download keeps late.png on its way while its window opens and closes. Once
  // released, it arrives when its row is already gone, and must not be put on the display.
  gateway.holdDownloads = true;
  gateway.announcement = announcement({rowJson(5, 10, "late.png")});
  open();
  tapNode(named("freeCoinsClose"));
  gateway.holdDownloads = false;
  serve();
  EXPECT_FALSE(engine::findByImage(display(), "late.png"));
}

TEST_F(FreeCoinsTest, AnIconFarLargerThanItsPlaceIsNotDecoded) {
  gateway.announcement = announcement({rowJson(1, 100, "huge.png"), rowJson(2, 150, "small.png")});
  std::filesystem::create_directories(caches());
  // Both files lie in the caches folder before the game starts, so the window finds its icons
  // there without a download.
  std::ofstream(caches() + "/huge.png", std::ios::binary) << testing_support::solidPng(8000, 8000);
  std::ofstream(caches() + "/small.png", std::ios::binary) << testing_support::solidPng(300, 300);
  startWithInstalled("");
  const auto growth = testing_support::peakGrowthMib([&] {
    open();
    // Where it was asked for, its decoding ends before the peak is read.
    testing_support::pollUntil([] {}, [&] { return game().engine().images().ready(caches() + "/huge.png"); });
  });
  // The growth is checked only where it could be measured. Decoded at four bytes a pixel, 8000 x
  // 8000 would take 256 million bytes, about 244 MiB, far over the 64 allowed.
  if (growth) {
    EXPECT_LT(*growth, 64) << "MiB";
  }
  EXPECT_FALSE(engine::findByImage(display(), "huge.png"));
  engine::Node* small = engine::findByImage(display(), "small.png");
  ASSERT_TRUE(small);
  // An icon within the limit is scaled to its place: 300 pixels are shown 90 units wide, a scale
  // of 0.3.
  EXPECT_NEAR(small->contentBounds().width(), 90, 1e-9);
  EXPECT_EQ(consoleLines("the icon " + caches() + "/huge.png is left out: 8000 x 8000 pixels, more than 1024 a side"), 1);
}

}  // namespace
}  // namespace vandrel::social
