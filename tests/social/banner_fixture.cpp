/*
 * Implements the banner tests' fixture: it builds gateway replies, answers the game's recorded
 * requests and looks up what the game sent or shows. A test fills in the gateway, starts the game,
 * and calls serve, which passes open requests to answer and moves the clock until nothing new
 * happens. Nothing is answered unless serve is called, so a test can also look at the game while
 * it waits. The lookup helpers all read the same recorded request list and display tree.
 */
#include "tests/social/banner_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "server/form.h"
#include "shell/scene_names.h"

namespace vandrel::social {

namespace {
constexpr const char* kGateway = "/banner/get_banners.php";

// Gives an empty text when the body has no action field.
std::string actionOf(const engine::HttpRequest& r) {
  const server::Form form = server::Form::parse(r.body);
  for (const auto& [name, value] : form.fields())
    if (name == "action") return value;
  return {};
}
}  // namespace

// With id 7 the names run from "ad7-a-ru.png" to "ad7-i-en.png" and old_app_id is 107. A given
// image is used for all four pictures.
std::string adJson(long long id, bool android, bool ios, const char* image) {
  const std::string n = std::to_string(id);
  auto pic = [&](const std::string& kind) { return image ? image : "ad" + n + "-" + kind + ".png"; };
  return "{\"id\":" + n + ",\"android\":" + (android ? "1" : "0") + ",\"ios\":" + (ios ? "1" : "0") +
         ",\"android_image_ru\":\"" + pic("a-ru") + "\",\"android_image_en\":\"" + pic("a-en") +
         "\",\"ios_image_ru\":\"" + pic("i-ru") + "\",\"ios_image_en\":\"" + pic("i-en") +
         "\",\"android_link\":\"https://example.com/a/" + n + "\",\"ios_link\":\"https://example.com/tablet/" + n +
         "\",\"ios_link_wide\":\"https://example.com/wide/" + n + "\",\"old_app_id\":" +
         std::to_string(100 + id) + "}";
}

// The app id is inserted without quotes, so it must be valid JSON by itself, as the default 1 is.
std::string adList(const std::vector<std::string>& ads, const std::string& appId) {
  std::string list = "{\"cnt\":" + std::to_string(ads.size()) + ",\"app_id\":" + appId + ",\"ads\":[";
  for (size_t i = 0; i < ads.size(); ++i) list += (i ? "," : "") + ads[i];
  return list + "]}";
}

// Returns nothing because a fatal gtest assertion needs a void function; it leaves only this
// function, not the calling test.
void writePicture(const std::string& path, int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(s);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 90, 140, 200, 255));
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
  SDL_FreeSurface(s);
}

void BannerTest::start(testing_support::GameOptions o) {
  // Maps the run's own device id to the menu scene, which skips the intro.
  o.developerDevices = {{o.deviceId, "menu"}};
  ASSERT_TRUE(run_.start(o));
  advance(20);
  game().setSetting("tutorial_step", -1);  // the guide would cover the map
}

bool BannerTest::answer(size_t index, const engine::HttpRequest& r) {
  engine::RecordingHttpClient& http = *run_.recordedHttp();
  const std::string server = game().build().serverAddress;
  // Downloads are told apart by their target path and handled first, as their addresses would
  // otherwise get the empty reply below.
  if (!r.downloadPath.empty()) {
    // False leaves the request open, so a later serve can deliver the picture once the hold is
    // lifted.
    if (gateway.holdDownloads) return false;
    const std::string name = r.url.substr(r.url.rfind('/') + 1);
    const auto width = gateway.widths.find(name);
    const int w = width == gateway.widths.end() ? 1024 : width->second;
    // Pictures keep a ratio of 8 to 5: the usual width of 1024 gives a height of 640.
    writePicture(r.downloadPath, w, w * 5 / 8);
    engine::HttpReply reply;
    reply.status = 200;
    reply.downloadedPath = r.downloadPath;
    return http.answer(index, reply);
  }
  if (r.url == server + "/ostrakel/ping.txt") return http.answerText(index, gateway.ping);
  if (r.url != server + kGateway) return http.answerText(index, "");
  const std::string action = actionOf(r);
  if (action == "getAds") return http.answerText(index, gateway.ads);
  if (action == "getUserInfo") return http.answerText(index, gateway.installed);
  if (action == "get_banners") return http.answerText(index, gateway.announcement);
  return http.answerText(index, "1");
}

void BannerTest::serve() {
  engine::RecordingHttpClient& http = *run_.recordedHttp();
  // The limit of eight rounds ends the loop even if each reply causes another request.
  for (int round = 0; round < 8; ++round) {
    bool any = false;
    // Counted before answering, since a reply may add requests; those wait for the next round.
    const size_t sent = http.sent().size();
    // answer stands before "|| any" on purpose: the other way round, the first success would skip
    // all later requests.
    for (size_t i = 0; i < sent; ++i)
      if (!http.sent()[i].answered) any = answer(i, http.sent()[i].request) || any;
    advance(20);  // replies land; the list request waits 10 ms after the ping
    // Stops only when nothing was answered and the 20 ms brought no new request either.
    if (!any && http.sent().size() == sent) return;
  }
}

// posts and sentOnce both go through this list, so the same index means the same post in each.
std::vector<const engine::HttpRequest*> BannerTest::gatewayPosts(const std::string& action) {
  std::vector<const engine::HttpRequest*> out;
  for (const auto& s : run_.recordedHttp()->sent())
    if (s.request.url == game().build().serverAddress + kGateway && actionOf(s.request) == action)
      out.push_back(&s.request);
  return out;
}

std::vector<BannerTest::Fields> BannerTest::posts(const std::string& action) {
  std::vector<Fields> out;
  for (const engine::HttpRequest* r : gatewayPosts(action)) out.push_back(server::Form::parse(r->body).fields());
  return out;
}

std::vector<bool> BannerTest::sentOnce(const std::string& action) {
  std::vector<bool> out;
  for (const engine::HttpRequest* r : gatewayPosts(action)) out.push_back(r->sendOnce);
  return out;
}

// Cuts the server's address off the front, leaving the path with its leading slash.
std::vector<std::string> BannerTest::downloads() {
  std::vector<std::string> out;
  for (const auto& s : run_.recordedHttp()->sent())
    if (!s.request.downloadPath.empty())
      out.push_back(s.request.url.substr(game().build().serverAddress.size()));
  return out;
}

void BannerTest::cachePicture(const std::string& name, int width) {
  writePicture(caches() + "/" + name, width, width * 5 / 8);
}

void BannerTest::enterWorldmap() {
  run_.engine().scenes().gotoScene(scenes::worldmap);
  advance(20);
}

// Takes the last match as the topmost and returns null when there is none.
engine::Node* BannerTest::named(const std::string& name) {
  // Hit areas are invisible; they count too.
  auto all = engine::findAll(display(), [&](const engine::Node& n) { return n.name == name; }, true);
  return all.empty() ? nullptr : all.back();
}

int BannerTest::consoleLines(const std::string& part) {
  int n = 0;
  // Adds one per matching line, however often the text occurs in it.
  for (const auto& line : run_.console()) n += line.find(part) != std::string::npos;
  return n;
}

// Unlike named, this does not ask the search for invisible nodes.
int BannerTest::countNamed(const std::string& name) {
  return static_cast<int>(
      engine::findAll(display(), [&](const engine::Node& n) { return n.name == name; }).size());
}

}  // namespace vandrel::social
