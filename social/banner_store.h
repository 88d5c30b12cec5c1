#pragma once
// The banner store: the small database "banners.db" of the banner module, one table
// `settings` of named text values. Numbers are kept as their decimal text.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/console.h"
#include "engine/db/sqlite.h"

namespace vandrel::social {

class BannerStore {
 public:
  // Opens (creating when needed) the file and its table. A store that cannot be opened says
  // so in one console line and then keeps nothing: every read gives nothing.
  static BannerStore open(const std::string& path, engine::Console& console);

  BannerStore(BannerStore&&) = default;
  BannerStore& operator=(BannerStore&&) = default;

  bool ready() const { return db_ != nullptr; }
  // `getSettingBanner`: the value of the first row of that name, or nothing.
  std::optional<std::string> getSettingBanner(std::string_view name);
  // `setSettingBanner`: inserts a row when none has the name, otherwise sets every such row.
  void setSettingBanner(std::string_view name, std::string_view value);

 private:
  explicit BannerStore(std::unique_ptr<engine::db::Database> db);
  std::unique_ptr<engine::db::Database> db_;
  engine::db::Statement select_;
  engine::db::Statement update_;
  engine::db::Statement insert_;
};

}  // namespace vandrel::social
