#include "shell/services/item.h"

#include <algorithm>
#include <cmath>

#include "engine/db/sqlite.h"
#include "engine/json/json.h"

namespace vandrel {
namespace {

using engine::OrderedJson;

// The order fields take when a meta was made in code rather than decoded.
const char* const kDefaultOrder[] = {"id",          "name",
                                     "w",           "h",
                                     "center",      "img",
                                     "price",       "can_contain_items",
                                     "has_value",   "located_only_in_box",
                                     "item_amount", "reputation",
                                     "drop_rate",   "group",
                                     "weight",      "category",
                                     "quality",     "durability",
                                     "position",    "attach",
                                     "imageFile",   "objectLink",
                                     "dbId"};

struct IntField {
  const char* name;
  int64_t ItemMeta::*member;
};

// ItemRecord's members reached through ItemMeta, so one table serves both.
const IntField kIntFields[] = {
    {"id", &ItemMeta::id},
    {"w", &ItemMeta::w},
    {"h", &ItemMeta::h},
    {"center", &ItemMeta::center},
    {"price", &ItemMeta::price},
    {"can_contain_items", &ItemMeta::can_contain_items},
    {"has_value", &ItemMeta::has_value},
    {"located_only_in_box", &ItemMeta::located_only_in_box},
    {"item_amount", &ItemMeta::item_amount},
    {"reputation", &ItemMeta::reputation},
    {"drop_rate", &ItemMeta::drop_rate},
    {"group", &ItemMeta::group},
    {"weight", &ItemMeta::weight},
    {"category", &ItemMeta::category},
    {"quality", &ItemMeta::quality},
    {"durability", &ItemMeta::durability},
};

const IntField* intField(std::string_view name) {
  for (const auto& f : kIntFields)
    if (name == f.name) return &f;
  return nullptr;
}

int64_t toInt(const OrderedJson& v) {
  const auto n = engine::jsonNumber(v);
  if (!n || !std::isfinite(*n) || std::fabs(*n) > 9.0e18) return 0;
  return static_cast<int64_t>(*n);
}

std::string toText(const OrderedJson& v) {
  if (v.is_string()) return v.get<std::string>();
  return engine::dumpJson(v);
}

OrderedJson toJson(const ItemMeta& meta);

// Adds the field from the meta's own members; false when the meta has no such member value.
bool putKnownField(OrderedJson& out, const ItemMeta& meta, const std::string& name) {
  if (const IntField* f = intField(name)) {
    out[name] = meta.*(f->member);
  } else if (name == "name") {
    out[name] = meta.name;
  } else if (name == "img") {
    out[name] = meta.img;
  } else if (name == "position" && meta.position) {
    out[name] = *meta.position;
  } else if (name == "attach" && meta.attach) {
    OrderedJson list = OrderedJson::array();
    for (const auto& inner : *meta.attach) list.push_back(toJson(inner));
    out[name] = std::move(list);
  } else if (name == "imageFile" && meta.imageFile) {
    out[name] = *meta.imageFile;
  } else if (name == "objectLink" && meta.objectLink) {
    out[name] = *meta.objectLink;
  } else if (name == "dbId" && meta.dbId) {
    out[name] = *meta.dbId;
  } else {
    return false;
  }
  return true;
}

// Adds one field, from the members or else from the fields kept as they came.
void putField(OrderedJson& out, const ItemMeta& meta, const std::string& name) {
  if (out.contains(name) || putKnownField(out, meta, name)) return;
  for (const auto& [key, raw] : meta.extraFields) {
    if (key != name) continue;
    if (auto parsed = engine::parseOrderedJson(raw)) out[name] = std::move(*parsed);
    return;
  }
}

OrderedJson toJson(const ItemMeta& meta) {
  OrderedJson out = OrderedJson::object();
  for (const auto& name : meta.fieldOrder) putField(out, meta, name);
  for (const char* name : kDefaultOrder) putField(out, meta, name);
  for (const auto& [key, raw] : meta.extraFields) putField(out, meta, key);
  return out;
}

ItemMeta fromJson(const OrderedJson& in) {
  ItemMeta meta;
  for (const auto& [key, value] : in.items()) {
    meta.fieldOrder.push_back(key);
    if (const IntField* f = intField(key)) {
      meta.*(f->member) = toInt(value);
    } else if (key == "name") {
      meta.name = toText(value);
    } else if (key == "img") {
      meta.img = toText(value);
    } else if (key == "position") {
      meta.position = toText(value);
    } else if (key == "attach" && value.is_array() &&
               std::all_of(value.begin(), value.end(),
                           [](const OrderedJson& v) { return v.is_object(); })) {
      std::vector<ItemMeta> inner;
      for (const auto& v : value) inner.push_back(fromJson(v));
      meta.attach = std::move(inner);
    } else if (key == "imageFile") {
      meta.imageFile = toText(value);
    } else if (key == "objectLink") {
      meta.objectLink = toInt(value);
    } else if (key == "dbId") {
      meta.dbId = toInt(value);
    } else {
      // Unknown, or a known field in a shape we cannot use: kept as it came.
      meta.extraFields.emplace_back(key, engine::dumpJson(value));
    }
  }
  return meta;
}

}  // namespace

std::string encodeItemMeta(const ItemMeta& meta) {
  return engine::dumpJson(toJson(meta));
}

std::optional<ItemMeta> decodeItemMeta(std::string_view json) {
  auto parsed = engine::parseOrderedJson(json);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return fromJson(*parsed);
}

ItemRecord readItemRecord(const engine::db::Statement& s) {
  ItemRecord r;
  r.id = s.int64(0);
  r.name = s.text(1);
  r.w = s.int64(2);
  r.h = s.int64(3);
  r.center = s.int64(4);
  r.img = s.text(5);
  r.price = s.int64(6);
  r.can_contain_items = s.int64(7);
  r.has_value = s.int64(8);
  r.located_only_in_box = s.int64(9);
  r.item_amount = s.int64(10);
  r.reputation = s.int64(11);
  r.drop_rate = s.int64(12);
  r.group = s.int64(13);
  r.weight = s.int64(14);
  r.category = s.int64(15);
  r.quality = s.int64(16);
  return r;
}

ItemMeta metaOf(const ItemRecord& record) {
  ItemMeta meta;
  static_cast<ItemRecord&>(meta) = record;
  return meta;
}

std::string itemImagePath(const ItemRecord& item, const std::optional<std::string>& position) {
  if (item.located_only_in_box == 1) return "images/objects/" + item.img + "@2x.png";
  const bool centre = item.w == 1 && position && !position->empty() && (*position)[0] == '2';
  return "images/objects/" + item.img + (centre ? "-c-" : "-r-") + std::to_string(item.w) + "x" +
         std::to_string(item.h) + "@2x.png";
}

}  // namespace vandrel
