/*
 * Holds pending notifications in memory and rewrites the whole store after each change to them.
 * The constructor loads the store, and poll moves due entries to delivered_. Times are absolute
 * epoch seconds, so time spent with the program closed counts too.
 */
#include "engine/services/notifications.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/fs/folders.h"
#include "engine/json/json.h"
#include "engine/json/number_text.h"

namespace engine {

StandInNotifications::StandInNotifications(const Clock& clock, std::string storePath)
    : clock_(clock), path_(std::move(storePath)) {
  load();
}

void StandInNotifications::schedule(int64_t delaySeconds, LocalNotification n) {
  // Overwrites any time the caller set: a delay of 60 at 1000 gives 1060. A zero or negative delay
  // is due at the next poll.
  n.fireAtEpochSeconds = clock_.epochSeconds() + delaySeconds;
  log_.line("Notification scheduled in " + std::to_string(delaySeconds) + " s: " + n.alert);
  pending_.push_back(std::move(n));
  save();
}

void StandInNotifications::cancelAll() {
  ++cancels_;
  pending_.clear();
  save();
}

void StandInNotifications::poll() {
  int64_t now = clock_.epochSeconds();
  auto due = [now](const LocalNotification& n) { return n.fireAtEpochSeconds <= now; };
  // poll runs every frame, so the store is rewritten only when something is due.
  if (std::none_of(pending_.begin(), pending_.end(), due)) return;
  std::vector<LocalNotification> left;
  for (auto& n : pending_) {
    if (due(n)) {
      log_.line("Notification: " + n.alert);
      delivered_.push_back(std::move(n));
    } else {
      left.push_back(std::move(n));
    }
  }
  pending_ = std::move(left);
  save();
}

void StandInNotifications::load() {
  if (path_.empty()) return;
  std::string text;
  if (!readFile(path_, text)) return;
  auto doc = parseJson(text);
  if (!doc || !doc->is_array()) {
    consoleLine("Pending notifications could not be read; starting with none: " + path_);
    return;
  }
  for (const auto& item : *doc) {
    auto at = jsonNumberField(item, "fireAt");
    // An entry without a numeric time is skipped; the others still load. One already overdue is
    // kept and delivered by the first poll.
    if (!at) continue;
    LocalNotification n;
    n.fireAtEpochSeconds = clampToInt64(*at);  // a damaged file may hold any number
    n.alert = jsonStringField(item, "alert").value_or("");
    // Clamped before the cast, because converting a double outside int's range is undefined: 5e12
    // becomes 1000000000.
    n.badge = static_cast<int>(std::clamp(jsonNumberField(item, "badge").value_or(0), -1e9, 1e9));
    n.sound = jsonStringField(item, "sound").value_or("");
    if (auto c = item.find("custom"); c != item.end() && c->is_object()) {
      for (auto it = c->begin(); it != c->end(); ++it) n.custom[it.key()] = jsonText(it.value());
    }
    pending_.push_back(std::move(n));
  }
}

void StandInNotifications::save() const {
  if (path_.empty()) return;
  Json doc = Json::array();
  for (const auto& n : pending_) {
    doc.push_back({{"fireAt", n.fireAtEpochSeconds},
                   {"alert", n.alert},
                   {"badge", n.badge},
                   {"sound", n.sound},
                   {"custom", n.custom}});
  }
  // A failed write is only reported; the list in memory stays in use.
  if (!writeFileAtomic(path_, dumpJson(doc))) consoleLine("Cannot store pending notifications in " + path_);
}

}  // namespace engine
