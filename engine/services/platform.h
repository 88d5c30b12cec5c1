#pragma once
// Every platform service in one bundle, so that a game owns exactly one set. The desktop set
// talks to the machine; the recording set gives tests recorders and fakes, with the network
// either recorded or real (for tests against the in-process HTTP fake).
//
//   engine::Platform p = engine::makeDesktopPlatform(config, clock);
//   p.http->post(url, headers, engine::formBody({{"action", "info"}}), owner, onReply);
//   each frame: p.poll();   the harness's `settle` waits while p.inFlight() > 0
#include <memory>
#include <optional>

#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/fs/folders.h"
#include "engine/net/fake_tcp.h"
#include "engine/net/http_client.h"
#include "engine/net/recording_http_client.h"
#include "engine/net/tcp_socket.h"
#include "engine/services/analytics.h"
#include "engine/services/game_services.h"
#include "engine/services/native_controls.h"
#include "engine/services/notifications.h"
#include "engine/services/url_opener.h"
#include "engine/services/web_popup.h"
#include "engine/system/system_info.h"

namespace engine {

struct PlatformConfig {
  Folders folders;  // the program's (Folders::forApp) or a test's (Folders::under)
  SystemSettings system;
  // The game-services stand-in answers only when given a player.
  std::optional<StandInGameServices::Player> gamePlayer;
  std::string urlOpenerProgram = "xdg-open";
  // The desktop stand-ins' lines on the console as well as in their log (kStandInLogFile).
  bool verbose = false;
};

struct Platform {
  Folders folders;
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<TcpConnector> tcp;
  std::unique_ptr<SystemInfo> system;
  std::unique_ptr<UrlOpener> urls;
  std::unique_ptr<WebPopup> webPopup;  // may use http, so it is declared (and dropped) after it
  std::unique_ptr<NativeControls> native;
  std::unique_ptr<LocalNotifications> notifications;
  std::unique_ptr<GameServices> gameServices;
  std::unique_ptr<Analytics> analytics;
  std::unique_ptr<Audio> audio;

  // Once a frame: delivers network replies, game-service replies and due notifications.
  void poll();
  // Network requests still waiting for their reply.
  size_t inFlight() const;
};

// Pending notifications live in this file of the documents folder.
inline constexpr const char* kNotificationsFile = "notifications.json";
// The stand-ins' log in the data folder.
inline constexpr const char* kStandInLogFile = "services.log";

Platform makeDesktopPlatform(const PlatformConfig& config, const Clock& clock);

struct RecordingPlatform {
  Platform platform;
  // Null when the network is real.
  RecordingHttpClient* http = nullptr;
  FakeTcpConnector* tcp = nullptr;
  FakeSystemInfo* system = nullptr;
  RecordingUrlOpener* urls = nullptr;
  RecordingWebPopup* webPopup = nullptr;
  RecordingNativeControls* native = nullptr;
  StandInNotifications* notifications = nullptr;
  StandInGameServices* gameServices = nullptr;
  StandInAnalytics* analytics = nullptr;
  RecordingAudio* audio = nullptr;
};

enum class TestNetwork { Recorded, Real };

RecordingPlatform makeRecordingPlatform(const PlatformConfig& config, const Clock& clock,
                                        TestNetwork network = TestNetwork::Recorded);

}  // namespace engine
