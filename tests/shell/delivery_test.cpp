/*
 * Follows a delivery from the request the game posts to the coins, energy and reputation credited
 * from the reply. A recording HTTP client stands in for the server: post() leaves a request in it,
 * the test answers or fails that request by its index, and poll() comes before the stored settings
 * are read. Replies carry a digest made with the fixture's own Integrity object, the same one
 * handed to Delivery. Smaller tests call the form, sign-in and reply-check functions directly,
 * without a client.
 */
#include "shell/services/delivery.h"

#include <gtest/gtest.h>

#include "engine/net/recording_http_client.h"
#include "settings_fixture.h"
#include "shell/services/form_post.h"
#include "shell/services/player_name.h"

namespace vandrel {
namespace {

class DeliveryTest : public ::testing::Test {
 protected:
  // The credit tests count from these amounts: 10 energy and 500 coins lead to 110 and 1500.
  // username and alias start equal, so a test that tells them apart changes one.
  DeliveryTest() {
    s.store->setSetting("username", "Anonimous");
    s.store->setSetting("alias", "Anonimous");
    s.store->setSetting("energy", 100);
    s.store->setSetting("balance", 1000);
  }
  // Amounts are pasted in as raw JSON, so "10" gives a number and "\"10\"" a text field. For
  // quoted amounts pass hashed as well, or the quote marks would enter the digest.
  std::string reply(const std::string& energy, const std::string& coins, const std::string& rep,
                    const std::string& alias = "Anonimous", const std::string& hashed = "") {
    // By default the digest covers energy and coins joined without a separator: 10 and 500 give
    // 10500. Reputation is not part of it.
    const std::string value = hashed.empty() ? energy + coins : hashed;
    return "{\"energy\":" + energy + ",\"coins\":" + coins + ",\"reputation\":" + rep +
           ",\"hash\":\"" + s.integrity.enhashUser(alias, value) + "\"}";
  }
  testing_shell::MemorySettings s;
};

TEST_F(DeliveryTest, FormHeadersAndFreshPlayerBody) {
  engine::RecordingHttpClient http;
  s.build.serverAddress = "http://server.test";
  Delivery delivery(http, s.build, *s.db, *s.store, s.integrity);
  delivery.post();
  ASSERT_EQ(http.sent().size(), 1u);
  const auto& r = http.sent()[0].request;
  EXPECT_EQ(r.method, engine::HttpRequest::Method::Post);
  EXPECT_EQ(r.url, "http://server.test/brimvault/delivery.php");
  // The fixture's constructor sets none of vk, gc and gp; they still go out, as 0.
  EXPECT_EQ(r.body, "&vk=0&gc=0&gp=0&username=Anonimous");
  EXPECT_TRUE(r.sendOnce) << "a credit is not asked for twice";
  // Flattened to pairs so that one comparison covers names, values and order.
  std::vector<std::pair<std::string, std::string>> headers;
  for (const auto& h : r.headers) headers.emplace_back(h.name, h.value);
  EXPECT_EQ(headers, (std::vector<std::pair<std::string, std::string>>{
                         {"User-Agent", "Brenvolt Network Agent/1.00"},
                         {"Content-Type", "application/x-www-form-urlencoded"},
                         {"Accept-Language", "en-US"}}));
  EXPECT_EQ(formHeaders(FormAgent::Ostrakel)[0].value, "Ostrakel Network Agent/1.00");
}

TEST_F(DeliveryTest, AuthStringEncodesValuesAndSignedInTest) {
  s.store->setSetting("username", "Аноним & co");
  // Each UTF-8 byte is escaped by itself, so the letter А becomes %D0%90. The ampersand must
  // become %26, or the server would see the name end there and a new field begin.
  EXPECT_EQ(authString(*s.store),
            "&vk=0&gc=0&gp=0&username=%D0%90%D0%BD%D0%BE%D0%BD%D0%B8%D0%BC%20%26%20co");
  EXPECT_FALSE(isSignedIn(*s.store));
  s.store->setSetting("gc", "G:123");
  EXPECT_TRUE(isSignedIn(*s.store));
  EXPECT_EQ(authString(*s.store).substr(0, 18), "&vk=0&gc=G%3A123&g");
}

// A name stored whole before names were cut as they arrive still goes out cut, at whole
// letters: the server refuses a request body past its bound, and no credit would ever come.
TEST_F(DeliveryTest, AStoredNameGoesOutCutToItsBound) {
  auto repeated = [](const std::string& letter, int64_t n) {
    std::string out;
    for (int64_t i = 0; i < n; ++i) out += letter;
    return out;
  };
  // One letter, two bytes in UTF-8, six characters once escaped. A full-length name of such
  // letters passes uncut, so the bound counts letters and not bytes; with a leading "a", which
  // takes one place, one Ж fewer fits.
  const std::string letter = "%D0%96";  // Ж
  struct Case {
    std::string stored;
    std::string sent;
  };
  for (const Case& c : {Case{repeated("Ж", kMaxUserNameLength), repeated(letter, kMaxUserNameLength)},
                        Case{repeated("Ж", kMaxUserNameLength) + "a", repeated(letter, kMaxUserNameLength)},
                        Case{"a" + repeated("Ж", 300000), "a" + repeated(letter, kMaxUserNameLength - 1)},
                        Case{"Ann", "Ann"}}) {
    s.store->setSetting("username", c.stored);
    const std::string sent = authString(*s.store);
    // Compared inside EXPECT_TRUE so that a failure prints two sizes and not the very long
    // strings.
    EXPECT_TRUE(sent == "&vk=0&gc=0&gp=0&username=" + c.sent)
        << sent.size() << " bytes sent for " << c.stored.size() << " stored";
  }
}

TEST_F(DeliveryTest, OnlyARealIdentityCountsAsSignedIn) {
  struct Case {
    SettingValue stored;
    bool signedIn;
  };
  // Any one of the three keys is enough to be signed in. Zero counts as no identity both as a
  // number and as text, and so does empty text.
  for (const char* key : {"vk", "gc", "gp"}) {
    for (const Case& c : {Case{0, false}, Case{"0", false}, Case{"", false}, Case{777, true},
                          Case{"G:1", true}}) {
      s.store->setSetting(key, c.stored);
      EXPECT_EQ(isSignedIn(*s.store), c.signedIn) << key << " = '" << c.stored.toText() << "'";
      // Without this the last identity, G:1, would stay under this key and make the next key's
      // unsigned cases read as signed in.
      s.store->setSetting(key, 0);
    }
  }
}

TEST_F(DeliveryTest, ReplyChecks) {
  struct Case {
    const char* what;
    std::string body;
    bool accepted;
  };
  // Text amounts enter the digest exactly as sent: "010" and "5e2" need 0105e2, and 10500 is
  // refused. Bare numbers enter it as whole numbers, so 10.0 with 500 needs 10500. The huge
  // reputation comes with a matching digest, 12 from 1 and 2, so only its range can refuse it. The
  // last case, 9223372036854774784, is 2^63 - 1024, the largest double below 2^63.
  const Case cases[] = {
      {"valid", reply("10", "500", "3"), true},
      {"numeric text fields", reply("\"10\"", "\"500\"", "\"-5\"", "Anonimous", "10500"), true},
      {"numeric text hashed as sent", reply("\"010\"", "\"5e2\"", "1", "Anonimous", "0105e2"),
       true},
      {"numeric text hashed as a number", reply("\"010\"", "\"5e2\"", "1", "Anonimous", "10500"),
       false},
      {"whole number with a point", reply("10.0", "500", "1", "Anonimous", "10500"), true},
      {"two characters", "{}", false},
      {"empty", "", false},
      {"not JSON", "<html>oops</html>", false},
      {"a list", "[10,500,3]", false},
      {"field missing", R"({"energy":10,"coins":500,"hash":"x"})", false},
      {"other alias", reply("10", "500", "3", "Someone"), false},
      {"hash of other amounts", reply("10", "500", "3", "Anonimous", "10501"), false},
      {"hash not text", R"({"energy":10,"coins":500,"reputation":1,"hash":5})", false},
      {"energy not numeric", reply("\"ten\"", "500", "3", "Anonimous", "ten500"), false},
      // Past the 64-bit range: refused whatever the digest, as the old text or in decimal.
      {"huge energy, digest of its old text", reply("1e20", "500", "0", "Anonimous", "1e+20500"),
       false},
      {"huge energy, digest in decimal",
       reply("1e20", "500", "0", "Anonimous", "100000000000000000000500"), false},
      {"huge reputation", reply("1", "2", "-1e19", "Anonimous", "12"), false},
      {"largest whole number in range", reply("9223372036854774784", "0", "0"), true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(checkDeliveryReply(c.body, s.integrity, "Anonimous").has_value(), c.accepted)
        << c.what;
}

TEST_F(DeliveryTest, AcceptedReplyIsCreditedNegativeReputationToo) {
  engine::RecordingHttpClient http;
  Delivery delivery(http, s.build, *s.db, *s.store, s.integrity);
  delivery.post();
  // The reply is signed for 10500 alone; the negative reputation travels beside it and is stored
  // as a loss.
  http.answerText(0, reply("10", "500", "-5"));
  http.poll();
  EXPECT_EQ(s.store->getSetting("energy"), SettingValue(110));
  EXPECT_EQ(s.store->getSetting("balance"), SettingValue(1500));
  EXPECT_EQ(s.store->getSetting("reputation"), SettingValue(-5));
}

TEST_F(DeliveryTest, ACreditThatWouldPassTheRangeChangesNothing) {
  // Balance and credit each fit in 64 bits, but 9.2e18 + 1e17 = 9.3e18 is past the limit of about
  // 9.22e18. Energy would fit, yet it must stay at 100 too: a credit is applied whole or not at
  // all.
  s.store->setSetting("balance", 9.2e18);
  engine::RecordingHttpClient http;
  Delivery delivery(http, s.build, *s.db, *s.store, s.integrity);
  delivery.post();
  http.answerText(0, reply("10", "100000000000000000", "0"));
  http.poll();
  EXPECT_EQ(s.store->getSetting("energy"), SettingValue(100));
  EXPECT_EQ(s.store->getSetting("balance"), SettingValue(9.2e18));
}

TEST_F(DeliveryTest, DigestFollowsAliasNotUsername) {
  s.store->setSetting("username", "Ivan Petrov");  // a VK sign-in changes the username alone
  engine::RecordingHttpClient http;
  Delivery delivery(http, s.build, *s.db, *s.store, s.integrity);
  delivery.post();
  // Two requests, so that each can get a reply signed under a different name. Exactly one may
  // count: both would give 102 energy and 1004 coins, neither 100 and 1000.
  delivery.post();
  http.answerText(0, reply("1", "2", "0", "Ivan Petrov"));
  http.answerText(1, reply("1", "2", "0", "Anonimous"));
  http.poll();
  EXPECT_EQ(s.store->getSetting("energy"), SettingValue(101));
  EXPECT_EQ(s.store->getSetting("balance"), SettingValue(1002));
}

TEST_F(DeliveryTest, NetworkErrorAndReplyAfterShutdownChangeNothing) {
  engine::RecordingHttpClient http;
  {
    // The client is declared outside this block and outlives the delivery. The first request fails
    // while the delivery exists; the second is still open when it is destroyed, so its late answer
    // must not reach the dead object or the store.
    Delivery delivery(http, s.build, *s.db, *s.store, s.integrity);
    delivery.post();
    delivery.post();
    http.fail(0);
    http.poll();
  }
  http.answerText(1, reply("10", "500", "3"));
  http.poll();
  EXPECT_EQ(s.store->getSetting("energy"), SettingValue(100));
}

}  // namespace
}  // namespace vandrel
