// The interstitial banner: which ad, when nothing is shown, the scale rule, the close spot,
// and the tap that reports and opens the ad's link.
#include <filesystem>
#include <fstream>

#include "engine/input/events.h"
#include "support/net_wait.h"
#include "support/peak_memory.h"
#include "support/solid_png.h"
#include "tests/social/banner_fixture.h"

namespace vandrel::social {
namespace {

class InterstitialTest : public BannerTest {
 protected:
  // A game whose store holds this ad list (taken as a later list, so new ads are picked).
  void startWith(const std::vector<std::string>& ads, testing_support::GameOptions o = {}) {
    start(o);
    gateway.ads = adList({});
    serve();
    gateway.ads = adList(ads);
    restart(o);
    serve();
  }
  engine::Image* shownImage() { return dynamic_cast<engine::Image*>(named("bannerImage")); }
};

TEST_F(InterstitialTest, APendingAdIsShownOnTheMapsNextEntryWhateverTheDraw) {
  std::vector<std::string> ads;
  for (long long id = 1; id <= 15; ++id) ads.push_back(adJson(id));
  startWith(ads);
  ASSERT_EQ(banners().immediateShowBanner(), 15);
  enterWorldmap();
  ASSERT_TRUE(shownImage());
  EXPECT_NE(shownImage()->path().find("ad15-i-en.png"), std::string::npos);
  EXPECT_EQ(banners().immediateShowBanner(), 0);
  EXPECT_EQ(stored("show_banner"), "0");
  EXPECT_EQ(posts("save_show_ad"),
            (std::vector<Fields>{{{"action", "save_show_ad"}, {"app", "1"}, {"to_app", "115"}}}));
  // Other seconds, other draws: the pending ad still wins.
  for (int second = 1; second <= 5; ++second) {
    named("bannerOverlay")->removeSelf();
    advance(1000);
    banners().setImmediateShowBanner(15);
    game().banners().showBanner();
    ASSERT_TRUE(shownImage());
    EXPECT_NE(shownImage()->path().find("ad15-i-en.png"), std::string::npos) << second;
  }
}

TEST_F(InterstitialTest, APendingAdWhosePictureIsOnItsWayStaysPending) {
  start();
  gateway.ads = adList({});
  serve();
  gateway.ads = adList({adJson(15)});
  gateway.holdDownloads = true;
  restart();
  serve();
  enterWorldmap();
  EXPECT_FALSE(named("bannerOverlay"));
  EXPECT_EQ(banners().immediateShowBanner(), 15);
  EXPECT_EQ(stored("show_banner"), "15");
  EXPECT_TRUE(posts("save_show_ad").empty());
  gateway.holdDownloads = false;
  serve();
  enterWorldmap();  // the next entry tries again
  EXPECT_TRUE(shownImage());
  EXPECT_EQ(banners().immediateShowBanner(), 0);
}

TEST_F(InterstitialTest, APendingAdNoLongerListedGivesADrawnAdAndIsCleared) {
  cachePicture("ad7-i-en.png");
  startWith({adJson(7)});
  banners().setImmediateShowBanner(15);
  game().banners().showBanner();
  ASSERT_TRUE(shownImage());
  EXPECT_NE(shownImage()->path().find("ad7-i-en.png"), std::string::npos);
  EXPECT_EQ(banners().immediateShowBanner(), 0);
}

TEST_F(InterstitialTest, NothingIsShownForAnAdOfAnotherPlatformOrABrokenList) {
  cachePicture("ad3-a-en.png");
  startWith({adJson(3, true, false)});
  game().banners().showBanner();
  EXPECT_FALSE(named("bannerOverlay"));
  for (const char* list : {"{\"cnt\":0,\"app_id\":1,\"ads\":[]}", "not json"}) {
    banners().setSettingBanner("ads", list);
    game().banners().showBanner();
    EXPECT_FALSE(named("bannerOverlay")) << list;
  }
}

TEST_F(InterstitialTest, EveryPictureIsShown716Point8UnitsWide) {
  struct Case {
    int width;
    double scale;
  };
  for (const Case c : {Case{1024, 0.7}, Case{2048, 0.35}}) {
    const std::string name = "wide" + std::to_string(c.width) + ".png";
    gateway.widths[name] = c.width;
    startWith({adJson(1, true, true, name.c_str())});
    game().banners().showBanner();
    engine::Image* image = shownImage();
    ASSERT_TRUE(image) << c.width;
    EXPECT_DOUBLE_EQ(image->xScale, c.scale);
    EXPECT_DOUBLE_EQ(image->yScale, c.scale);
    const engine::Bounds b = image->contentBounds();
    EXPECT_NEAR(b.width(), 716.8, 1e-9);
    EXPECT_NEAR((b.xMin + b.xMax) / 2, display().contentWidth() / 2, 1e-9);
    // The close spot sits in the picture's top-right corner.
    ASSERT_TRUE(named("bannerClose"));
    const engine::Bounds spot = named("bannerClose")->contentBounds();
    EXPECT_NEAR(spot.width(), 70, 1e-9);
    EXPECT_NEAR(spot.xMax, b.xMax, 1e-9);
    EXPECT_NEAR(spot.yMin, b.yMin, 1e-9);
  }
}

// A picture of 64 million pixels in a few hundred kilobytes is not decoded: nothing is shown,
// and the file goes, to be fetched again with the next list.
TEST_F(InterstitialTest, APictureFarLargerThanItsPlaceIsNotDecoded) {
  startWith({adJson(1, true, true, "huge.png")});
  const std::string file = caches() + "/huge.png";
  std::ofstream(file, std::ios::binary) << testing_support::solidPng(8000, 8000);
  game().engine().images().forget(file);
  const auto growth = testing_support::peakGrowthMib([&] {
    game().banners().showBanner();
    // Where it was asked for, its decoding ends before the peak is read.
    testing_support::pollUntil([] {}, [&] { return game().engine().images().ready(file); });
  });
  if (growth) {
    EXPECT_LT(*growth, 64) << "MiB";
  }
  EXPECT_FALSE(named("bannerOverlay"));
  EXPECT_EQ(consoleLines("banners: the ad picture huge.png is left out: 8000 x 8000 pixels, more than 4096 a side"), 1);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(banners().immediateShowBanner(), 1);
}

TEST_F(InterstitialTest, TheCloseSpotRemovesTheOverlayAndPostsNothing) {
  startWith({adJson(1)});
  enterWorldmap();
  ASSERT_TRUE(named("bannerOverlay"));
  tapNode(named("bannerClose"));
  advance(20);
  EXPECT_FALSE(named("bannerOverlay"));
  EXPECT_TRUE(posts("redirect_save_ads").empty());
  EXPECT_TRUE(openedUrls().empty());
}

TEST_F(InterstitialTest, ATapOnTheAdReportsItOpensItsLinkAndLeavesTheMapReady) {
  startWith({adJson(1)});
  enterWorldmap();
  ASSERT_TRUE(shownImage());
  tapNode(shownImage());
  advance(20);
  EXPECT_FALSE(named("bannerOverlay"));
  EXPECT_EQ(openedUrls(), (std::vector<std::string>{"https://example.com/wide/1"}));
  EXPECT_EQ(posts("redirect_save_ads"),
            (std::vector<Fields>{{{"action", "redirect_save_ads"},
                                  {"app", "1"},
                                  {"adv_id", banners().advId()},
                                  {"path", "https://example.com/wide/1"},
                                  {"to_app", "101"}}}));
  // Back on the map: its anchors answer again.
  tapNode(named("anchor3"));
  advance(20);
  EXPECT_TRUE(engine::findByText(display(), "VISIT"));
}

TEST_F(InterstitialTest, WhileShownTheOverlaySwallowsTouchesMeantForTheMap) {
  startWith({adJson(1)});
  enterWorldmap();
  ASSERT_TRUE(named("bannerOverlay"));
  // An anchor beside the picture, on the dimmed map.
  const engine::Bounds picture = shownImage()->contentBounds();
  engine::Node* anchor = nullptr;
  for (int city = 1; city <= 15 && !anchor; ++city) {
    engine::Node* a = named("anchor" + std::to_string(city));
    const engine::Bounds b = a->contentBounds();
    if (b.xMax < picture.xMin || b.xMin > picture.xMax) anchor = a;
  }
  ASSERT_TRUE(anchor);
  tapNode(anchor);
  advance(20);
  EXPECT_FALSE(engine::findByText(display(), "VISIT"));
  EXPECT_TRUE(named("bannerOverlay"));
}

}  // namespace
}  // namespace vandrel::social
