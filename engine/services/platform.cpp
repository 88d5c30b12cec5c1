/*
 * Builds the two service bundles and drives them once a frame. Both factories create the folders
 * first, since later services are given paths inside them. The notifications keep a reference to
 * the clock, so the clock must outlive the bundle.
 */
#include "engine/services/platform.h"

#include "engine/net/curl_http_client.h"

namespace engine {

void Platform::poll() {
  if (http) http->poll();
  if (gameServices) gameServices->poll();
  if (notifications) notifications->poll();
}

// Counts HTTP requests only; TCP connections are not included.
size_t Platform::inFlight() const { return http ? http->inFlight() : 0; }

Platform makeDesktopPlatform(const PlatformConfig& config, const Clock& clock) {
  Platform p;
  p.folders = config.folders;
  p.folders.create();
  p.http = std::make_unique<CurlHttpClient>();
  p.tcp = std::make_unique<PosixTcpConnector>();
  p.system = std::make_unique<DesktopSystemInfo>(config.system, p.folders.documents, clock);
  p.urls = std::make_unique<SystemUrlOpener>(config.urlOpenerProgram);
  // Refers to the client object, not to the pointer, so it stays valid when the bundle is moved
  // out to the caller.
  p.webPopup = std::make_unique<HttpWebPopup>(*p.http);
  p.native = std::make_unique<DesktopNativeControls>();
  // What the stand-ins are asked goes to a log in the data folder, and to the console only with
  // --verbose; their warnings and failures reach the console always.
  StandInLog log(p.folders.documentsPath(kStandInLogFile), config.verbose);
  auto notifications = std::make_unique<StandInNotifications>(clock, p.folders.documentsPath(kNotificationsFile));
  // setLog is not part of the service interface, so it is called before the pointer is converted
  // to the base type. The copies of log share one open file.
  notifications->setLog(log);
  p.notifications = std::move(notifications);
  auto services = std::make_unique<StandInGameServices>(config.gamePlayer);
  services->setLog(log);
  p.gameServices = std::move(services);
  auto analytics = std::make_unique<StandInAnalytics>();
  analytics->setLog(log);
  p.analytics = std::move(analytics);
  p.audio = std::make_unique<SdlAudio>();
  return p;
}

namespace {

// Puts a new T in the slot, which owns it, and returns a plain pointer of the concrete type, so
// tests can reach members the interface lacks. That pointer is valid only until the slot is reset
// or replaced; moving the bundle does not disturb it. Base is deduced from the slot.
template <class T, class Base, class... Args>
T* install(std::unique_ptr<Base>& slot, Args&&... args) {
  auto made = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = made.get();
  slot = std::move(made);
  return raw;
}

}  // namespace

RecordingPlatform makeRecordingPlatform(const PlatformConfig& config, const Clock& clock, TestNetwork network) {
  RecordingPlatform r;
  Platform& p = r.platform;
  p.folders = config.folders;
  p.folders.create();
  if (network == TestNetwork::Real) {
    p.http = std::make_unique<CurlHttpClient>();
    p.tcp = std::make_unique<PosixTcpConnector>();
  } else {
    r.http = install<RecordingHttpClient>(p.http);
    r.tcp = install<FakeTcpConnector>(p.tcp);
  }
  r.system = install<FakeSystemInfo>(p.system, clock, config.system);
  r.urls = install<RecordingUrlOpener>(p.urls);
  r.webPopup = install<RecordingWebPopup>(p.webPopup);
  r.native = install<RecordingNativeControls>(p.native);
  r.notifications =
      install<StandInNotifications>(p.notifications, clock, p.folders.documentsPath(kNotificationsFile));
  r.gameServices = install<StandInGameServices>(p.gameServices, config.gamePlayer);
  r.analytics = install<StandInAnalytics>(p.analytics);
  r.audio = install<RecordingAudio>(p.audio, clock);
  return r;
}

}  // namespace engine
