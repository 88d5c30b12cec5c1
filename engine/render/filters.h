#pragma once
// Fill filters computed on the CPU into a node's texture. Built in: "filter.hue" (parameter
// `angle`, degrees) and "filter.grayscale". Custom filters register by category and name and
// are used as "filter.custom.NAME" with their own per-object parameters.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/display/node.h"

namespace engine {

// Straight (not premultiplied) RGBA, 8 bits each, rows packed.
struct PixelBuffer {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

using FilterFn = std::function<void(PixelBuffer&, const FillEffect&)>;

class FilterRegistry {
 public:
  FilterRegistry();
  // category is "filter"; the effect name to use is then "filter.custom." + name.
  void registerFilter(const std::string& category, const std::string& name, FilterFn fn);
  const FilterFn* find(const std::string& effectName) const;

 private:
  std::map<std::string, FilterFn> filters_;
};

void hueRotate(PixelBuffer& px, double degrees);
void grayscale(PixelBuffer& px);

}  // namespace engine
