#pragma once
// Picture files by path: relative paths live in the resources folder, absolute ones (downloads
// in the caches or temporary folder) are taken as they are. A PNG or JPEG gives its size from
// its header at once and is decoded on background threads, so that building a screen does not
// wait for its pictures; whoever needs the pixels waits for them. A missing file is reported
// once and stays missing until forget() (a download may add it). Pictures no node shows any
// more are let go when a scene goes (releaseExcept): their pixels are freed on the background
// threads, and one still waiting in the queue is never decoded.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/console.h"

struct SDL_Surface;

namespace engine {

struct PixelSize {
  int w = 0, h = 0;
};

// The pixel size a PNG or JPEG file states in its header, read without decoding the file;
// nothing for a file of another kind, one that cannot be read, or one of 0 pixels.
std::optional<PixelSize> headerSize(const std::string& file);

class ImageLibrary {
 public:
  ImageLibrary(std::string resourcesDir, Console& console);
  ~ImageLibrary();
  ImageLibrary(const ImageLibrary&) = delete;
  ImageLibrary& operator=(const ImageLibrary&) = delete;

  std::string resolve(const std::string& path) const;
  // Nothing for a missing or unreadable file.
  std::optional<PixelSize> size(const std::string& path);
  // Decoded as 32-bit RGBA (waiting for a background decode); null when missing. Owned by the
  // library, valid until the picture is let go.
  SDL_Surface* surface(const std::string& path);
  // True when surface() would not wait: decoded, missing, or never asked for.
  bool ready(const std::string& path);
  // Hands the files asked for since the last call to the background threads (the engine
  // does at the end of every frame; whoever waits for a picture does too).
  void startDecoding();
  void forget(const std::string& path);
  uint64_t generation() const { return generation_; }  // changes when a file is forgotten
  const std::string& resourcesDir() const { return dir_; }

  // Lets go of every decoded picture whose path is not in use; gives the paths let go.
  std::vector<std::string> releaseExcept(const std::set<std::string>& inUse);
  size_t held() const;  // decoded pictures kept

 private:
  struct Entry;
  struct Decoder;
  Entry& entry(const std::string& path);
  void finish(Entry& e, const std::string& path);
  void decodeLater(const std::string& path);
  void collect();
  std::string dir_;
  Console& console_;
  std::map<std::string, std::unique_ptr<Entry>> cache_;
  std::unique_ptr<Decoder> decoder_;
  std::vector<std::pair<std::string, std::string>> waiting_;  // path, file: not handed over yet
  uint64_t generation_ = 0;
};

}  // namespace engine
