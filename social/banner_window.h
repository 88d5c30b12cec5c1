#pragma once
// `showWindow`: the free-coins window. It lists other applications, each with a coin bonus
// for installing it; a tap on one that is not installed reports the tap and opens its store
// link. An application the installed-apps list shows as installed is locked, and when that
// list says its bonus is still owed, the bonus goes into the player's coins and the payment
// is reported. One window at a time; it closes itself.
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/net/http_client.h"

namespace vandrel::social {

class BannerModule;
struct AnnouncementList;
struct AnnouncementRow;
struct InstalledApp;

class BannerWindow {
 public:
  // The reachability file; the list is asked for only when it reads exactly "pong".
  static constexpr const char* kPingPath = "/ostrakel/ping.txt";
  static constexpr const char* kIconsFolder = "/static/banners/";

  explicit BannerWindow(BannerModule& banners) : banners_(banners) {}

  // Opens the window inside parent (kept as `localGroup` for the refresh button) and asks
  // for the list.
  void show(engine::Group& parent);
  // Fetches the reachability file and, on "pong", requests the announcement list.
  void checkAnnouncement();
  // Builds the rows from the list and pays the install bonuses still owed.
  void saveAnnouncement(const engine::HttpReply& reply);

 private:
  void addRow(const AnnouncementList& list, const AnnouncementRow& row, size_t index,
              const std::vector<InstalledApp>& installed);
  void payBonus(const AnnouncementRow& row, const InstalledApp& installed);
  void addRefreshButton();
  void showIcon(const engine::NodeRef<engine::Group>& slot, const std::string& path);

  BannerModule& banners_;
  engine::NodeRef<engine::Group> localGroup_;
  engine::NodeRef<engine::Group> window_;  // the window group, made inside localGroup
  engine::NodeRef<engine::Group> rows_;    // under the close button
  engine::NodeRef<engine::Image> frame_;   // replies for this building are bound to it
};

}  // namespace vandrel::social
