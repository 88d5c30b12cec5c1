// Friends' pictures in the friends scene against the HTTP fake: many of them at once, and
// pictures the list cannot show.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "engine/fs/folders.h"
#include "server/vk_avatar.h"
#include "shell/scene_names.h"
#include "social/friends_list.h"
#include "support/net_wait.h"
#include "support/peak_memory.h"
#include "support/solid_png.h"
#include "tests/social/social_fixture.h"

namespace vandrel::social {
namespace {

// Lowers the process's descriptor limit to what is open now and `spare` more, for one test.
class DescriptorLimit {
 public:
  explicit DescriptorLimit(rlim_t spare) {
    getrlimit(RLIMIT_NOFILE, &was_);
    rlim_t open = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++open;
    rlimit lower = was_;
    lower.rlim_cur = std::min(was_.rlim_cur, open + spare);
    set_ = setrlimit(RLIMIT_NOFILE, &lower) == 0;
  }
  ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &was_); }
  bool set() const { return set_; }

 private:
  rlimit was_{};
  bool set_ = false;
};

class FriendsPicturesTest : public SocialFixture {
 protected:
  void signedIn() {
    game().setSetting("userID", 777);
    game().setSetting("token", "T0KEN");
  }
  // Serves each friend's picture as /photo?id=ID.
  void servePictures() {
    fake_.on("GET", "/photo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(server::avatarJpeg(std::stoll(req.get_param_value("id"))), "image/jpeg");
    });
  }
  int linesWith(const std::string& part) {
    int n = 0;
    for (const auto& l : run().console()) n += l.find(part) != std::string::npos;
    return n;
  }
  // Runs frames until every picture asked for has come (bounded).
  void pumpUntilSettled() {
    for (int i = 0; i < 200 && (i < 3 || game().platform().inFlight() > 0); ++i) {
      run().settle();
      advance(20);
    }
  }
};

TEST_F(FriendsPicturesTest, AThousandPicturesUnderADescriptorLimitLeaveTheScenesArtAndAllCome) {
  constexpr int kFriends = 1000;
  servePictures();
  setFriendsGateway(friendsReply(kFriends, "2016-03-01", 101, fake_.url("/photo?id=")));
  startOnFake();
  signedIn();
  DescriptorLimit limit(256);
  ASSERT_TRUE(limit.set());
  enter(scenes::friends);
  pumpUntilSettled();
  EXPECT_EQ(linesWith("missing image"), 0);
  EXPECT_EQ(linesWith("could not be started"), 0);
  EXPECT_EQ(linesWith("could not be downloaded"), 0);
  EXPECT_FALSE(images("friends-btn-green").empty());
  for (engine::Node* n : images("friends-btn-green")) EXPECT_FALSE(static_cast<engine::Image*>(n)->missing());
  EXPECT_EQ(named("friendPicture").size(), static_cast<size_t>(kFriends));
  EXPECT_EQ(received("/photo").size(), static_cast<size_t>(kFriends));
}

TEST_F(FriendsPicturesTest, APictureFarLargerThanItsPlaceIsNotDecodedAndEveryOtherIsDrawnAtAHundredPixels) {
  // 101 sends a picture of 64 million pixels in a few hundred kilobytes, 102 one of 200 pixels
  // a side, 103 the social network's own 100.
  const std::string huge = testing_support::solidPng(8000, 8000), twice = testing_support::solidPng(200, 200);
  std::mutex m;
  std::condition_variable cv;
  bool go = false;
  fake_.on("GET", "/photo", [&](const httplib::Request& req, httplib::Response& res) {
    {
      std::unique_lock l(m);
      cv.wait_for(l, std::chrono::seconds(10), [&] { return go; });
    }
    const std::string id = req.get_param_value("id");
    res.set_content(id == "101" ? huge : id == "102" ? twice : server::avatarJpeg(103), "image/jpeg");
  });
  setFriendsGateway(friendsReply(3, "2016-03-01", 101, fake_.url("/photo?id=")));
  startOnFake();
  signedIn();
  eng().scenes().gotoScene(scenes::friends);
  ASSERT_TRUE(testing_support::pollUntil([&] { advance(20); }, [&] { return named("helpButton").size() == 3; }));
  // The scene's own art decodes on threads of its own; its memory is not the pictures'.
  ASSERT_TRUE(testing_support::pollUntil([] {}, [&] {
    for (engine::Node* n : engine::findAll(eng().display(), [](const engine::Node& n) { return engine::imagePathOf(n); }))
      if (!eng().images().ready(*engine::imagePathOf(*n))) return false;
    return true;
  }));
  const auto growth = testing_support::peakGrowthMib([&] {
    {
      std::lock_guard l(m);
      go = true;
    }
    cv.notify_all();
    pumpUntilSettled();
    for (engine::Node* n : named("friendPicture")) eng().images().surface(*engine::imagePathOf(*n));
  });
  if (growth) {
    EXPECT_LT(*growth, 64) << "MiB";
  }
  const std::vector<engine::Node*> shown = named("friendPicture");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NEAR(shown[0]->contentBounds().width(), shown[1]->contentBounds().width(), 1e-9);
  EXPECT_NEAR(shown[0]->contentBounds().height(), shown[1]->contentBounds().height(), 1e-9);
  EXPECT_EQ(linesWith("A friend's picture is left out: 8000 x 8000 pixels, more than 512 a side"), 1);
  EXPECT_FALSE(engine::fileExists(FriendsList::pictureFile(game(), 101)));
  EXPECT_TRUE(engine::fileExists(FriendsList::pictureFile(game(), 102)));
}

}  // namespace
}  // namespace vandrel::social
