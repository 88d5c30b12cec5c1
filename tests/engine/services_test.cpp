#include <gtest/gtest.h>

#include "engine/fs/folders.h"
#include "engine/net/curl_http_client.h"
#include "engine/services/analytics.h"
#include "engine/services/game_services.h"
#include "engine/services/native_controls.h"
#include "engine/services/notifications.h"
#include "engine/services/url_opener.h"
#include "engine/services/web_popup.h"
#include "support/http_fake.h"
#include "support/loopback.h"
#include "support/net_wait.h"
#include "support/temp_dir.h"

using testing_support::pollUntil;

TEST(UrlOpener, OnlyWebAddressesAreOpenedAndTheOpenerGetsThemAsAnArgument) {
  // One case for each reason to refuse: a local file, text that a program would read as an option,
  // nothing at all, a script scheme, and a line break inside a web address.
  for (const char* bad : {"file:///etc/passwd", "-x", "", "javascript:alert(1)", "http://a\nb"})
    EXPECT_FALSE(engine::isOpenableUrl(bad)) << bad;
  EXPECT_TRUE(engine::isOpenableUrl("https://vk.com/vandrel?x=1&y=$(rm -rf /)"));

  engine::RecordingUrlOpener rec;
  EXPECT_TRUE(rec.openUrl("https://example.org/store"));
  EXPECT_FALSE(rec.openUrl("file:///x"));
  // The refused address leaves no entry, so the list holds just what was opened.
  EXPECT_EQ(rec.opened, std::vector<std::string>{"https://example.org/store"});

  // "true" takes any argument and exits; a shell would have run the $(...) part.
  engine::SystemUrlOpener opener("true");
  EXPECT_TRUE(opener.openUrl("https://example.org/?q=$(touch /tmp/x)"));
  // A program that cannot be found makes openUrl return false and print one line naming the
  // address and the program.
  engine::SystemUrlOpener missing("vandrel-no-such-opener");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(missing.openUrl("https://example.org/"));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "Cannot open https://example.org/: vandrel-no-such-opener is not installed (xdg-utils)\n");
}

TEST(HttpWebPopup, FollowsRedirectsAndRefreshPagesThroughTheListener) {
  testing_support::HttpFake server;
  server.on("GET", "/authorize", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("/consent?step=1");
  });
  // The target is written as HTML, so its &amp; must become & before the address is handed to the
  // listener.
  server.onText("GET", "/consent",
                "<html><head><meta http-equiv=\"refresh\" content=\"0; url=/blank.html#access_token=abc"
                "&amp;expires_in=86400&amp;user_id=777\"></head></html>",
                200, "text/html");
  engine::CurlHttpClient http;
  engine::HttpWebPopup popup(http);
  std::vector<std::string> seen;
  // The first callback sees each address before it is loaded, and its answer decides: true goes
  // on, false closes the popup. Here the address carrying access_token ends the chain, as a
  // sign-in flow would.
  popup.open(server.url("/authorize?client_id=1"), {},
             {[&](const std::string& url) {
                seen.push_back(url);
                return url.find("access_token") == std::string::npos;
              },
              nullptr});
  EXPECT_TRUE(popup.isOpen());
  // Transfers advance only inside http.poll, so the wait has to keep calling it until the popup
  // closes.
  ASSERT_TRUE(pollUntil([&] { http.poll(); }, [&] { return !popup.isOpen(); }));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], server.url("/authorize?client_id=1"));
  EXPECT_EQ(seen[1], server.url("/consent?step=1"));
  // The fragment must survive, since the token is in it.
  EXPECT_EQ(seen[2], server.url("/blank.html#access_token=abc&expires_in=86400&user_id=777"));
  EXPECT_EQ(server.receivedCount(), 2u);  // the closing address is never loaded
}

TEST(HttpWebPopup, LoadErrorClosesThePopupAndAPlainPageStaysOpen) {
  engine::CurlHttpClient http;
  engine::HttpWebPopup popup(http);
  std::string error;
  // A loopback port with no listener refuses the connection, which gives a load error without
  // reaching out to a network.
  popup.open("http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) + "/", {},
             {[](const std::string&) { return true; }, [&](const std::string& e) { error = e; }});
  ASSERT_TRUE(pollUntil([&] { http.poll(); }, [&] { return !popup.isOpen(); }));
  EXPECT_FALSE(error.empty());

  testing_support::HttpFake server;
  server.onText("GET", "/page", "<html>sign in</html>", 200, "text/html");
  popup.open(server.url("/page"), {}, {[](const std::string&) { return true; }, nullptr});
  // A page without a refresh never closes the popup, so the wait is for the client to run out of
  // transfers.
  ASSERT_TRUE(pollUntil([&] { http.poll(); }, [&] { return http.inFlight() == 0; }));
  EXPECT_TRUE(popup.isOpen());
  popup.close();
  EXPECT_FALSE(popup.isOpen());
}

TEST(HttpWebPopup, AddressesResolveAgainstThePage) {
  using P = engine::HttpWebPopup;
  // A path starting with a slash replaces the whole path, and the page's query and fragment are
  // dropped.
  EXPECT_EQ(P::resolve("http://h:1/a/b?x#y", "/c"), "http://h:1/c");
  // A relative name replaces the last segment only: /a/b becomes /a/c.
  EXPECT_EQ(P::resolve("http://h:1/a/b?x", "c"), "http://h:1/a/c");
  // Two slashes name a new host but keep the page's scheme.
  EXPECT_EQ(P::resolve("https://h/a", "//o/p"), "https://o/p");
  // A page address without a path still gets a slash between host and name.
  EXPECT_EQ(P::resolve("http://h", "x"), "http://h/x");
  EXPECT_EQ(P::resolve("http://h/a", "https://z/q"), "https://z/q");
  // Single quotes, upper case and http-equiv after content are all accepted, and the entity is
  // decoded.
  EXPECT_EQ(P::refreshTarget("<meta content='0;URL=/n?a=1&amp;b=2' http-equiv='Refresh'>"), "/n?a=1&b=2");
  EXPECT_EQ(P::refreshTarget("<p>no refresh</p>"), "");
}

TEST(RecordingWebPopup, TestPlaysTheAddresses) {
  engine::RecordingWebPopup popup;
  std::vector<std::string> seen;
  bool failed = false;
  popup.open("https://oauth/authorize", {},
             {[&](const std::string& u) {
                seen.push_back(u);
                return u.find("access_denied") == std::string::npos;
              },
              [&](const std::string&) { failed = true; }});
  EXPECT_TRUE(popup.navigate("https://oauth/login"));
  EXPECT_FALSE(popup.navigate("https://oauth/blank.html#error=access_denied"));
  EXPECT_FALSE(popup.isOpen());
  EXPECT_FALSE(popup.navigate("https://after/close"));
  // open reports its own address to the listener, so the three are that one and the two
  // navigations; the address after the close is not passed on.
  EXPECT_EQ(seen.size(), 3u);
  // Either callback may be null; this popup listens for failures alone.
  popup.open("https://oauth/authorize", {}, {nullptr, [&](const std::string&) { failed = true; }});
  popup.failLoad();
  EXPECT_TRUE(failed);
  EXPECT_FALSE(popup.isOpen());
  EXPECT_EQ(popup.opened.size(), 2u);
}

TEST(StandInNotifications, PersistAcrossRestartsAndDropWhenDue) {
  testing_support::TempDir docs;
  // The clock counts milliseconds while fire times are in seconds: 1'000'000'000'000 ms is second
  // 1'000'000'000.
  engine::VirtualClock clock(1'000'000'000'000LL);
  std::string store = docs.file("notifications.json");
  {
    engine::StandInNotifications n(clock, store);
    // The first argument is a delay in seconds from now, stored as an absolute time, which is why
    // it still holds after a restart.
    n.schedule(3600, {0, "Energy restored", 2, "alarm.caf", {{"msg", "Alarm"}}});
    n.schedule(36 * 3600, {0, "New item of the day", 2, "alarm.caf", {{"msg", "Alarm"}}});
  }
  // The first object is gone by now, so whatever this one knows was read from the file.
  engine::StandInNotifications again(clock, store);
  auto p = again.pending();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].fireAtEpochSeconds, 1'000'000'000LL + 3600);
  EXPECT_EQ(p[0].alert, "Energy restored");
  EXPECT_EQ(p[0].badge, 2);
  EXPECT_EQ(p[0].sound, "alarm.caf");
  EXPECT_EQ(p[0].custom.at("msg"), "Alarm");

  // Stops at second 3599, one short of the due time; the next 1000 ms land exactly on 3600, which
  // already counts as due.
  clock.advance(3600 * 1000 - 1000);
  again.poll();
  EXPECT_EQ(again.pending().size(), 2u);
  clock.advance(1000);
  again.poll();
  EXPECT_EQ(again.pending().size(), 1u);
  ASSERT_EQ(again.delivered().size(), 1u);
  EXPECT_EQ(again.delivered()[0].alert, "Energy restored");
  // Delivery is saved too: a fresh object on the same file finds only the 36-hour entry, so
  // nothing is delivered twice after a restart.
  EXPECT_EQ(engine::StandInNotifications(clock, store).pending().size(), 1u);

  again.cancelAll();
  EXPECT_TRUE(again.pending().empty());
  EXPECT_EQ(again.cancelCount(), 1);
  EXPECT_TRUE(engine::StandInNotifications(clock, store).pending().empty());
}

TEST(StandInNotifications, DamagedStoreReadsAsEmpty) {
  testing_support::TempDir docs;
  engine::VirtualClock clock;
  ASSERT_TRUE(engine::writeFileAtomic(docs.file("n.json"), "{not json"));
  engine::StandInNotifications n(clock, docs.file("n.json"));
  EXPECT_TRUE(n.pending().empty());
  // Scheduling over the damaged file writes a readable one, as the fresh object on the next line
  // shows.
  n.schedule(10, {0, "x", 1, "", {}});
  EXPECT_EQ(engine::StandInNotifications(clock, docs.file("n.json")).pending().size(), 1u);
}

TEST(StandInGameServices, NeverAnswersUnlessGivenAPlayer) {
  engine::StandInGameServices silent;
  int replies = 0;
  auto count = [&](const engine::GameServiceReply&) { ++replies; };
  silent.init({}, count);
  silent.requestLocalPlayer({}, count);
  silent.poll();
  EXPECT_EQ(replies, 0);
  // Requests are recorded even when no reply will ever come.
  EXPECT_EQ(silent.calls(), (std::vector<std::string>{"init", "localPlayer"}));

  engine::StandInGameServices gc(engine::StandInGameServices::Player{"G:42", "Pilot"});
  std::vector<engine::GameServiceReply> got;
  auto keep = [&](const engine::GameServiceReply& r) { got.push_back(r); };
  gc.init({}, keep);
  gc.requestLocalPlayer({}, keep);
  {
    engine::Lifetime gone;
    // The owner ends with this block, before the poll, so the login reply is dropped and two
    // replies arrive for three requests.
    gc.login(gone.owner(), keep);
  }
  EXPECT_TRUE(got.empty());  // only on poll
  gc.poll();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, engine::GameServiceReply::Kind::Init);
  EXPECT_TRUE(got[0].hasData);
  EXPECT_EQ(got[1].playerId, "G:42");
  EXPECT_EQ(got[1].alias, "Pilot");

  gc.unlockAchievement({"first_win", 100.0, true});
  // A null callback is accepted for a caller that does not need the reply.
  gc.setHighScore("wins", 12, {}, nullptr);
  gc.showLeaderboards();
  EXPECT_EQ(gc.calls().back(), "showLeaderboards");
  EXPECT_EQ(gc.calls()[gc.calls().size() - 2], "highScore wins 12");
  ASSERT_EQ(gc.unlocks().size(), 1u);
  EXPECT_EQ(gc.unlocks()[0].percentComplete, 100.0);
}

TEST(StandInAnalytics, RecordsEventsAndNeverPrintsTheKey) {
  engine::StandInAnalytics a;
  // The capture spans init as well as the events, so a key printed at either point would be
  // caught.
  testing::internal::CaptureStderr();
  a.init("SECRET-KEY-123");
  a.logEvent("appStart");
  a.logEvent("clickShowCity", {{"city", "2"}});
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed.find("SECRET-KEY-123"), std::string::npos);
  EXPECT_NE(printed.find("clickShowCity city=2"), std::string::npos);
  EXPECT_TRUE(a.started());
  // The key is kept and can be read back; it is only left out of the printed text.
  EXPECT_EQ(a.key(), "SECRET-KEY-123");
  EXPECT_EQ(a.eventNames(), (std::vector<std::string>{"appStart", "clickShowCity"}));
  EXPECT_EQ(a.events()[1].params.at("city"), "2");
}

TEST(NativeControls, KeepStateAndRecordCalls) {
  engine::DesktopNativeControls desktop;  // SDL is not running here: plain state
  desktop.setIdleTimerEnabled(false);
  desktop.setBadge(3);
  desktop.setStatusBarHidden(true);
  desktop.requestExit();
  EXPECT_FALSE(desktop.idleTimerEnabled());
  EXPECT_EQ(desktop.badge(), 3);
  EXPECT_TRUE(desktop.statusBarHidden());
  EXPECT_TRUE(desktop.exitRequested());

  engine::RecordingNativeControls rec;
  rec.setStatusBarHidden(true);
  rec.setBadge(0);
  rec.requestExit();
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"statusBar hidden", "badge 0", "exit"}));
}

TEST(NativeControls, HiddenFieldHoldsTheKeyboardFocusUntilItGoes) {
  engine::DesktopNativeControls desktop;
  engine::RecordingNativeControls rec;
  // Both implementations go through the same steps by way of the base class, so they must agree on
  // the focus rules.
  for (engine::NativeControls* n : std::vector<engine::NativeControls*>{&desktop, &rec}) {
    const engine::TextFieldId field = n->newTextField({.y = -60, .secure = true});
    // 0 stands for no field, so a real field can never have it as its id.
    EXPECT_NE(field, 0);
    EXPECT_EQ(n->keyboardFocus(), 0);
    n->setKeyboardFocus(field);
    EXPECT_EQ(n->keyboardFocus(), field);
    n->setKeyboardFocus(0);
    EXPECT_EQ(n->keyboardFocus(), 0);
    n->setKeyboardFocus(field + 7);
    EXPECT_EQ(n->keyboardFocus(), 0) << "no such field";
    n->setKeyboardFocus(field);
    n->removeTextField(field);
    EXPECT_EQ(n->keyboardFocus(), 0) << "the focus goes with its field";
  }
  // The unknown id is logged as none, like an explicit 0. Removing the focused field logs the
  // removal alone, without a separate focus entry.
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"textField 1 secure", "keyboardFocus 1",
                                                 "keyboardFocus none", "keyboardFocus none",
                                                 "keyboardFocus 1", "textField 1 removed"}));
}
