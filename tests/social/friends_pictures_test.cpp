// Friends' pictures in the friends scene against the HTTP fake: many of them at once, and
// pictures the list cannot show.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>

#include "server/vk_avatar.h"
#include "shell/scene_names.h"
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

}  // namespace
}  // namespace vandrel::social
