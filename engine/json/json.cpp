#include "engine/json/json.h"

#include <cmath>

#include "engine/json/number_text.h"

namespace engine {

namespace {

template <class J>
std::optional<J> parseAs(std::string_view text) {
  J out = J::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (out.is_discarded()) return std::nullopt;
  return out;
}

template <class J>
std::optional<double> numberOf(const J& v) {
  if (v.is_number()) return v.template get<double>();
  if (v.is_string()) return parseNumber(v.template get_ref<const std::string&>());
  return std::nullopt;
}

// nlohmann writes 1.0 for a whole double; the game wants 1. So numbers are written by hand.
template <class J>
void dumpInto(const J& v, std::string& out) {
  switch (v.type()) {
    case nlohmann::json::value_t::object: {
      out += '{';
      bool first = true;
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ',';
        first = false;
        out += J(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out += ':';
        dumpInto(it.value(), out);
      }
      out += '}';
      break;
    }
    case nlohmann::json::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& e : v) {
        if (!first) out += ',';
        first = false;
        dumpInto(e, out);
      }
      out += ']';
      break;
    }
    case nlohmann::json::value_t::number_float: {
      double d = v.template get<double>();
      out += std::isfinite(d) ? numberText(d) : "null";
      break;
    }
    default:
      out += v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

}  // namespace

std::optional<Json> parseJson(std::string_view text) { return parseAs<Json>(text); }
std::optional<OrderedJson> parseOrderedJson(std::string_view text) { return parseAs<OrderedJson>(text); }

std::optional<double> jsonNumber(const Json& value) { return numberOf(value); }
std::optional<double> jsonNumber(const OrderedJson& value) { return numberOf(value); }

std::optional<double> jsonNumberField(const Json& object, std::string_view field) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(field);
  if (it == object.end()) return std::nullopt;
  return numberOf(*it);
}

std::optional<std::string> jsonStringField(const Json& object, std::string_view field) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(field);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::string jsonText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return value.dump();
  if (value.is_number()) return numberText(value.get<double>());
  return dumpJson(value);
}

std::string dumpJson(const Json& value) {
  std::string out;
  dumpInto(value, out);
  return out;
}

std::string dumpJson(const OrderedJson& value) {
  std::string out;
  dumpInto(value, out);
  return out;
}

}  // namespace engine
