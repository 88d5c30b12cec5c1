// The stand-in banner gateway over real sockets: the lists, the reports, the pictures, the
// operator's banner-ad and banner-install commands, and refusals of malformed requests.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/db/sqlite.h"
#include "engine/json/json.h"
#include "server_fixture.h"
#include "support/temp_dir.h"

using namespace server_tests;
using testing_support::runProgram;
using testing_support::ServerProcess;

namespace {

// Every request of the gateway goes to this one path; the action field in the body tells them
// apart.
constexpr const char* kBanners = "/banner/get_banners.php";

// The stream reads the string's bytes in place, so the string has to outlive the load. The 1 makes
// IMG_Load_RW close the stream even on failure. Bytes that are no picture give 0, and
// SDL_FreeSurface accepts the null surface.
int pictureWidth(const std::string& png) {
  SDL_RWops* in = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SDL_Surface* s = IMG_Load_RW(in, 1);
  const int w = s ? s->w : 0;
  SDL_FreeSurface(s);
  return w;
}

class BannerGatewayTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  // Declared after dir because it is built from it. Each test has its own folder and so starts
  // with a fresh database.
  std::string db = dir.file("server.db");

  // Runs an operator's command as a second process on the same database file while the server is
  // up, and gives its exit status. The command's name must come first, before --db and the other
  // arguments.
  int command(const std::string& name, std::vector<std::string> args) {
    args.insert(args.begin(), {name, "--db", db});
    return runProgram(VANDREL_SERVER_EXE, args).status;
  }
  // A body that does not parse becomes a null value, so the expectations on its fields fail.
  engine::Json json(const Reply& r) { return engine::parseJson(r.body).value_or(engine::Json()); }
  // The -1 for a query without a row keeps a failed read apart from a true count of 0, which one
  // test expects.
  int64_t count(const std::string& sql) {
    auto d = engine::db::Database::open(db, engine::db::Database::Mode::ReadOnly).db;
    auto s = d->prepare(sql);
    return s.step() == engine::db::Statement::Step::Row ? s.int64(0) : -1;
  }
};

}  // namespace

TEST_F(BannerGatewayTest, AdsForTheOtherApplicationsAndAnOperatorsNewAd) {
  ServerProcess server(VANDREL_SERVER_EXE, {"--db", db});
  ASSERT_TRUE(server.ready()) << server.process().err();
  const int port = server.httpPort();
  // The reply gives this game the id 1 and offers ads for other applications only.
  engine::Json ads = json(post(port, kBanners, "action=getAds&app_name=Vandrel"));
  EXPECT_EQ(ads["cnt"], 2);
  EXPECT_EQ(ads["app_id"], 1);
  ASSERT_EQ(ads["ads"].size(), 2u);
  for (const auto& ad : ads["ads"]) EXPECT_NE(ad["old_app_id"], 1) << "never this game itself";
  EXPECT_EQ(ads["ads"][0]["ios_image_en"], "ad-1-ios-en.png");

  // The exit status is 0 when the ad is added, 1 when the application is not listed, and 2 when
  // --app is missing or not a number.
  EXPECT_EQ(command("banner-ad", {"--app", "3", "--android", "0"}), 0);
  EXPECT_EQ(command("banner-ad", {"--app", "9"}), 1);  // not listed
  EXPECT_EQ(command("banner-ad", {"--app", "x"}), 2);
  EXPECT_EQ(command("banner-ad", {"--android", "1"}), 2);
  // The same server is asked again without a restart, so the ad written by the other process must
  // show at once. Only --android was given, and ios came out as 1. The id 3 also shows that the
  // refused commands added no ad.
  ads = json(post(port, kBanners, "action=getAds&app_name=Vandrel"));
  ASSERT_EQ(ads["cnt"], 3);
  EXPECT_EQ(ads["ads"][2]["id"], 3);
  EXPECT_EQ(ads["ads"][2]["android"], 0);
  EXPECT_EQ(ads["ads"][2]["ios"], 1);
  EXPECT_EQ(ads["ads"][2]["old_app_id"], 3);
}

TEST_F(BannerGatewayTest, AnInstallMarkedByTheOperatorIsListedAndItsBonusGivenOnce) {
  ServerProcess server(VANDREL_SERVER_EXE, {"--db", db});
  ASSERT_TRUE(server.ready()) << server.process().err();
  const int port = server.httpPort();
  // Without --device the command takes the device that reported last, and with none reported it
  // has nothing to mark.
  EXPECT_EQ(command("banner-install", {"--app", "2"}), 1);  // no device has said hello yet
  ASSERT_EQ(post(port, kBanners, "app_name=Vandrel&action=sendUserInfo&adv_id=dev1").status, 200);
  ASSERT_EQ(post(port, kBanners, "app_name=Vandrel&action=sendUserInfo&adv_id=dev2").status, 200);
  EXPECT_EQ(command("banner-install", {"--app", "2"}), 0);  // the last one: dev2
  EXPECT_EQ(command("banner-install", {"--app", "3", "--device", "dev1"}), 0);
  // The device is known but application 7 is not, which gives 1 just as a missing device does.
  EXPECT_EQ(command("banner-install", {"--app", "7", "--device", "dev1"}), 1);

  // The action is sent twice in one body, and the gateway has to accept that form.
  const std::string ask = "action=getUserInfo&action=getUserInfo&adv_id=";
  EXPECT_EQ(post(port, kBanners, ask + "dev2").body, R"([{"app":2,"bonus_given":0}])");
  EXPECT_EQ(post(port, kBanners, ask + "dev1").body, R"([{"app":3,"bonus_given":0}])");
  // An unknown device gets an empty list with no error.
  EXPECT_EQ(post(port, kBanners, ask + "nobody").body, "[]");
  // The report only sets the flag: the entry stays listed with bonus_given at 1, which tells a
  // bonus already given from one still due.
  ASSERT_EQ(post(port, kBanners, "app=2&action=bonus_received&adv_id=dev2").status, 200);
  EXPECT_EQ(post(port, kBanners, ask + "dev2").body, R"([{"app":2,"bonus_given":1}])");
}

TEST_F(BannerGatewayTest, TheFreeCoinsListAndTheReports) {
  ServerProcess server(VANDREL_SERVER_EXE, {"--db", db});
  ASSERT_TRUE(server.ready()) << server.process().err();
  const int port = server.httpPort();
  EXPECT_EQ(get(port, "/ostrakel/ping.txt").body, "pong");
  // Unlike the ads, this list includes the game itself: all three applications are there, keyed
  // from "1".
  engine::Json list = json(post(port, kBanners, "app_name=Vandrel&system=Android&action=get_banners"));
  EXPECT_EQ(list["qnt"], 3);
  EXPECT_EQ(list["your_app_id"], 1);
  EXPECT_EQ(list["banners"]["1"]["app_id"], 1);
  EXPECT_EQ(list["banners"]["3"]["image"], "app-3.png");

  // The link holds characters such as : and / and is encoded for the form body. The second count
  // below looks for the plain link, so it must be stored decoded.
  const std::string link = encode("https://apps.apple.com/app/seatrader/id1000000003");
  for (const std::string& body :
       {std::string("action=save_show_ad&app=1&to_app=3"),
        "action=redirect_save_ads&app=1&adv_id=dev&path=" + link + "&to_app=3",
        "action=redirect_save&app=1&adv_id=dev&path=" + link + "&to_app=2"})
    EXPECT_EQ(post(port, kBanners, body).status, 200) << body;
  // One row for each of the three reports, including the one that carries neither a path nor a
  // device.
  EXPECT_EQ(count("SELECT count(*) FROM banner_reports"), 3);
  EXPECT_EQ(count("SELECT count(*) FROM banner_reports WHERE action = 'redirect_save_ads'"
                  " AND path = 'https://apps.apple.com/app/seatrader/id1000000003'"),
            1);
}

TEST_F(BannerGatewayTest, MalformedRequestsAreRefused) {
  ServerProcess server(VANDREL_SERVER_EXE, {"--db", db});
  ASSERT_TRUE(server.ready()) << server.process().err();
  // Each body breaks one rule: a missing or unknown action, an unknown application, a device id
  // that is missing, holds a space or is 129 characters long, a number that is not one (the %27%3B
  // decodes to a quote and a semicolon), and a missing path or system.
  for (const std::string& body : {
           std::string("app_name=Vandrel"),
           std::string("action=dance"),
           std::string("action=getAds&app_name=Other"),
           std::string("action=sendUserInfo&app_name=Vandrel"),
           std::string("action=sendUserInfo&app_name=Vandrel&adv_id=two%20words"),
           "action=getUserInfo&adv_id=" + std::string(129, 'a'),
           std::string("action=save_show_ad&app=1&to_app=three"),
           std::string("action=save_show_ad&app=x&to_app=3"),
           std::string("action=redirect_save_ads&app=1&adv_id=d&to_app=3"),
           std::string("action=bonus_received&app=2%27%3B&adv_id=d"),
           std::string("app_name=Vandrel&action=get_banners"),
       }) {
    const Reply r = post(server.httpPort(), kBanners, body);
    EXPECT_EQ(r.status, 400) << body;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // body begins with "refused".
    EXPECT_EQ(r.body.rfind("refused", 0), 0u) << body;
  }
  // The refused reports must leave nothing behind, not even a partial row.
  EXPECT_EQ(count("SELECT count(*) FROM banner_reports"), 0);
}

TEST_F(BannerGatewayTest, PicturesOnlyUnderTheirOwnNames) {
  ServerProcess server(VANDREL_SERVER_EXE, {"--db", db});
  ASSERT_TRUE(server.ready()) << server.process().err();
  const int port = server.httpPort();
  struct Case {
    const char* path;
    int width;  // 0: not found
  };
  // The names that fail are an unlisted ad, a negative number, a language without pictures, an
  // application past the third, and encoded slashes that would lead out of the folder. The
  // database lies in the test's own folder under the name used here.
  for (const Case c : {Case{"/static/ads/ad-1-android-ru.png", 1024}, Case{"/static/ads/ad-2-ios-en.png", 2048},
                       Case{"/static/banners/app-1.png", 180}, Case{"/static/ads/ad-9-ios-en.png", 0},
                       Case{"/static/ads/ad--1-ios-en.png", 0}, Case{"/static/ads/ad-1-ios-de.png", 0},
                       Case{"/static/ads/..%2Fserver.db", 0}, Case{"/static/ads/ad-1-ios-en.png%2F..", 0},
                       Case{"/static/banners/app-4.png", 0}, Case{"/ostrakel/other.txt", 0}}) {
    const Page r = get(port, c.path);
    if (c.width == 0) {
      EXPECT_EQ(r.status, 404) << c.path;
    } else {
      // The width is compared only after a 200, since an error page would merely read as a width
      // of 0.
      ASSERT_EQ(r.status, 200) << c.path;
      EXPECT_EQ(r.contentType, "image/png") << c.path;
      EXPECT_EQ(pictureWidth(r.body), c.width) << c.path;
    }
  }
}
