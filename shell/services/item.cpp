#include "shell/services/item.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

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

// A text as a JSON string, escaped as the JSON writer escapes it. Plain ASCII, the common
// case, needs no escaping and skips the writer.
void appendQuoted(std::string& out, const std::string& s) {
  const bool plain = std::all_of(s.begin(), s.end(), [](char c) {
    return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
  });
  if (!plain) {
    out += OrderedJson(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return;
  }
  out += '"';
  out += s;
  out += '"';
}

void appendMeta(std::string& out, const ItemMeta& meta);

// The known fields in their default order, each written from the meta's own member; false
// when the meta has no value for it (an optional left empty).
constexpr size_t kKnownCount = std::size(kDefaultOrder);

size_t knownIndex(std::string_view name) {
  for (size_t i = 0; i < kKnownCount; ++i)
    if (name == kDefaultOrder[i]) return i;
  return kKnownCount;
}

bool appendKnownValue(std::string& out, const ItemMeta& meta, std::string_view name) {
  if (const IntField* f = intField(name)) {
    out += std::to_string(meta.*(f->member));
  } else if (name == "name") {
    appendQuoted(out, meta.name);
  } else if (name == "img") {
    appendQuoted(out, meta.img);
  } else if (name == "position" && meta.position) {
    appendQuoted(out, *meta.position);
  } else if (name == "attach" && meta.attach) {
    out += '[';
    for (size_t i = 0; i < meta.attach->size(); ++i) {
      if (i > 0) out += ',';
      appendMeta(out, (*meta.attach)[i]);
    }
    out += ']';
  } else if (name == "imageFile" && meta.imageFile) {
    appendQuoted(out, *meta.imageFile);
  } else if (name == "objectLink" && meta.objectLink) {
    out += std::to_string(*meta.objectLink);
  } else if (name == "dbId" && meta.dbId) {
    out += std::to_string(*meta.dbId);
  } else {
    return false;
  }
  return true;
}

// Writes the fields straight into text, each name once: the decoded order first, then the
// record's order, then the fields kept as they came. Known names are marked by their place in
// the default order, so a meta costs one pass and not a search of the fields written so far.
class MetaWriter {
 public:
  MetaWriter(std::string& out, const ItemMeta& meta) : out_(out), meta_(meta) {}

  void write() {
    out_ += '{';
    for (const auto& name : meta_.fieldOrder) put(name, knownIndex(name));
    for (size_t i = 0; i < kKnownCount; ++i) put(kDefaultOrder[i], i);
    for (const auto& [key, raw] : meta_.extraFields) put(key, knownIndex(key));
    out_ += '}';
  }

 private:
  void put(std::string_view name, size_t known) {
    if (known < kKnownCount) {
      if (done_[known]) return;
      done_[known] = true;
    } else {
      for (std::string_view seen : otherNames_)
        if (seen == name) return;
      otherNames_.push_back(name);
    }
    const size_t mark = out_.size();
    const bool wasFirst = first_;
    beginField(name, known < kKnownCount);
    if (known < kKnownCount && appendKnownValue(out_, meta_, name)) return;
    for (const auto& [key, raw] : meta_.extraFields) {
      if (key != name) continue;
      if (auto parsed = engine::parseOrderedJson(raw)) {
        out_ += engine::dumpJson(*parsed);
        return;
      }
      break;
    }
    out_.resize(mark);  // nothing to write under this name
    first_ = wasFirst;
  }

  void beginField(std::string_view name, bool plainName) {
    if (!first_) out_ += ',';
    first_ = false;
    if (plainName) {
      out_ += '"';
      out_ += name;
      out_ += '"';
    } else {
      appendQuoted(out_, std::string(name));
    }
    out_ += ':';
  }

  std::string& out_;
  const ItemMeta& meta_;
  bool first_ = true;
  std::array<bool, kKnownCount> done_{};
  std::vector<std::string_view> otherNames_;
};

void appendMeta(std::string& out, const ItemMeta& meta) { MetaWriter(out, meta).write(); }

// Calls itself once per level of `attach`; the parser refuses text nested past kMaxJsonDepth,
// so that depth is bounded.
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
  std::string out;
  appendMeta(out, meta);
  return out;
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

std::string gridItemImagePath(const ItemRecord& item, bool centreVariant) {
  return "images/objects/" + item.img + (centreVariant ? "-c-" : "-r-") + std::to_string(item.w) + "x" +
         std::to_string(item.h) + "@2x.png";
}

std::string boxItemImagePath(const ItemRecord& item) { return "images/objects/" + item.img + "@2x.png"; }

std::string itemImagePath(const ItemRecord& item, const std::optional<std::string>& position) {
  if (item.located_only_in_box == 1) return boxItemImagePath(item);
  const bool centre = item.w == 1 && position && !position->empty() && (*position)[0] == '2';
  return gridItemImagePath(item, centre);
}

}  // namespace vandrel
