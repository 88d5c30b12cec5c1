// The banner module at load: its store, its three requests, the ad list rule that caches the
// pictures and picks a new ad, and the installed-apps list.
#include <filesystem>

#include "tests/social/banner_fixture.h"

namespace vandrel::social {
namespace {

// Drives the module's start against the fixture's gateway and checks what is sent, what is stored
// and which pictures are fetched. The requests leave at start, and serve() delivers the replies,
// so a reply may still be set between the two. The tests of picking serve a first list, change it,
// restart and serve again, because the first list of a fresh store never picks an ad.
class BannerRequestsTest : public BannerTest {};

TEST_F(BannerRequestsTest, FirstStartStoresItsValuesAndTheFirstListPicksNothing) {
  start();
  // This stays "1" until a first ad list has been read; the check after serve() expects "0".
  EXPECT_EQ(stored("first_run"), "1");
  EXPECT_EQ(stored("app_id"), "");
  EXPECT_EQ(stored("show_banner"), "0");
  // Sent at once, in this order, with their fields in order.
  const std::string device = banners().advId();
  ASSERT_EQ(posts("sendUserInfo").size(), 1u);
  ASSERT_EQ(posts("getAds").size(), 1u);
  ASSERT_EQ(posts("getUserInfo").size(), 1u);
  EXPECT_EQ(posts("sendUserInfo")[0],
            (Fields{{"app_name", "Vandrel"}, {"action", "sendUserInfo"}, {"adv_id", device}}));
  EXPECT_EQ(posts("getAds")[0], (Fields{{"action", "getAds"}, {"app_name", "Vandrel"}}));
  // The fields are compared in order and with repeats, and this request carries its action twice,
  // so sending it once would fail here.
  EXPECT_EQ(posts("getUserInfo")[0],
            (Fields{{"action", "getUserInfo"}, {"action", "getUserInfo"}, {"adv_id", device}}));

  // Ad 4 is for Android only, so of the three ads only 3 and 5 are fetched.
  gateway.ads = adList({adJson(3), adJson(4, true, false), adJson(5)}, "7");
  serve();
  // Every picture of this platform (not Android) and language (English), none picked.
  EXPECT_EQ(downloads(), (std::vector<std::string>{"/static/ads/ad3-i-en.png", "/static/ads/ad5-i-en.png"}));
  EXPECT_TRUE(std::filesystem::exists(caches() + "/ad5-i-en.png"));
  EXPECT_EQ(banners().immediateShowBanner(), 0);
  EXPECT_EQ(stored("show_banner"), "0");
  EXPECT_EQ(stored("first_run"), "0");
  EXPECT_EQ(stored("app_id"), "7");
  EXPECT_EQ(stored("ads"), gateway.ads);
}

TEST_F(BannerRequestsTest, ALaterListAddingTwelveAndFifteenPicksFifteenInEitherOrder) {
  for (const auto& newOnes : {std::vector<long long>{12, 15}, std::vector<long long>{15, 12}}) {
    start();
    gateway.ads = adList({});
    serve();  // the first list
    std::vector<std::string> ads;
    for (long long id = 5; id <= 11; ++id) {
      // Ads 5 to 11 are new to the store as well, but their pictures are already in the caches
      // folder, so only 12 and 15 are downloaded, in list order.
      cachePicture("ad" + std::to_string(id) + "-i-en.png");
      ads.push_back(adJson(id));
    }
    for (long long id : newOnes) ads.push_back(adJson(id));
    gateway.ads = adList(ads);
    restart();
    serve();
    EXPECT_EQ(downloads(),
              (std::vector<std::string>{"/static/ads/ad" + std::to_string(newOnes[0]) + "-i-en.png",
                                        "/static/ads/ad" + std::to_string(newOnes[1]) + "-i-en.png"}));
    // The larger id wins, not the later position: with {15, 12} the list ends in 12 and 15 is
    // still picked.
    EXPECT_EQ(banners().immediateShowBanner(), 15);
    EXPECT_EQ(stored("show_banner"), "15");
    // A later start reads the pending ad back from the store.
    gateway.ads.clear();
    restart();
    EXPECT_EQ(banners().immediateShowBanner(), 15);
    // Pictures and store both go, so the second order begins as a first run again. With the store
    // kept, its empty list would count as a later one.
    std::filesystem::remove_all(caches());
    std::filesystem::remove(game().platform().folders.documentsPath("banners.db"));
  }
}

TEST_F(BannerRequestsTest, AnIosOnlyAdOnAndroidIsNeitherFetchedNorPicked) {
  testing_support::GameOptions android;
  android.platform = "Android";
  start(android);
  gateway.ads = adList({});
  serve();
  gateway.ads = adList({adJson(20, false, true), adJson(21, true, false)});
  restart(android);
  serve();
  EXPECT_EQ(downloads(), (std::vector<std::string>{"/static/ads/ad21-a-en.png"}));
  EXPECT_EQ(banners().immediateShowBanner(), 21);
}

TEST_F(BannerRequestsTest, UkrainianCodeTakesEnglishPicturesWhileTheTextsAreRussian) {
  testing_support::GameOptions uk;
  uk.lang = "uk";
  start(uk);
  EXPECT_EQ(game().translation().lang(), "ru");
  // The module follows its own language rule, where uk gives en. Taking the translation's language
  // here would ask for the Russian picture.
  EXPECT_EQ(banners().langInt(), "en");
  gateway.ads = adList({adJson(2)});
  serve();
  EXPECT_EQ(downloads(), (std::vector<std::string>{"/static/ads/ad2-i-en.png"}));
}

TEST_F(BannerRequestsTest, AnInstalledAppsReplyThatIsNotJsonKeepsTheStoredList) {
  start();
  gateway.installed = R"([{"app":3,"bonus_given":0}])";
  serve();
  EXPECT_EQ(stored("banners_installed_apps"), gateway.installed);
  for (const char* broken : {"oops", "", "nil", "{\"app\":"}) {
    gateway.installed = broken;
    restart();
    serve();
    // The free-coins window locks its rows by this stored list, so overwriting it with a broken
    // reply would open the rows of installed apps again.
    EXPECT_EQ(stored("banners_installed_apps"), R"([{"app":3,"bonus_given":0}])") << broken;
  }
}

TEST_F(BannerRequestsTest, BrokenAdListsChangeNothing) {
  start();
  gateway.ads = adList({adJson(1)});
  serve();
  // "[1,2]" parses as JSON but is no ad list, so parsing alone must not be enough to replace the
  // stored text.
  for (const char* broken : {"nil", "", "[1,2]", "{\"cnt\":", "<html>"}) {
    gateway.ads = broken;
    restart();
    serve();
    EXPECT_EQ(stored("ads"), adList({adJson(1)})) << broken;
  }
}

TEST_F(BannerRequestsTest, APictureNameThatCouldLeaveTheCachesFolderIsNeverFetchedNorWritten) {
  start();
  gateway.ads = adList({});
  serve();
  // The four backslashes leave two in the string, which is how JSON writes a single one.
  const std::vector<std::string> names = {"../escape.png", "sub/dir.png", "..", "a\\\\b.png", ""};
  std::vector<std::string> ads;
  for (size_t i = 0; i < names.size(); ++i)
    ads.push_back(adJson(static_cast<long long>(30 + i), true, true, names[i].c_str()));
  gateway.ads = adList(ads);
  restart();
  serve();
  EXPECT_TRUE(downloads().empty());
  // This is a later list with five new ads, yet an ad without a usable picture name must not
  // become the pending one.
  EXPECT_EQ(banners().immediateShowBanner(), 0);
  EXPECT_FALSE(std::filesystem::exists(caches() + "/../escape.png"));
  EXPECT_FALSE(std::filesystem::exists(caches() + "/sub"));
}

TEST_F(BannerRequestsTest, AFailedDownloadIsAskedForAgainByTheNextList) {
  start();
  gateway.ads = adList({});
  serve();
  gateway.ads = adList({adJson(8)});
  // Lists are still answered while downloads are held, so the ad is picked and stored without its
  // file.
  gateway.holdDownloads = true;
  restart();
  serve();
  EXPECT_EQ(banners().immediateShowBanner(), 8);  // picked, its picture still on its way
  restart();  // the download never arrived
  gateway.holdDownloads = false;
  serve();
  // The ad is no longer new to the store by now; its missing file alone must be enough to fetch it
  // again.
  EXPECT_EQ(downloads(), (std::vector<std::string>{"/static/ads/ad8-i-en.png"}));
  EXPECT_TRUE(std::filesystem::exists(caches() + "/ad8-i-en.png"));
}

}  // namespace
}  // namespace vandrel::social
