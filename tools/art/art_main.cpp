// Draws the game's placeholder art into the resources folder: every picture the
// art manifest lists and every picture the dictionary calls for.
//
//   vandrel_artgen --manifest FILE --map FILE --db FILE --font FILE --out DIR --stamp FILE
//                  [--regions FILE] [--contact-sheet FILE]
//
// --regions writes, for the layout check, each picture's shape and size and the parts of it
// that texts and controls must keep to (see Region in canvas.h):
//   picture KEY SHAPE W H      KEY: the path without scale suffix and extension
//   KIND KEY X Y W H [TEXT]    KIND: slot, button or mark; a mark the picture writes itself
//                              ends with what it writes
// --contact-sheet is the developers' view of the art: every picture in a grid, each with its
// file name under it (the pictures themselves never carry their names).

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/art/canvas.h"
#include "tools/art/contact_sheet.h"
#include "tools/art/dictionary_art.h"
#include "tools/art/manifest.h"
#include "tools/art/shapes.h"

namespace fs = std::filesystem;
using namespace vandrel::art;

namespace {

std::string slurp(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = bool(in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool parseMap(const std::string& text, WorldMapData& map, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string kind;
    if (!(words >> kind) || kind[0] == '#') continue;
    if (kind == "spot") {
      MapSpot spot;
      if (!(words >> spot.id >> spot.x >> spot.y)) {
        error = "bad spot line: " + line;
        return false;
      }
      map.spots.push_back(spot);
    } else if (kind == "land") {
      std::string name, pair;
      words >> name;
      Coast coast;
      while (words >> pair) {
        Point p;
        if (std::sscanf(pair.c_str(), "%lf,%lf", &p.x, &p.y) != 2) {
          error = "bad coast point " + pair;
          return false;
        }
        coast.lonLat.push_back(p);
      }
      map.coasts.push_back(coast);
    }
  }
  return true;
}

std::string regionKey(const std::string& path) {
  std::string key = path;
  if (auto dot = key.find_last_of('.'); dot != std::string::npos) key.resize(dot);
  if (key.size() > 3 && key.compare(key.size() - 3, 3, "@2x") == 0) key.resize(key.size() - 3);
  return key;
}

bool save(SDL_Surface* surface, const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  auto tmp = path.string() + ".tmp";
  bool jpg = path.extension() == ".jpg";
  bool ok = jpg ? IMG_SaveJPG(surface, tmp.c_str(), 88) == 0 : IMG_SavePNG(surface, tmp.c_str()) == 0;
  if (ok) fs::rename(tmp, path, ec);
  return ok && !ec;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> opt;
  for (int i = 1; i + 1 < argc; i += 2) opt[argv[i]] = argv[i + 1];
  for (const char* need : {"--manifest", "--map", "--db", "--font", "--out", "--stamp"}) {
    if (!opt.count(need)) {
      std::fprintf(stderr, "vandrel_artgen: missing %s\n", need);
      return 2;
    }
  }
  bool ok = false;
  std::string error;
  auto manifest = parseManifest(slurp(opt["--manifest"], ok), error);
  if (!ok || !manifest) {
    std::fprintf(stderr, "vandrel_artgen: %s\n", ok ? error.c_str() : "cannot read the manifest");
    return 1;
  }
  WorldMapData map;
  std::string mapText = slurp(opt["--map"], ok);
  if (!ok || !parseMap(mapText, map, error)) {
    std::fprintf(stderr, "vandrel_artgen: map: %s\n", ok ? error.c_str() : "cannot read");
    return 1;
  }
  auto fromDictionary = dictionaryJobs(opt["--db"], error);
  if (!fromDictionary) {
    std::fprintf(stderr, "vandrel_artgen: dictionary: %s\n", error.c_str());
    return 1;
  }
  std::vector<ArtJob> jobs = std::move(*manifest);
  jobs.insert(jobs.end(), fromDictionary->begin(), fromDictionary->end());
  // One picture a path: the first line that names it wins.
  std::set<std::string> seen;
  std::erase_if(jobs, [&](const ArtJob& job) { return !seen.insert(job.path).second; });
  // Largest first, so that no big picture is left alone at the end.
  auto pixels = [](const ArtJob& job) { return job.width * job.height * job.scale * job.scale; };
  std::stable_sort(jobs.begin(), jobs.end(), [&](const ArtJob& a, const ArtJob& b) { return pixels(a) > pixels(b); });

  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "vandrel_artgen: %s\n", TTF_GetError());
    return 1;
  }
  std::mutex fontLock;
  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  std::mutex reportLock;
  std::map<std::string, std::string> regionLines;  // by key; the 1x picture's when there is one
  auto worker = [&] {
    FontBook fonts(opt["--font"], fontLock);
    for (size_t i = next++; i < jobs.size(); i = next++) {
      const ArtJob& job = jobs[i];
      Canvas canvas(job.width, job.height, job.scale, fonts);
      bool drawn = drawShape(canvas, job, map);
      if (drawn && opt.count("--regions")) {
        std::ostringstream out;
        const std::string key = regionKey(job.path);
        out << "picture " << key << ' ' << job.shape << ' ' << job.width << ' ' << job.height << '\n';
        for (const Region& r : canvas.regions()) {
          out << r.kind << ' ' << key << ' ' << r.x << ' ' << r.y << ' ' << r.w << ' ' << r.h;
          if (!r.text.empty()) out << ' ' << r.text;
          out << '\n';
        }
        std::lock_guard lock(reportLock);
        if (job.scale == 1 || !regionLines.count(key)) regionLines[key] = out.str();
      }
      bool saved = drawn && save(canvas.surface(), fs::path(opt["--out"]) / job.path);
      if (!saved) {
        std::lock_guard lock(reportLock);
        std::fprintf(stderr, "vandrel_artgen: %s: %s\n", job.path.c_str(),
                     drawn ? IMG_GetError() : ("unknown shape " + job.shape).c_str());
        ++failures;
      }
    }
  };
  unsigned count = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < count; ++t) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  if (failures == 0 && opt.count("--regions")) {
    std::ofstream regions(opt["--regions"]);
    for (const auto& [key, lines] : regionLines) regions << lines;
  }
  bool sheetOk = failures > 0 || !opt.count("--contact-sheet") ||
                 writeContactSheet(jobs, opt["--out"], opt["--font"], opt["--contact-sheet"]);
  TTF_Quit();
  IMG_Quit();
  if (failures > 0 || !sheetOk) return 1;

  std::ofstream stamp(opt["--stamp"]);
  for (const auto& job : jobs) stamp << job.path << '\n';
  std::printf("vandrel_artgen: %zu pictures\n", jobs.size());
  return 0;
}
