#pragma once
// A benchmark that measures in a child process of its own reads the child's figures from its
// output, one "name=value" line each. Only such lines count: whatever else the child prints (a
// console line, a driver's warning) is passed over, so a stray line cannot end the benchmark.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

namespace vandrel::bench {

// The figures in out: the lines whose name is one word of letters and digits and whose value
// is a decimal number and nothing else, by name (a later line of a name wins).
inline std::map<std::string, double> childFigures(std::string_view out) {
  std::map<std::string, double> figures;
  while (!out.empty()) {
    const size_t end = std::min(out.find('\n'), out.size());
    const std::string_view line = out.substr(0, end);
    out.remove_prefix(std::min(end + 1, out.size()));
    const size_t equals = line.find('=');
    if (equals == 0 || equals == std::string_view::npos) continue;
    const std::string_view name = line.substr(0, equals), text = line.substr(equals + 1);
    if (!std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) != 0; })) continue;
    double value = 0;
    const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || at != text.data() + text.size() || !std::isfinite(value)) continue;
    figures[std::string(name)] = value;
  }
  return figures;
}

}  // namespace vandrel::bench
