/*
 * Reads and writes JSON for both the plain and the ordered value type through shared templates.
 * Parsing feeds nlohmann's events through a builder that counts depth, and any failure comes back
 * as an empty optional, not an exception. The field readers treat a missing field and one of the
 * wrong kind alike. Writing walks the value with its own stack and hands floating-point numbers to
 * numberText.
 */
#include "engine/json/json.h"

#include <cmath>
#include <vector>

#include "engine/json/number_text.h"

namespace engine {

namespace {

// Builds the value as nlohmann's own parser does, but refuses text nested deeper than
// kMaxJsonDepth, so that nothing that walks the value later runs out of stack.
template <class J>
class DepthBoundBuilder {
 public:
  using Int = typename J::number_integer_t;
  using Unsigned = typename J::number_unsigned_t;
  using Float = typename J::number_float_t;
  using String = typename J::string_t;
  using Binary = typename J::binary_t;

  explicit DepthBoundBuilder(J& out) : dom_(out, /*allow_exceptions=*/false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(Int v) { return dom_.number_integer(v); }
  bool number_unsigned(Unsigned v) { return dom_.number_unsigned(v); }
  bool number_float(Float v, const String& s) { return dom_.number_float(v, s); }
  bool string(String& v) { return dom_.string(v); }
  bool binary(Binary& v) { return dom_.binary(v); }
  // The depth is checked before the container is opened; returning false stops the parse there.
  bool start_object(std::size_t n) { return deeper() && dom_.start_object(n); }
  bool key(String& k) { return dom_.key(k); }
  bool end_object() { --depth_; return dom_.end_object(); }
  bool start_array(std::size_t n) { return deeper() && dom_.start_array(n); }
  bool end_array() { --depth_; return dom_.end_array(); }
  // Returning false ends the parse quietly, and parseAs turns that into nullopt.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  // Counts open containers, not values: [[],[]] reaches depth 2, since the first inner array is
  // closed before the second opens. Exactly kMaxJsonDepth levels are accepted.
  bool deeper() { return ++depth_ <= kMaxJsonDepth; }
  nlohmann::detail::json_sax_dom_parser<J> dom_;
  std::size_t depth_ = 0;
};

template <class J>
std::optional<J> parseAs(std::string_view text) {
  J out;
  DepthBoundBuilder<J> builder(out);
  // On failure out may be half built, so it is dropped. Text left over after the value also counts
  // as failure.
  if (!J::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
  return out;
}

// Accepts a number or a string that parseNumber can read; booleans, null and containers give
// nullopt.
template <class J>
std::optional<double> numberOf(const J& v) {
  if (v.is_number()) return v.template get<double>();
  if (v.is_string()) return parseNumber(v.template get_ref<const std::string&>());
  return std::nullopt;
}

template <class J>
void dumpScalar(const J& v, std::string& out) {
  if (v.type() == nlohmann::json::value_t::number_float) {
    double d = v.template get<double>();
    // JSON has no way to write infinity or NaN, so they become null.
    out += std::isfinite(d) ? numberText(d) : "null";
    return;
  }
  // The replace handler puts a replacement character in place of invalid UTF-8, where the default
  // handler would throw.
  out += v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// nlohmann writes 1.0 for a whole double; the game wants 1. So numbers are written by hand.
// The walk keeps its own stack rather than calling itself, so a value of any depth is written.
template <class J>
void dumpInto(const J& root, std::string& out) {
  // A container whose opening bracket is written, and the child to write next.
  struct Open {
    const J* container;
    typename J::const_iterator next;
  };
  std::vector<Open> open;
  const J* v = &root;
  // Each round writes one value or opening bracket, then looks for the next. {"a":[1,2]} opens the
  // object, writes the key, opens the array, writes 1, a comma and 2, then closes both in the
  // inner loop.
  for (;;) {
    if (v->is_structured()) {
      out += v->is_object() ? '{' : '[';
      open.push_back({v, v->cbegin()});
    } else {
      dumpScalar(*v, out);
    }
    v = nullptr;
    while (!open.empty()) {
      Open& top = open.back();
      // An empty container arrives here at once and is closed without a comma. The loop goes on to
      // its parent, which may be finished too.
      if (top.next == top.container->cend()) {
        out += top.container->is_object() ? '}' : ']';
        open.pop_back();
        continue;
      }
      if (top.next != top.container->cbegin()) out += ',';
      if (top.container->is_object()) {
        // The key is wrapped as a JSON string so that it gets its quotes and escapes.
        out += J(top.next.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out += ':';
      }
      v = &*top.next;
      // Moves on before the child is written, so that coming back to this container continues with
      // the following one.
      ++top.next;
      break;
    }
    if (!v) return;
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

// Unlike jsonNumberField this does not convert: a number in the field gives nullopt.
std::optional<std::string> jsonStringField(const Json& object, std::string_view field) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(field);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// A string comes back bare, without quotes or escapes, though strings inside a container keep
// theirs. Integers skip the conversion to double, so 9007199254740993 keeps its last digit.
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
