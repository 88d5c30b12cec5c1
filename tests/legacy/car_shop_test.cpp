// The car shop, scene `shop`, entered by name: choosing a car through the real touch path.
#include <gtest/gtest.h>

#include "engine/json/json.h"
#include "engine/widgets/scroll_view.h"
#include "support/server_process.h"
#include "tests/legacy/legacy_fixture.h"
#include "tests/server/server_fixture.h"

namespace vandrel::legacy {
namespace {

// Drives the shop with touches and judges it by the highlighted cars, the stored choice and the
// recorded posts.
class CarShopTest : public LegacyFixture {
 protected:
  void SetUp() override {
    LegacyFixture::SetUp();
    // A refill time only 100 seconds old is short of the hour a refill needs, so a tap on the
    // energy field counts as early.
    store("subversion", now() - 100);
  }
  // Gives the numbers in rising order, so a test can compare the whole list and catch a second
  // highlight left behind.
  std::vector<int> highlighted() {
    std::vector<int> out;
    for (int car = 1; car <= 16; ++car)
      if (visible("car-" + std::to_string(car))) out.push_back(car);
    return out;
  }
  // Needs the shop on screen, since the list is looked up by name. The value falls below zero as
  // the list is dragged up.
  double scrollY() { return dynamic_cast<engine::ScrollView*>(named("carList"))->scrollPosition().y; }
};

TEST_F(CarShopTest, NothingChosenYet) {
  enter("shop");
  ASSERT_EQ(current(), "shop");
  EXPECT_TRUE(findText("SHOP"));
  EXPECT_TRUE(findText("PREMIUM CARS"));
  EXPECT_EQ(countImages("images/cars/pr-"), 16);
  EXPECT_TRUE(highlighted().empty());
  EXPECT_FALSE(visible("chosen"));
}

TEST_F(CarShopTest, CarSevenIsChosenStoredAndPosted) {
  enter("shop");
  // Car 7 lies under car 3 and above car 11, which fits rows of four: 3 + 4 = 7 and 7 + 4 = 11.
  const engine::Point seven = centre("car-7");
  const engine::Point three = centre("car-3"), eleven = centre("car-11");
  EXPECT_DOUBLE_EQ(seven.x, three.x) << "car 7 stands in the third column";
  EXPECT_GT(seven.y, three.y);
  EXPECT_LT(seven.y, eleven.y) << "and in the second row";

  for (int time = 1; time <= 2; ++time) {  // choosing the chosen car again posts again
    tapName("car-7");
    EXPECT_EQ(stored("selected_car"), 7);
    EXPECT_EQ(highlighted(), std::vector<int>{7});
    EXPECT_TRUE(visible("chosen"));
    EXPECT_GT(centre("chosen").y, seven.y);
    EXPECT_NEAR(centre("chosen").x, seven.x, 1);
    // The count must equal the number of taps so far, so each tap posts exactly once; the newest
    // post has index time - 1.
    ASSERT_EQ(posts(), static_cast<size_t>(time));
    EXPECT_EQ(post(time - 1).url, game().build().serverAddress + "/vorsk/gateway.php");
    EXPECT_EQ(post(time - 1).body, "action=changeCar&car=7&userid=0");
    EXPECT_TRUE(post(time - 1).sendOnce);
  }
  tapName("car-2");
  EXPECT_EQ(highlighted(), std::vector<int>{2});
  // Going through the menu makes the shop build again, so the highlight can only come from the
  // stored choice.
  enter("menu");
  enter("shop");
  EXPECT_EQ(highlighted(), std::vector<int>{2}) << "the stored choice shows on the next entry";
}

TEST_F(CarShopTest, DragFromACarScrollsAndChoosesNothing) {
  enter("shop");
  const engine::Point from = centre("car-10");
  eng().input().touch(engine::TouchPhase::Began, from.x, from.y);
  // Fifteen moves of 8 units, a frame before each, make this a gradual drag and not a jump.
  for (int dy = 8; dy <= 120; dy += 8) {
    advance(engine::kFrameMsCeil);
    eng().input().touch(engine::TouchPhase::Moved, from.x, from.y - dy);
  }
  eng().input().touch(engine::TouchPhase::Ended, from.x, from.y - 120);
  advance(500);
  // Well under the 120 units dragged, so the test doesn't depend on how much of the drag the list
  // takes up before it scrolls.
  EXPECT_LT(scrollY(), -50);
  EXPECT_TRUE(highlighted().empty());
  EXPECT_EQ(stored("selected_car"), 0);
  EXPECT_EQ(posts(), 0u);
}

// The early tap leads to the shop even when the shop is already the current scene, so the scene
// has to replace itself.
TEST_F(CarShopTest, EarlyEnergyTapEntersTheShopAgain) {
  enter("shop");
  tapName("car-4");
  tapName("energyField");
  advance(20);
  EXPECT_EQ(current(), "shop");
  EXPECT_EQ(highlighted(), std::vector<int>{4}) << "built afresh, from the store";
  EXPECT_EQ(countImages("images/cars/pr-"), 16) << "one shop, not two";
}

TEST_F(CarShopTest, MenuLeavesThroughTheLoader) {
  enter("shop");
  tapName("menuButton");
  advance(40);
  EXPECT_EQ(current(), "menu");
  // The scene must be gone from the scene list, not merely hidden behind the menu.
  EXPECT_FALSE(eng().scenes().find("shop"));
}

// The shop against the real stand-in, whose leaderboard rows show each player's car.
class CarShopOnTheServer : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.ready()) << server_.process().err();
    // The options are set before SceneFixture::SetUp() so that the game starts with this server's
    // port. Posts aren't recorded here; the tests read their effect from the server.
    options.realNetwork = true;
    options.serverAddress = "http://127.0.0.1:" + std::to_string(server_.httpPort());
    SceneFixture::SetUp();
    store("subversion", now() - 100);
  }
  // Asks the server directly, past the game, for the car in the player's own row. A reply that
  // isn't JSON gives a default value.
  engine::Json carOnTheBoard() {
    const auto reply = server_tests::post(server_.httpPort(), "/vorsk/gateway.php", "action=getFullLeaderBoardJSON&userid=0");
    const auto json = engine::parseJson(reply.body);
    return json ? (*json)["user"]["global"]["car"] : engine::Json();
  }
  // A member of the fixture, so each test gets a server process of its own, started before SetUp()
  // asks whether it is ready.
  testing_support::ServerProcess server_{VANDREL_SERVER_EXE};
};

TEST_F(CarShopOnTheServer, ACarChosenJustBeforeLeavingStillReachesTheLeaderboard) {
  run().scene("shop");
  advance(20);
  ASSERT_TRUE(run().settle());
  // The choice and the menu button in one frame: the shop goes before the post can leave.
  tapName("car-7");
  tapName("menuButton");
  advance(100);
  // Without this check the test could pass with the shop still open, and prove nothing about a
  // post that outlives its scene.
  ASSERT_NE(run().currentScene(), "shop");
  ASSERT_TRUE(run().settle());
  advance(20);
  EXPECT_EQ(stored("selected_car"), 7);
  EXPECT_EQ(carOnTheBoard(), 7);
}

}  // namespace
}  // namespace vandrel::legacy
