/*
 * Pays an install bonus once per application, although the coins and the list of paid applications
 * live in different stores. The balance and a pending record are written in one playerAction;
 * finishBonusPayments then copies the record to the banner store and removes it. Until that copy
 * is confirmed, bonusPaid finds the payment in the pending record.
 */
#include "social/bonus_payment.h"

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/json/json.h"
#include "shell/game.h"
#include "shell/services/credit_rules.h"
#include "shell/services/player_action.h"
#include "shell/services/settings_store.h"
#include "social/banner_module.h"

namespace vandrel::social {

namespace {

// Absent text, broken JSON or anything but an array gives an empty list; entries that are not
// numbers are skipped.
std::vector<double> appsIn(const std::optional<std::string>& text) {
  std::vector<double> apps;
  const auto json = text ? engine::parseJson(*text) : std::nullopt;
  if (json && json->is_array())
    for (const auto& v : *json)
      if (auto n = engine::jsonNumber(v)) apps.push_back(*n);
  return apps;
}

std::string listText(const std::vector<double>& apps) {
  engine::Json list = engine::Json::array();
  for (double a : apps) list.push_back(a);
  return engine::dumpJson(list);
}

bool holds(const std::vector<double>& apps, double app) {
  return std::find(apps.begin(), apps.end(), app) != apps.end();
}

std::vector<double> listed(BannerModule& banners) {
  return appsIn(banners.getSettingBanner(kPaidKey));
}

std::vector<double> recorded(Game& game) {
  const SettingValue stored = game.getSetting(kPendingKey);
  return stored.isText() ? appsIn(stored.toText()) : std::vector<double>{};
}

}  // namespace

bool bonusPaid(BannerModule& banners, double app) {
  return holds(listed(banners), app) || holds(recorded(banners.game()), app);
}

// Does not check for an earlier payment, so callers must ask bonusPaid first.
bool payInstallBonus(BannerModule& banners, double app, int64_t bonus) {
  Game& game = banners.game();
  const auto balance =
      creditedTotal(game.getSetting("balance").toNumber(), static_cast<double>(bonus));
  std::vector<double> pending = recorded(game);
  pending.push_back(app);
  // Without a valid new total, playerAction is not run and nothing is written.
  const bool paid = balance && playerAction(game.db_storage(), [&] {
                      game.setSetting("balance", *balance);
                      game.setSetting(kPendingKey, listText(pending));
                    });
  if (!paid) {
    game.engine().console().line("banners: the bonus could not be paid; it stays owed");
    return false;
  }
  finishBonusPayments(banners);
  return true;
}

void finishBonusPayments(BannerModule& banners) {
  Game& game = banners.game();
  const std::vector<double> pending = recorded(game);
  // Usually true at start-up, which saves rewriting the list.
  if (pending.empty()) return;
  std::vector<double> apps = listed(banners);
  // Merges without repeats: listed [3] and pending [3, 8] give [3, 8].
  for (double a : pending)
    if (!holds(apps, a)) apps.push_back(a);
  banners.setSettingBanner(kPaidKey, listText(apps));
  // The record goes only once the store's list reads back with every payment on it.
  const std::vector<double> now = listed(banners);
  // If the banner store cannot be opened it reads back empty, so the pending record stays and
  // still prevents a second payment.
  if (std::all_of(pending.begin(), pending.end(), [&](double a) { return holds(now, a); }))
    game.settings().removeSetting(kPendingKey);
}

}  // namespace vandrel::social
