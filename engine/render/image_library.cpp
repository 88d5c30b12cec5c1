#include "engine/render/image_library.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/render/sdl_handles.h"

namespace engine {

namespace {

uint32_t be16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t be32(const unsigned char* p) { return be16(p) << 16 | be16(p + 2); }

}  // namespace

// Other files have no size before they are decoded, and are decoded at once instead.
std::optional<PixelSize> headerSize(const std::string& file) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return std::nullopt;
  std::vector<unsigned char> b(64 * 1024);
  b.resize(std::fread(b.data(), 1, b.size(), f));
  std::fclose(f);
  static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() >= 24 && std::memcmp(b.data(), png, 8) == 0 && std::memcmp(&b[12], "IHDR", 4) == 0) {
    uint32_t w = be32(&b[16]), h = be32(&b[20]);
    if (w == 0 || h == 0 || w > 32768 || h > 32768) return std::nullopt;
    return PixelSize{int(w), int(h)};
  }
  if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return std::nullopt;
  size_t i = 2;
  while (i + 9 < b.size()) {
    if (b[i] != 0xff) return std::nullopt;
    unsigned char marker = b[i + 1];
    if (marker == 0xff) {  // fill byte
      ++i;
      continue;
    }
    bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      uint32_t h = be16(&b[i + 5]), w = be16(&b[i + 7]);
      if (w == 0 || h == 0) return std::nullopt;
      return PixelSize{int(w), int(h)};
    }
    if (marker == 0xd9 || marker == 0xda) return std::nullopt;  // image data before any frame
    i += 2 + be16(&b[i + 2]);
  }
  return std::nullopt;
}

namespace {

SurfaceHandle decode(const std::string& file) {
  SurfaceHandle raw(IMG_Load(file.c_str()));
  if (!raw) return nullptr;
  return SurfaceHandle(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

}  // namespace

struct ImageLibrary::Entry {
  enum class State { Decoding, Decoded, Missing } state = State::Decoding;
  SurfaceHandle surface;
  PixelSize size;
};

// Background threads that decode queued files; results wait for the main thread to take them.
// They also free the pictures let go, once nothing waits to be decoded: a picture of
// megabytes is a mapping of its own, and giving its pages back to the system takes longer
// than a frame can spare when a screen of them goes at once. The main thread hands over a
// frame's files at once and wakes one thread, which wakes the next while work is left: waking
// a sleeping thread can hold up the thread that wakes it for milliseconds on a busy machine.
struct ImageLibrary::Decoder {
  std::mutex mutex;
  std::condition_variable work, done;
  std::deque<std::pair<std::string, std::string>> queue;  // path, file
  std::map<std::string, SurfaceHandle> finished;          // a null surface: it failed
  std::set<std::string> busy;                             // queued or being decoded
  std::vector<SurfaceHandle> unused;                      // let go, to be freed
  std::vector<std::thread> threads;
  bool stopping = false;

  explicit Decoder(unsigned count) {
    for (unsigned i = 0; i < count; ++i) threads.emplace_back([this] { run(); });
  }
  ~Decoder() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
      queue.clear();
    }
    work.notify_all();
    for (auto& t : threads) t.join();
  }
  void run() {
    std::unique_lock<std::mutex> lock(mutex);
    while (true) {
      work.wait(lock, [this] { return stopping || !queue.empty() || !unused.empty(); });
      if (stopping) {
        SDL_TLSCleanup();  // a failed decode left SDL's error text in this thread's storage
        return;
      }
      if (queue.empty()) {
        std::vector<SurfaceHandle> freeing;
        freeing.swap(unused);
        lock.unlock();
        freeing.clear();
        lock.lock();
        continue;
      }
      auto [path, file] = std::move(queue.front());
      queue.pop_front();
      const bool more = !queue.empty() || !unused.empty();
      lock.unlock();
      if (more) work.notify_one();
      SurfaceHandle s = decode(file);
      lock.lock();
      finished[path] = std::move(s);
      busy.erase(path);
      done.notify_all();
    }
  }
};

ImageLibrary::ImageLibrary(std::string resourcesDir, Console& console)
    : dir_(std::move(resourcesDir)), console_(console) {
#ifdef __GLIBC__
  // Pictures of megabytes are decoded on the background threads and let go when their scene
  // goes. The C library would keep such blocks in each thread's own pool and raise the size it
  // maps from the system after every free, so that memory grew with every screen visited; a
  // fixed threshold gives every large block back to the system when it is freed.
  static std::once_flag tuned;
  std::call_once(tuned, [] { mallopt(M_MMAP_THRESHOLD, 256 * 1024); });
#endif
}

ImageLibrary::~ImageLibrary() = default;

std::string ImageLibrary::resolve(const std::string& path) const {
  if (!path.empty() && path[0] == '/') return path;
  return dir_ + "/" + path;
}

void ImageLibrary::decodeLater(const std::string& path) {
  if (!decoder_) {
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    decoder_ = std::make_unique<Decoder>(std::clamp(cores / 2, 1u, 4u));
  }
  waiting_.emplace_back(path, resolve(path));
}

void ImageLibrary::startDecoding() {
  if (waiting_.empty()) return;
  {
    std::lock_guard<std::mutex> lock(decoder_->mutex);
    for (auto& w : waiting_) {
      decoder_->busy.insert(w.first);
      decoder_->queue.push_back(std::move(w));
    }
  }
  waiting_.clear();
  decoder_->work.notify_one();
}

// Takes over what the background threads have decoded so far.
void ImageLibrary::collect() {
  if (!decoder_) return;
  std::map<std::string, SurfaceHandle> finished;
  {
    std::lock_guard<std::mutex> lock(decoder_->mutex);
    finished.swap(decoder_->finished);
  }
  std::vector<SurfaceHandle> unused;
  for (auto& [path, s] : finished) {
    auto it = cache_.find(path);
    if (it == cache_.end() || it->second->state != Entry::State::Decoding) {  // let go meanwhile
      if (s) unused.push_back(std::move(s));
      continue;
    }
    Entry& e = *it->second;
    if (s) {
      e.size = {s->w, s->h};
      e.surface = std::move(s);
      e.state = Entry::State::Decoded;
    } else {
      e.state = Entry::State::Missing;
      console_.once("image:" + path, "missing image: " + resolve(path));
    }
  }
  if (unused.empty()) return;
  {
    std::lock_guard<std::mutex> lock(decoder_->mutex);
    for (SurfaceHandle& u : unused) decoder_->unused.push_back(std::move(u));
  }
  decoder_->work.notify_one();
}

ImageLibrary::Entry& ImageLibrary::entry(const std::string& path) {
  auto it = cache_.find(path);
  if (it != cache_.end()) return *it->second;
  auto e = std::make_unique<Entry>();
  const std::string file = resolve(path);
  if (auto header = headerSize(file)) {
    e->size = *header;
    Entry& kept = *cache_.emplace(path, std::move(e)).first->second;
    decodeLater(path);
    return kept;
  }
  e->surface = decode(file);
  if (e->surface) {
    e->size = {e->surface->w, e->surface->h};
    e->state = Entry::State::Decoded;
  } else {
    e->state = Entry::State::Missing;
    console_.once("image:" + path, "missing image: " + file);
  }
  return *cache_.emplace(path, std::move(e)).first->second;
}

// Waits for the picture's background decode to end.
void ImageLibrary::finish(Entry& e, const std::string& path) {
  if (e.state != Entry::State::Decoding) return;
  startDecoding();
  {
    std::unique_lock<std::mutex> lock(decoder_->mutex);
    decoder_->done.wait(lock, [&] { return decoder_->busy.count(path) == 0; });
  }
  collect();
}

std::optional<PixelSize> ImageLibrary::size(const std::string& path) {
  collect();
  Entry& e = entry(path);
  if (e.state == Entry::State::Missing) return std::nullopt;
  return e.size;
}

SDL_Surface* ImageLibrary::surface(const std::string& path) {
  collect();
  Entry& e = entry(path);
  finish(e, path);
  return e.surface.get();
}

bool ImageLibrary::ready(const std::string& path) {
  startDecoding();
  collect();
  auto it = cache_.find(path);
  return it == cache_.end() || it->second->state != Entry::State::Decoding;
}

void ImageLibrary::forget(const std::string& path) {
  auto it = cache_.find(path);
  if (it != cache_.end()) {
    finish(*it->second, path);
    cache_.erase(path);
  }
  ++generation_;
}

std::vector<std::string> ImageLibrary::releaseExcept(const std::set<std::string>& inUse) {
  collect();
  std::vector<std::string> gone;
  std::vector<SurfaceHandle> unused;
  std::unique_lock<std::mutex> lock;
  if (decoder_) lock = std::unique_lock<std::mutex>(decoder_->mutex);
  for (auto it = cache_.begin(); it != cache_.end();) {
    Entry& e = *it->second;
    const bool unusedNow = inUse.count(it->first) == 0;
    bool drop = false;
    if (unusedNow && e.state == Entry::State::Decoded) {
      unused.push_back(std::move(e.surface));
      drop = true;
    } else if (unusedNow && e.state == Entry::State::Decoding) {
      // One not started yet is never decoded; one being decoded is left for a later release.
      auto named = [&](const auto& q) { return q.first == it->first; };
      if (auto w = std::find_if(waiting_.begin(), waiting_.end(), named); w != waiting_.end()) {
        waiting_.erase(w);
        drop = true;
      } else if (auto q = std::find_if(decoder_->queue.begin(), decoder_->queue.end(), named);
                 q != decoder_->queue.end()) {
        decoder_->queue.erase(q);
        decoder_->busy.erase(it->first);
        drop = true;
      }
    }
    if (drop) {
      gone.push_back(it->first);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
  if (decoder_) {
    for (SurfaceHandle& s : unused) decoder_->unused.push_back(std::move(s));
    const bool toFree = !decoder_->unused.empty();
    lock.unlock();
    if (toFree) decoder_->work.notify_one();
  }
  return gone;
}

size_t ImageLibrary::held() const {
  return static_cast<size_t>(std::count_if(cache_.begin(), cache_.end(), [](const auto& e) {
    return e.second->state == Entry::State::Decoded;
  }));
}

}  // namespace engine
