/*
 * Turns manifest text into a flat list of jobs, line by line. Each path goes through two
 * expansions, first a number range and then the scale mark, and every resulting file must end up
 * with a positive size. One bad line rejects the whole manifest, so a caller never gets a partial
 * list.
 */
#include "tools/art/manifest.h"

#include <regex>
#include <sstream>

namespace vandrel::art {

std::string baseName(const std::string& path) {
  auto slash = path.find_last_of('/');
  std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  if (auto dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
  if (name.size() > 3 && name.compare(name.size() - 3, 3, "@2x") == 0) name.resize(name.size() - 3);
  return name;
}

bool sizeFromName(const std::string& name, double& width, double& height) {
  // The $ wants the size last, so extension and "@2x" must be gone already. Without a match, width
  // and height stay untouched.
  static const std::regex sized(R"(-(\d+)x(\d+)$)");
  std::smatch m;
  if (!std::regex_search(name, m, sized)) return false;
  width = std::stod(m[1]);
  height = std::stod(m[2]);
  return true;
}

namespace {

// {A..B} in a path: one copy a number.
std::vector<std::string> expandRange(const std::string& path) {
  static const std::regex range(R"(\{(\d+)\.\.(\d+)\})");
  std::smatch m;
  if (!std::regex_search(path, m, range)) return {path};
  std::vector<std::string> out;
  // Leading zeros are lost: {08..10} gives 8, 9, 10. A range that runs downwards gives no paths.
  for (int i = std::stoi(m[1]); i <= std::stoi(m[2]); ++i) {
    out.push_back(m.prefix().str() + std::to_string(i) + m.suffix().str());
  }
  return out;
}

}  // namespace

std::optional<std::vector<ArtJob>> parseManifest(const std::string& text, std::string& error) {
  std::vector<ArtJob> jobs;
  std::istringstream lines(text);
  std::string line;
  // The count includes blank and comment lines, so errors name the line as an editor shows it.
  for (int number = 1; std::getline(lines, line); ++number) {
    // A # after other text is no comment and stays part of the line's words.
    if (auto hash = line.find('#'); hash == 0 || (hash != std::string::npos && line.find_first_not_of(" \t") == hash)) {
      continue;
    }
    std::istringstream words(line);
    std::string path, size, shape;
    if (!(words >> path)) continue;
    if (!(words >> size >> shape)) {
      error = "manifest line " + std::to_string(number) + ": expected PATH SIZE SHAPE";
      return std::nullopt;
    }
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    for (const auto& concrete : expandRange(path)) {
      std::vector<std::pair<std::string, int>> files;
      if (auto at = concrete.find("{s}"); at != std::string::npos) {
        files.emplace_back(std::string(concrete).replace(at, 3, ""), 1);
        files.emplace_back(std::string(concrete).replace(at, 3, "@2x"), 2);
      } else {
        files.emplace_back(concrete, concrete.find("@2x") != std::string::npos ? 2 : 1);
      }
      for (auto& [file, scale] : files) {
        ArtJob job{file, baseName(file), 0, 0, scale, shape, args};
        // With "-", both scales read the same size, because job.name has no "@2x".
        bool sized = size == "-" ? sizeFromName(job.name, job.width, job.height)
                                 : std::sscanf(size.c_str(), "%lfx%lf", &job.width, &job.height) == 2;
        if (!sized || job.width <= 0 || job.height <= 0) {
          error = "manifest line " + std::to_string(number) + ": no size for " + file;
          return std::nullopt;
        }
        jobs.push_back(std::move(job));
      }
    }
  }
  return jobs;
}

}  // namespace vandrel::art
