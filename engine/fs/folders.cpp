/*
 * Settles where the game's files live and reads and writes them as whole files. forApp fixes
 * documents and resources as absolute paths and builds the other two folders from documents; under
 * goes through forApp and then moves those two beside documents. Both only build strings, so
 * create has to run before the first write: writeFileAtomic makes no folders.
 */
#include "engine/fs/folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/console.h"

namespace engine {

namespace fs = std::filesystem;

std::string Folders::join(std::string_view folder, std::string_view name) {
  // An empty folder gives the bare name, a relative path and not one from the root; back() below
  // also needs at least one character.
  if (folder.empty()) return std::string(name);
  std::string out(folder);
  if (out.back() != '/') out += '/';
  out += name;
  return out;
}

static std::string userDataFolder(std::string_view appFolder) {
  // A variable set to nothing counts as unset. With neither one, "game" becomes the relative
  // "game-data", which absoluteFolder puts in the working folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return Folders::join(xdg, appFolder);
  if (const char* home = std::getenv("HOME"); home && *home) {
    return Folders::join(Folders::join(home, ".local/share"), appFolder);
  }
  return std::string(appFolder) + "-data";
}

// A relative folder is taken against the working folder once, here: the picture library reads
// a relative picture path against the resources folder, so a relative documents folder would
// lose every picture downloaded into it.
static std::string absoluteFolder(const std::string& folder) {
  std::error_code ec;
  const fs::path p = fs::absolute(folder, ec);
  return ec ? folder : p.lexically_normal().string();
}

Folders Folders::forApp(std::string_view appFolder, std::string_view documents, std::string_view resources) {
  Folders f;
  f.documents = absoluteFolder(documents.empty() ? userDataFolder(appFolder) : std::string(documents));
  f.resources = absoluteFolder(resources.empty() ? std::string(VANDREL_RESOURCES_DIR) : std::string(resources));
  f.caches = join(f.documents, "caches");
  f.temp = join(f.documents, "tmp");
  return f;
}

Folders Folders::under(std::string_view root, std::string_view resources) {
  // The documents path is never empty here, so the empty app folder goes unused.
  Folders f = forApp({}, join(root, "documents"), resources);
  f.caches = join(root, "caches");
  f.temp = join(root, "tmp");
  return f;
}

bool Folders::create() const {
  for (const std::string* dir : {&documents, &caches, &temp}) {
    std::error_code ec;
    fs::create_directories(*dir, ec);
    if (ec) {
      consoleLine("Cannot create folder " + *dir + ": " + ec.message());
      return false;
    }
  }
  return true;
}

bool fileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

bool isSafeFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

bool writeFileAtomic(const std::string& path, std::string_view data) {
  // Sits beside the target so that the rename stays within one file system.
  std::string tmp = path + ".part";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // A full disk may show only when the buffer is flushed; leaving here keeps the old file at
    // path as it was.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace engine
