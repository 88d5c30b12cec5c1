#pragma once
// Picture files by path: relative paths live in the resources folder, absolute ones (downloads
// in the caches or temporary folder) are taken as they are. Files are decoded once and kept;
// a missing file is reported once and stays missing until forget() (a download may add it).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/console.h"

struct SDL_Surface;

namespace engine {

struct PixelSize {
  int w = 0, h = 0;
};

class ImageLibrary {
 public:
  ImageLibrary(std::string resourcesDir, Console& console);
  ~ImageLibrary();
  ImageLibrary(const ImageLibrary&) = delete;
  ImageLibrary& operator=(const ImageLibrary&) = delete;

  std::string resolve(const std::string& path) const;
  std::optional<PixelSize> size(const std::string& path);
  // Decoded as 32-bit RGBA; null when missing. Owned by the library.
  SDL_Surface* surface(const std::string& path);
  void forget(const std::string& path);
  uint64_t generation() const { return generation_; }  // changes when a file is forgotten
  const std::string& resourcesDir() const { return dir_; }

 private:
  struct Entry;
  Entry& load(const std::string& path);
  std::string dir_;
  Console& console_;
  std::map<std::string, std::unique_ptr<Entry>> cache_;
  uint64_t generation_ = 0;
};

}  // namespace engine
