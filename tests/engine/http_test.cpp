/*
 * Exercises URL and form encoding, the curl-based HTTP client over real loopback sockets, and an
 * in-memory client that is answered by hand. The curl tests send requests with a callback, then
 * call poll() through pollUntil until the awaited state appears; replies reach their callbacks
 * from poll(), so the test thread reads the results without locks. Server handlers run on other
 * threads, so what they share with a test goes through a mutex or a Gate. Nothing advances between
 * polls on the client's side, which lets the tests place an owner's removal or a dropped
 * connection at a chosen moment.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <set>

#include "engine/fs/folders.h"
#include "engine/net/curl_http_client.h"
#include "engine/net/recording_http_client.h"
#include "support/http_fake.h"
#include "support/loopback.h"
#include "support/net_wait.h"
#include "support/reply_hold_proxy.h"
#include "support/temp_dir.h"

using testing_support::HttpFake;
using testing_support::pollUntil;

namespace {

// A loopback socket that listens but never accepts or answers.
struct SilentListener {
  // Must stay declared before fd: members are initialised in declaration order, and bindLoopback
  // fills in the port while fd is being initialised. Swapped, the "= 0" would overwrite the port
  // just obtained.
  int port = 0;
  int fd = testing_support::bindLoopback(true, port);
  ~SilentListener() { ::close(fd); }
};

// Lets a test decide when the server answers each request of "/slow?id=N".
struct Gate {
  std::mutex m;
  std::condition_variable cv;
  std::set<std::string> open;
  // An id stays in the set once released, so a release that comes before the handler starts
  // waiting is not lost, and a later wait for the same id returns at once. All waiters are woken
  // because handlers for different ids share one condition variable.
  void release(const std::string& id) {
    std::lock_guard l(m);
    open.insert(id);
    cv.notify_all();
  }
  void wait(const std::string& id) {
    std::unique_lock l(m);
    // The wait gives up after ten seconds so that a test that fails before its release does not
    // block a server thread forever. The result is ignored: after a timeout the handler simply
    // goes on and answers.
    cv.wait_for(l, std::chrono::seconds(10), [&] { return open.count(id) > 0; });
  }
};

const std::vector<engine::HttpHeader> kFormHeaders = {
    {"User-Agent", "Ostrakel Network Agent/1.00"},
    {"Content-Type", "application/x-www-form-urlencoded"},
    {"Accept-Language", "en-US"},
};

}  // namespace

TEST(PercentEncode, KeepsUnreservedAndEncodesTheRestAsUtf8Bytes) {
  // Encoding works on bytes, not characters: each of the six Cyrillic letters is two bytes in
  // UTF-8, so the result has twelve escapes, the first letter giving %D0%90.
  EXPECT_EQ(engine::percentEncode("Аноним"), "%D0%90%D0%BD%D0%BE%D0%BD%D0%B8%D0%BC");
  EXPECT_EQ(engine::percentEncode("a&b=c"), "a%26b%3Dc");
  // A space becomes %20 and not "+", while a literal "+" becomes %2B, so a form decoder that reads
  // "+" as a space still gets the original text back.
  EXPECT_EQ(engine::percentEncode("A z-_.~+/"), "A%20z-_.~%2B%2F");
  EXPECT_EQ(engine::percentEncode(""), "");
  // Fields keep the order given, separators inside a value are escaped while those between fields
  // are not, and an empty value still leaves its name and "=".
  EXPECT_EQ(engine::formBody({{"action", "getRoom"}, {"name", "a&b=c"}, {"empty", ""}}),
            "action=getRoom&name=a%26b%3Dc&empty=");
}

TEST(CurlHttpClient, FormPostArrivesWithExactHeadersAndEncodedBody) {
  HttpFake server;
  server.onText("POST", "/brimvault/gateway.php", "success");
  engine::CurlHttpClient http;
  std::optional<engine::HttpReply> reply;
  std::string body = engine::formBody({{"username", "Аноним"}, {"name", "a&b=c"}});
  http.post(server.url("/brimvault/gateway.php"), kFormHeaders, body, {},
            [&](const engine::HttpReply& r) { reply = r; });
  // A request counts as in flight from the moment it is sent, before the first poll.
  EXPECT_EQ(http.inFlight(), 1u);
  // A fatal assertion, because the lines below dereference the optional, which stays empty until
  // the callback has run.
  ASSERT_TRUE(pollUntil([&] { http.poll(); }, [&] { return reply.has_value(); }));
  EXPECT_EQ(http.inFlight(), 0u);
  EXPECT_FALSE(reply->networkError);
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(reply->body, "success");

  auto got = server.received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "POST");
  EXPECT_EQ(got[0].header("User-Agent"), "Ostrakel Network Agent/1.00");
  EXPECT_EQ(got[0].header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(got[0].header("Accept-Language"), "en-US");
  // Nothing of curl's own beyond what the transfer itself needs.
  for (const char* extra : {"Expect", "Accept", "Accept-Encoding"}) EXPECT_EQ(got[0].header(extra), "");
  EXPECT_EQ(got[0].body, body);
  // The body was compared raw above; here the server's decoded view shows the round trip.
  // "a%26b%3Dc" comes back as the single value "a&b=c" and does not split into a second field.
  EXPECT_EQ(got[0].params["username"], "Аноним");
  EXPECT_EQ(got[0].params["name"], "a&b=c");
}

TEST(CurlHttpClient, RepliesComeInTheOrderTheServerAnswers) {
  HttpFake server;
  Gate gate;
  server.on("GET", "/slow", [&](const httplib::Request& req, httplib::Response& res) {
    std::string id = req.get_param_value("id");
    gate.wait(id);
    res.set_content("reply " + id, "text/plain");
  });
  engine::CurlHttpClient http;
  std::vector<std::string> order;
  for (int i = 0; i < 3; ++i) {
    http.get(server.url("/slow?id=" + std::to_string(i)), {},
             [&](const engine::HttpReply& r) { order.push_back(r.body); });
  }
  // All three requests must have reached the server before any is released. This also shows that
  // the client runs them side by side, since no handler has answered yet.
  ASSERT_TRUE(pollUntil([&] { http.poll(); }, [&] { return server.receivedCount() == 3; }));
  EXPECT_EQ(http.inFlight(), 3u);
  // Releases one id at a time and waits for its reply before the next, so the expected order is
  // fixed by the gate and not by thread timing. It differs from the sending order 0, 1, 2 on
  // purpose.
  for (std::string id : {"2", "0", "1"}) {
    size_t before = order.size();
    gate.release(id);
    ASSERT_TRUE(pollUntil([&] { http.poll(); }, [&] { return order.size() > before; }));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"reply 2", "reply 0", "reply 1"}));
  EXPECT_EQ(http.inFlight(), 0u);
}

// Covers two ways to get no answer: a port where the connection is refused, and a listener whose
// connection is completed by the kernel's backlog but never served, so that only the timeout can
// end it.
TEST(CurlHttpClient, ClosedPortAndSilentServerEndInNetworkErrors) {
  int closedPort = testing_support::closedLoopbackPort();
  SilentListener silent;
  engine::CurlHttpClient http;
  std::optional<engine::HttpReply> refused, timedOut;

  http.get("http://127.0.0.1:" + std::to_string(closedPort) + "/x", {},
           [&](const engine::HttpReply& r) { refused = r; });
  engine::HttpRequest slow;
  slow.url = "http://127.0.0.1:" + std::to_string(silent.port) + "/x";
  // Kept far below the five seconds allowed to pollUntil, so the request's own timeout is what
  // ends the wait.
  slow.timeoutMs = 300;
  http.send(slow, {}, [&](const engine::HttpReply& r) { timedOut = r; });

  ASSERT_TRUE(pollUntil([&] { http.poll(); }, [&] { return refused && timedOut; }, std::chrono::seconds(5)));
  EXPECT_TRUE(refused->networkError);
  EXPECT_TRUE(timedOut->networkError);
  EXPECT_FALSE(refused->error.empty());
  // No status line ever arrived, so the status stays at 0 and networkError is what tells the
  // caller of the failure.
  EXPECT_EQ(timedOut->status, 0);
  EXPECT_EQ(http.inFlight(), 0u);
}

TEST(CurlHttpClient, ReplyForARemovedOwnerIsDropped) {
  HttpFake server;
  Gate gate;
  server.on("GET", "/fast", [&](const httplib::Request&, httplib::Response& res) {
    gate.wait("fast");
    res.set_content("late", "text/plain");
  });
  server.on("GET", "/slow", [&](const httplib::Request&, httplib::Response& res) {
    gate.wait("go");
    res.set_content("late", "text/plain");
  });
  engine::CurlHttpClient http;
  int calls = 0;
  auto count = [&](const engine::HttpReply&) { ++calls; };
  {
    // Removed while the server still holds the request: the transfer is cancelled.
    engine::Lifetime owner;
    // The request is tied to this Lifetime, which is destroyed at the end of the block. Waiting
    // for the server to receive it first makes sure that a running transfer is cancelled, not one
    // that has yet to start.
    http.get(server.url("/slow"), owner.owner(), count);
    ASSERT_TRUE(pollUntil([&] { http.poll(); }, [&] { return server.receivedCount() == 1; }));
  }
  // A single poll is enough to notice the dead owner and drop the transfer, although the server
  // has not answered.
  http.poll();
  EXPECT_EQ(http.inFlight(), 0u);
  // Lets the handler that is still held return now instead of sitting out its ten-second wait.
  gate.release("go");

  // Removed after the answer was sent but before any poll could deliver it.
  auto owner = std::make_unique<engine::Lifetime>();
  http.get(server.url("/fast"), owner->owner(), count);
  // The count covers the whole test, so the second request brings it to 2.
  ASSERT_TRUE(pollUntil([&] { http.poll(); }, [&] { return server.receivedCount() == 2; }));
  gate.release("fast");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the answer reach our socket
  owner.reset();
  // Waits on inFlight because no callback will come: the finished transfer must leave the client's
  // books even though its reply is not delivered.
  ASSERT_TRUE(pollUntil([&] { http.poll(); }, [&] { return http.inFlight() == 0; }));
  EXPECT_EQ(calls, 0);
}

TEST(CurlHttpClient, DownloadWritesTheFileOnlyOnSuccess) {
  HttpFake server;
  server.onText("GET", "/static/ads/1.png", "PNGDATA", 200, "image/png");
  testing_support::TempDir dir;
  engine::CurlHttpClient http;
  std::vector<engine::HttpReply> replies;
  auto keep = [&](const engine::HttpReply& r) { replies.push_back(r); };
  http.download(server.url("/static/ads/1.png"), dir.file("1.png"), {}, keep);
  // No handler is registered for this path, so the server answers with an error status and the
  // download must leave nothing on disk.
  http.download(server.url("/static/ads/missing.png"), dir.file("2.png"), {}, keep);
  ASSERT_TRUE(pollUntil([&] { http.poll(); }, [&] { return replies.size() == 2; }));
  std::string data;
  ASSERT_TRUE(engine::readFile(dir.file("1.png"), data));
  EXPECT_EQ(data, "PNGDATA");
  EXPECT_FALSE(engine::fileExists(dir.file("2.png")));
  // The ".part" name is where an unfinished download is kept beside its target; a failed one must
  // not leave it behind.
  EXPECT_FALSE(engine::fileExists(dir.file("2.png.part")));
  int ok = 0;
  // Adds up booleans, so the check does not depend on which of the two replies came first: exactly
  // one must name the finished file.
  for (const auto& r : replies) ok += r.downloadedPath == dir.file("1.png");
  EXPECT_EQ(ok, 1);
}

// Downloads of a long list run a few at a time and start in the order they were sent; one that
// waits for its server holds no file; a gateway's request does not wait behind them.
TEST(CurlHttpClient, DownloadsRunAFewAtATimeInTheOrderSent) {
  HttpFake server;
  Gate gate;
  std::mutex m;
  std::vector<int> arrived;
  server.on("GET", "/pic", [&](const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.get_param_value("id");
    {
      // The lock is held just for the push. Keeping it through gate.wait would block the other
      // handlers and started() until the gate opened.
      std::lock_guard l(m);
      arrived.push_back(std::stoi(id));
    }
    gate.wait(id);
    res.set_content("picture " + id, "image/jpeg");
  });
  server.onText("POST", "/gateway", "ok");
  // Returns a copy made under the lock, since server threads may append while the test looks at
  // it.
  auto started = [&] {
    std::lock_guard l(m);
    return arrived;
  };
  testing_support::TempDir dir;
  engine::CurlHttpClient http;
  constexpr int kPictures = 40;
  int done = 0;
  for (int i = 0; i < kPictures; ++i)
    http.download(server.url("/pic?id=" + std::to_string(i)), dir.file(std::to_string(i) + ".jpg"), {},
                  [&](const engine::HttpReply& r) { done += !r.downloadedPath.empty(); });
  ASSERT_TRUE(pollUntil([&] { http.poll(); }, [&] { return started().size() >= 8; }));
  // Eight have arrived and none can finish, so these extra polls give the client every chance to
  // start a ninth; the size check below would then fail.
  for (int i = 0; i < 50; ++i) http.poll();
  std::vector<int> first = started();
  ASSERT_EQ(first.size(), 8u);
  // The first eight travel on separate connections and may arrive in any order, so only the set of
  // ids is compared.
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  for (int i = 0; i < kPictures; ++i) EXPECT_FALSE(engine::fileExists(dir.file(std::to_string(i) + ".jpg.part"))) << i;
  // Waiting downloads count as in flight too: 8 running and 32 queued make 40.
  EXPECT_EQ(http.inFlight(), static_cast<size_t>(kPictures));

  std::optional<engine::HttpReply> posted;
  // All eight download slots are held by the gate here, so this post can finish only if it does
  // not share their limit.
  http.post(server.url("/gateway"), kFormHeaders, "action=x", {}, [&](const engine::HttpReply& r) { posted = r; });
  ASSERT_TRUE(pollUntil([&] { http.poll(); }, [&] { return posted.has_value(); }));
  EXPECT_EQ(posted->body, "ok");

  // Each one that ends lets the next in line start.
  for (int next = 8; next < kPictures; ++next) {
    // Frees one slot per step: next = 8 releases picture 0 and lets picture 8 start, and so on
    // until next = 39 releases picture 31. With a single slot opening at a time, the last arrival
    // must be exactly "next".
    gate.release(std::to_string(next - 8));
    ASSERT_TRUE(pollUntil([&] { http.poll(); }, [&] { return started().size() == static_cast<size_t>(next + 1); }));
    EXPECT_EQ(started().back(), next);
  }
  // Pictures 32 to 39 are still held after the loop and are released together.
  for (int i = kPictures - 8; i < kPictures; ++i) gate.release(std::to_string(i));
  ASSERT_TRUE(pollUntil([&] { http.poll(); }, [&] { return done == kPictures; }));
  std::string data;
  ASSERT_TRUE(engine::readFile(dir.file("39.jpg"), data));
  EXPECT_EQ(data, "picture 39");
  EXPECT_EQ(http.inFlight(), 0u);
}

// Replies past their bound end as network errors with one console line, whether the length is
// declared or the body simply never ends; nothing is kept of them.
TEST(CurlHttpClient, RepliesPastTheirBoundAreDropped) {
  HttpFake server;
  const std::string chunk(64 * 1024, 'x');
  // Chunked, so no length is declared, and the provider never reports an end. It stops when a
  // write fails because the client has closed the connection; the client has to count bytes as
  // they come.
  server.on("POST", "/endless", [&](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
      return sink.write(chunk.data(), chunk.size());
    });
  });
  server.on("GET", "/declared.png", [](const httplib::Request&, httplib::Response& res) {
    // One byte over the limit, with the length declared in the header by set_content.
    res.set_content(std::string(engine::kMaxDownloadBytes + 1, 'p'), "image/png");
  });
  server.onText("GET", "/fits.png", std::string(1000, 'p'), 200, "image/png");
  testing_support::TempDir dir;
  engine::CurlHttpClient http;
  std::optional<engine::HttpReply> endless, declared, fits;
  testing::internal::CaptureStderr();
  http.post(server.url("/endless?token=secret"), kFormHeaders, "action=x", {},
            [&](const engine::HttpReply& r) { endless = r; });
  http.download(server.url("/declared.png"), dir.file("declared.png"), {},
                [&](const engine::HttpReply& r) { declared = r; });
  engine::HttpRequest small;
  small.url = server.url("/fits.png");
  small.downloadPath = dir.file("fits.png");
  // The body is 1000 bytes, so a limit of 999 is passed by one. This shows that a request's own
  // bound is applied in place of the much larger default for downloads.
  small.maxBodyBytes = 999;
  http.send(small, {}, [&](const engine::HttpReply& r) { fits = r; });
  const bool done =
      pollUntil([&] { http.poll(); }, [&] { return endless && declared && fits; });
  // Taken before the fatal assertion, because returning early with the capture still on would
  // leave stderr redirected for later tests.
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(done);
  for (const auto* r : {&*endless, &*declared, &*fits}) {
    EXPECT_TRUE(r->networkError);
    EXPECT_TRUE(r->body.empty());
  }
  // The logged address ends at the path: "?token=secret" is cut off, so query values do not reach
  // the console.
  EXPECT_NE(err.find("HTTP reply from " + server.url("/endless") + " dropped: larger than " +
                     std::to_string(engine::kMaxReplyBytes) + " bytes\n"),
            std::string::npos)
      << err;
  EXPECT_EQ(err.find("secret"), std::string::npos) << err;
  EXPECT_NE(err.find("larger than " + std::to_string(engine::kMaxDownloadBytes)), std::string::npos);
  EXPECT_NE(err.find("larger than 999 bytes"), std::string::npos);
  for (const char* name : {"declared.png", "declared.png.part", "fits.png", "fits.png.part"})
    EXPECT_FALSE(engine::fileExists(dir.file(name))) << name;
}

TEST(CurlHttpClient, RedirectsAreFollowedUnlessAskedNotTo) {
  HttpFake server;
  server.on("GET", "/from", [](const httplib::Request&, httplib::Response& res) {
    // The fragment is never sent to a server, so a client that follows this asks for plain "/to".
    // One that does not follow must hand the Location value over whole, fragment included, as
    // checked at the end.
    res.set_redirect("/to#access_token=abc");
  });
  server.onText("GET", "/to", "landed");
  engine::CurlHttpClient http;
  std::optional<engine::HttpReply> followed, stopped;
  http.get(server.url("/from"), {}, [&](const engine::HttpReply& r) { followed = r; });
  engine::HttpRequest once;
  once.url = server.url("/from");
  once.followRedirects = false;
  http.send(once, {}, [&](const engine::HttpReply& r) { stopped = r; });
  ASSERT_TRUE(pollUntil([&] { http.poll(); }, [&] { return followed && stopped; }));
  EXPECT_EQ(followed->body, "landed");
  EXPECT_EQ(stopped->status, 302);
  EXPECT_EQ(stopped->header("location"), "/to#access_token=abc");
}

// The server takes a post on a kept-alive connection, and that connection dies before any of
// the answer comes. A post sent once only reaches the server once and ends as a network error;
// any other post still goes on the connection kept from before, and curl sends it again.
TEST(CurlHttpClient, APostSentOnceIsNotSentAgainWhenItsConnectionDies) {
  // Arrivals is how often the server sees the second post, and answered is whether the caller ends
  // up with a good reply.
  struct Case {
    bool sendOnce;
    size_t arrivals;
    bool answered;
  };
  // Each case gets its own server, proxy and client, so neither the counts nor a kept connection
  // carry over.
  for (const Case c : {Case{true, 1, false}, Case{false, 2, true}}) {
    SCOPED_TRACE(c.sendOnce ? "sent once" : "may be sent again");
    HttpFake server;
    server.onText("POST", "/gateway", "success");
    testing_support::ReplyHoldProxy proxy(server.port());
    const std::string url = proxy.address() + "/gateway";
    engine::CurlHttpClient http;
    std::optional<engine::HttpReply> first, reply;
    // Sets up the kept-alive connection. Curl resends on its own only when a reused connection
    // dies before any reply data, so without this first exchange the second case would have
    // nothing to show.
    http.post(url, kFormHeaders, "action=info", {}, [&](const engine::HttpReply& r) { first = r; });
    ASSERT_TRUE(pollUntil([&] { http.poll(); }, [&] { return first.has_value(); }));
    ASSERT_TRUE(first->ok());

    // Must come before the second post, or its reply could slip through the proxy.
    proxy.hold();
    http.post(url, kFormHeaders, "action=act", {}, [&](const engine::HttpReply& r) { reply = r; }, c.sendOnce);
    // A held reply proves that the server has already handled the post, so dropping the connection
    // now leaves one arrival on record whatever the client does next.
    ASSERT_TRUE(proxy.waitForHeldReply([&] { http.poll(); }));
    proxy.drop();
    ASSERT_TRUE(pollUntil([&] { http.poll(); }, [&] { return reply.has_value(); }));

    size_t arrivals = 0;
    // Filters on the body so that the "action=info" post that opened the connection is not
    // counted.
    for (const auto& r : server.received()) arrivals += r.body == "action=act";
    EXPECT_EQ(arrivals, c.arrivals);
    EXPECT_EQ(reply->ok(), c.answered);
    EXPECT_EQ(reply->networkError, !c.answered);
    EXPECT_EQ(http.inFlight(), 0u);
  }
}

TEST(RecordingHttpClient, AnswersInAnyOrderOnTheNextPollAndDropsDeadOwners) {
  engine::RecordingHttpClient http;
  std::vector<std::string> got;
  auto keep = [&](const engine::HttpReply& r) { got.push_back(r.networkError ? "error" : r.body); };
  auto owner = std::make_unique<engine::Lifetime>();
  http.post("http://s/a", kFormHeaders, "x=1", {}, keep);
  http.get("http://s/b", {}, keep);
  http.get("http://s/c", owner->owner(), keep);
  ASSERT_EQ(http.sent().size(), 3u);
  EXPECT_EQ(http.sent()[0].request.method, engine::HttpRequest::Method::Post);
  EXPECT_EQ(http.sent()[0].request.body, "x=1");

  // The index is the position in sent(), so 1 is the request for "/b". A request can be answered
  // once; the second attempt returns false.
  EXPECT_TRUE(http.answerText(1, "b"));
  EXPECT_FALSE(http.answerText(1, "again"));
  EXPECT_TRUE(got.empty());  // nothing before the poll
  http.poll();
  EXPECT_TRUE(http.fail(0));
  EXPECT_TRUE(http.answerText(2, "c"));
  // The owner dies after its request was answered but before the poll that would deliver it, so
  // "c" must not appear in the results.
  owner.reset();
  http.poll();
  // Delivery follows the order of the answers, not of the requests: "/b" was answered a poll
  // earlier than "/a" was failed.
  EXPECT_EQ(got, (std::vector<std::string>{"b", "error"}));
  EXPECT_EQ(http.inFlight(), 0u);

  // With a responder set, a new request gets its reply without an answerText call, and it still
  // reaches the callback through poll().
  http.setResponder([](const engine::HttpRequest& r) -> std::optional<engine::HttpReply> {
    engine::HttpReply reply;
    reply.status = 200;
    reply.body = "auto " + r.url;
    return reply;
  });
  http.get("http://s/d", {}, keep);
  http.poll();
  EXPECT_EQ(got.back(), "auto http://s/d");
}
