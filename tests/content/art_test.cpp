/*
 * Holds the built pictures against the places that ask for them: the art manifest, the rows of
 * data.db and the paths spelled out in the game's sources. Size and colour tests decode a picture
 * with load(), which yields 32-bit ARGB surfaces that pixel() and average() read straight from
 * memory. The remaining tests only ask exists() whether a file is there, mostly with names built
 * from query() rows. Sizes are given in content units, and an @2x file has twice as many pixels
 * each way.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "resources_dir.h"

namespace {

namespace fs = std::filesystem;

// One file the manifest promises. The size stays in content units for both scales, so the pixels
// expected are width * scale by height * scale.
struct Picture {
  std::string path;
  double width = 0, height = 0;  // content units
  int scale = 1;
  std::string shape;
  std::vector<std::string> args;
};

// Reads the art manifest the way a screen's author writes it: PATH SIZE SHAPE WORDS.
std::vector<Picture> manifestPictures() {
  // One manifest line can stand for many files: a number range is expanded first, then {s} splits
  // each path in two, so "a{1..3}{s}.png" gives six pictures. A manifest that can't be read gives
  // an empty list.
  std::vector<Picture> out;
  std::istringstream lines(content_test::readFile(content_test::sourceDir() / "data/art/manifest.txt"));
  const std::regex range(R"(\{(\d+)\.\.(\d+)\})"), named(R"(-(\d+)x(\d+)(?:@2x)?\.)");
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string path, size, shape;
    // Blank lines and lines whose first word starts with # carry no picture.
    if (!(words >> path) || path[0] == '#') continue;
    words >> size >> shape;
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    std::vector<std::string> paths{path};
    // Both ends of the range count, and numbers are written without leading zeros: {2..4} gives 2,
    // 3 and 4. Only the first range in a path is expanded.
    if (std::smatch m; std::regex_search(path, m, range)) {
      paths.clear();
      for (int i = std::stoi(m[1]); i <= std::stoi(m[2]); ++i) paths.push_back(m.prefix().str() + std::to_string(i) + m.suffix().str());
    }
    for (const auto& p : paths) {
      std::vector<std::pair<std::string, int>> files;
      if (auto at = p.find("{s}"); at != std::string::npos) {
        // The three characters of {s} give way to nothing for the plain file and to @2x for the
        // double one.
        files = {{std::string(p).replace(at, 3, ""), 1}, {std::string(p).replace(at, 3, "@2x"), 2}};
      } else {
        // A path without {s} means one file, whose scale is told by its own name.
        files = {{p, p.find("@2x") != std::string::npos ? 2 : 1}};
      }
      for (auto& [file, scale] : files) {
        Picture pic{file, 0, 0, scale, shape, args};
        std::smatch m;
        // A size of "-" leaves the size to the file name. If the name has none, sscanf matches
        // nothing and the size stays 0x0, which the size test then reports.
        if (size == "-" && std::regex_search(file, m, named)) {
          pic.width = std::stod(m[1]);
          pic.height = std::stod(m[2]);
        } else {
          std::sscanf(size.c_str(), "%lfx%lf", &pic.width, &pic.height);
        }
        out.push_back(pic);
      }
    }
  }
  return out;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Returns an empty pointer when the file is missing, can't be decoded or can't be converted, so
// callers assert on it first. The conversion matters to pixel(), which relies on four bytes a
// pixel with alpha on top.
SurfacePtr load(const std::string& relative) {
  SDL_Surface* raw = IMG_Load((content_test::resourcesDir() / relative).string().c_str());
  if (!raw) return {nullptr, SDL_FreeSurface};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  // The converted surface is a separate copy, and it alone passes to the caller.
  SDL_FreeSurface(raw);
  return {argb, SDL_FreeSurface};
}

// The pitch is in bytes and may include padding, so the row step is pitch / 4 and not the width.
// The surface has to come from load(), and x and y must lie inside it, as nothing is checked here.
SDL_Color pixel(SDL_Surface* s, int x, int y) {
  auto v = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  return {Uint8(v >> 16), Uint8(v >> 8), Uint8(v), Uint8(v >> 24)};
}

// Average colour of a rectangle, as one number a channel.
std::vector<double> average(SDL_Surface* s, int x, int y, int w, int h) {
  // Channels are in the order red, green, blue, alpha, each 0 to 255. Colours are not weighted by
  // alpha, so a transparent pixel's colour counts in full. The rectangle must not be empty, since
  // the sums are divided by its area.
  std::vector<double> sum(4, 0);
  for (int py = y; py < y + h; ++py) {
    for (int px = x; px < x + w; ++px) {
      auto c = pixel(s, px, py);
      sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
    }
  }
  for (auto& v : sum) v /= double(w) * h;
  return sum;
}

// SDL_image is started once for the whole suite, not for each test.
class Art : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
  static void TearDownTestSuite() { IMG_Quit(); }
};

TEST_F(Art, EveryManifestPictureExistsAtItsSize) {
  auto pictures = manifestPictures();
  // Without this floor an empty or unread manifest would pass, as the loop would have nothing to
  // check.
  ASSERT_GT(pictures.size(), 100u);
  for (const auto& pic : pictures) {
    auto surface = load(pic.path);
    ASSERT_TRUE(surface) << pic.path << " is missing or unreadable";
    // The one pixel of slack lets a fractional size round either way: 10.5 units at scale 1 may be
    // 10 or 11 pixels.
    EXPECT_NEAR(surface->w, pic.width * pic.scale, 1) << pic.path;
    EXPECT_NEAR(surface->h, pic.height * pic.scale, 1) << pic.path;
  }
}

TEST_F(Art, SizedNamesTakeTheSizeTheyName) {
  for (const char* name : {"popup-med-579x516", "popup-wide-674x449", "popup-wide-674x420", "popup-big-935x680",
                           "small-popup-664x263", "helper-927x461", "object-block-380x372"}) {
    for (auto [suffix, scale] : {std::pair{"", 1}, std::pair{"@2x", 2}}) {
      auto surface = load(std::string("images/") + name + suffix + ".png");
      ASSERT_TRUE(surface) << name << suffix;
      double w = 0, h = 0;
      // The size follows the last hyphen: "popup-med-579x516" gives 579 and 516, so its @2x file
      // must be exactly 1158 by 1032.
      std::sscanf(std::strrchr(name, '-') + 1, "%lfx%lf", &w, &h);
      EXPECT_EQ(surface->w, w * scale) << name << suffix;
      EXPECT_EQ(surface->h, h * scale) << name << suffix;
    }
  }
  auto rate = load("images/rate-window-479x331.png");
  ASSERT_TRUE(rate);
  EXPECT_EQ(rate->w, 479);
}

TEST_F(Art, AtlasFramesArePackedAndLookDifferent) {
  // All measures are in content units, and the sheet size includes the gaps. For rate-items-bg
  // that is 2 + 685 + 2 = 689 across and 2 + 3 * (101 + 2) = 311 down.
  struct Atlas {
    const char* name;
    int frames, frameW, frameH, sheetW, sheetH;
  };
  const Atlas atlases[] = {{"rate-items-bg", 3, 685, 101, 689, 311},
                           {"condition-ind", 3, 83, 19, 88, 65},
                           {"sklad-obj-blocks", 3, 154, 188, 470, 192},
                           {"sklad-obj-blocks-square", 4, 155, 154, 316, 314},
                           {"sklad-cat-bg", 2, 463, 77, 467, 160}};
  for (const auto& a : atlases) {
    for (int scale : {1, 2}) {
      auto surface = load(std::string("images/") + a.name + (scale == 2 ? "@2x" : "") + ".png");
      ASSERT_TRUE(surface) << a.name;
      // The exact sheet size is asserted before any pixel is read, which together with the frame
      // bounds below keeps average() inside the surface.
      ASSERT_EQ(surface->w, a.sheetW * scale) << a.name;
      ASSERT_EQ(surface->h, a.sheetH * scale) << a.name;
      // Frames go down a column, along a row, or two by two, whichever the sheet size holds,
      // each 2 units from the edge and from its neighbour.
      int perRow = (a.sheetW - 2) / (a.frameW + 2);
      std::vector<std::vector<double>> looks;
      for (int f = 0; f < a.frames; ++f) {
        // Frames fill a row before the next one starts. On sklad-obj-blocks-square perRow is 314 /
        // 157 = 2, so the fourth frame (f = 3) is in column 1 of row 1, at x = 159, y = 158.
        int x = 2 + (f % perRow) * (a.frameW + 2), y = 2 + (f / perRow) * (a.frameH + 2);
        ASSERT_LE(x + a.frameW + 2, a.sheetW + 1) << a.name << " frame " << f + 1;
        ASSERT_LE(y + a.frameH + 2, a.sheetH) << a.name << " frame " << f + 1;
        looks.push_back(average(surface.get(), x * scale, y * scale, a.frameW * scale, a.frameH * scale));
        // Index 3 is the average alpha, so a frame that is nearly all transparent counts as empty.
        EXPECT_GT(looks.back()[3], 20) << a.name << " frame " << f + 1 << " is empty";
      }
      for (size_t i = 0; i < looks.size(); ++i) {
        for (size_t j = i + 1; j < looks.size(); ++j) {
          // The distance adds up the red, green and blue differences and leaves alpha out.
          // Differences of 4, 4 and 4 make 12 and fail; 5, 5 and 5 make 15 and pass.
          double d = std::abs(looks[i][0] - looks[j][0]) + std::abs(looks[i][1] - looks[j][1]) +
                     std::abs(looks[i][2] - looks[j][2]);
          EXPECT_GT(d, 12) << a.name << ": frames " << i + 1 << " and " << j + 1 << " look alike";
        }
      }
    }
  }
}

TEST_F(Art, WorldMapMarksTheFifteenAnchorSpots) {
  // City anchors: x from the centre of the 1366-unit map, y from its top.
  const int anchors[15][2] = {{-458, 291}, {-354, 462}, {-322, 275}, {-300, 610}, {-195, 498},
                              {0, 450},    {-42, 194},  {75, 310},   {82, 587},   {109, 175},
                              {172, 443},  {267, 350},  {401, 410},  {470, 552},  {440, 260}};
  for (auto [suffix, scale] : {std::pair{"", 1}, std::pair{"@2x", 2}}) {
    auto map = load(std::string("images/worldmap") + suffix + ".jpg");
    ASSERT_TRUE(map);
    ASSERT_EQ(map->w, 1366 * scale);
    ASSERT_EQ(map->h, 768 * scale);
    for (int i = 0; i < 15; ++i) {
      // Adding 683, half the map's width, turns an offset from the centre into one from the left
      // edge. The first anchor, -458, becomes 225, or pixel 450 on the @2x map. A single pixel is
      // sampled, so a spot shifted off its anchor fails.
      auto c = pixel(map.get(), (683 + anchors[i][0]) * scale, anchors[i][1] * scale);
      // the spot's bright yellow centre, against blue sea and sand
      EXPECT_GT(c.r, 200) << "city " << i + 1;
      EXPECT_GT(c.g, 180) << "city " << i + 1;
      EXPECT_LT(c.b, 170) << "city " << i + 1;
    }
  }
}

// Every value comes back as text, with NULL as an empty string. A database that won't open or a
// statement that won't compile gives no rows and no message, which is why callers assert a row
// count where they need one.
std::vector<std::vector<std::string>> query(const char* sql) {
  sqlite3* db = nullptr;
  std::vector<std::vector<std::string>> rows;
  auto path = (content_test::resourcesDir() / "data.db").string();
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
          auto t = sqlite3_column_text(stmt, c);
          row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        rows.push_back(row);
      }
    }
    sqlite3_finalize(stmt);
  }
  // The statement has to be finalized before this, or SQLite refuses to close the connection. A
  // failed open usually leaves a handle too, so the close stands outside the check.
  sqlite3_close(db);
  return rows;
}

bool exists(const std::string& relative) { return fs::is_regular_file(content_test::resourcesDir() / relative); }

TEST_F(Art, EveryItemHasThePicturesItsScreensAskFor) {
  auto items = query("SELECT img, w, h, located_only_in_box FROM items");
  ASSERT_GE(items.size(), 250u);
  for (const auto& item : items) {
    const std::string base = "images/objects/" + item[0];
    // Items found only in boxes have one picture without a size in its name, so the grid names
    // further down don't apply to them.
    if (item[3] == "1") {
      EXPECT_TRUE(exists(base + "@2x.png")) << base;
      EXPECT_TRUE(exists(base + ".png")) << base << " (daily buyer, small screens)";
      continue;
    }
    // An item stul5 of 1 by 1 needs stul5-r-1x1.png and its @2x file. Items one cell wide also
    // need a -c- picture, here looked for at @2x only.
    const std::string size = item[1] + "x" + item[2];
    EXPECT_TRUE(exists(base + "-r-" + size + "@2x.png")) << base;
    EXPECT_TRUE(exists(base + "-r-" + size + ".png")) << base << " (daily buyer, small screens)";
    if (item[1] == "1") {
      EXPECT_TRUE(exists(base + "-c-" + size + "@2x.png")) << base;
    }
  }
  // The starter rows name their pictures outright.
  EXPECT_TRUE(exists("images/objects/zarvell@2x.png"));
  EXPECT_TRUE(exists("images/objects/chernila@2x.png"));
}

TEST_F(Art, ItemPicturesFitTheirCells) {
  // A wider item gets a wider picture and a taller one a taller picture.
  auto one = load("images/objects/stul5-r-1x1@2x.png");
  auto sofa = load("images/objects/divan-r-3x1@2x.png");
  auto wardrobe = load("images/objects/shkaf-r-1x3@2x.png");
  ASSERT_TRUE(one && sofa && wardrobe);
  // The ratio is compared, not the pixels, so the cell size may change freely: beside a 100-pixel
  // chair the sofa may be about 299 to 301 wide.
  EXPECT_NEAR(double(sofa->w) / one->w, 3, 0.01);
  EXPECT_NEAR(double(wardrobe->h) / one->h, 3, 0.01);
  // The centre-column picture is drawn apart from the side one.
  auto centre = load("images/objects/stul5-c-1x1@2x.png");
  ASSERT_TRUE(centre);
  // Whole file contents are compared, so a plain copy of the side picture fails.
  EXPECT_NE(content_test::readFile(content_test::resourcesDir() / "images/objects/stul5-c-1x1@2x.png"),
            content_test::readFile(content_test::resourcesDir() / "images/objects/stul5-r-1x1@2x.png"));
}

TEST_F(Art, CitiesAndCollectionsHaveTheirPictures) {
  auto cities = query("SELECT bg FROM cities");
  // The count also catches a failed query, which would otherwise leave the loop with nothing to
  // check.
  ASSERT_EQ(cities.size(), 16u);
  for (const auto& c : cities) {
    EXPECT_TRUE(exists("images/goroda/" + c[0] + ".png")) << c[0];
    EXPECT_TRUE(exists("images/goroda/" + c[0] + ".jpg")) << c[0];
    EXPECT_TRUE(exists("images/goroda/" + c[0] + "@2x.jpg")) << c[0];
  }
  for (const auto& c : query("SELECT picture FROM categories")) {
    EXPECT_TRUE(exists("images/" + c[0] + ".png")) << c[0];
    EXPECT_TRUE(exists("images/" + c[0] + "@2x.png")) << c[0];
  }
}

TEST_F(Art, PicturesNamedWholeInTheGameCodeExist) {
  // A screen that spells a picture's whole path must find it; a path made of parts
  // is covered by the manifest instead.
  const std::regex literal(R"re("((?:images|modules|sounds)/[A-Za-z0-9_@./-]+\.(?:png|jpg|mp3))")re");
  for (const char* dir : {"app", "shell", "worldmap", "auction", "warehouse", "social", "legacy", "engine"}) {
    auto root = content_test::sourceDir() / dir;
    // Folders that don't exist are passed over, so the list may name more than the source tree
    // has.
    if (!fs::is_directory(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      auto text = content_test::readFile(entry.path());
      // The iterator refers into text, which must therefore outlive the loop. Group 1 is the path
      // without its quotes. The scan works on raw text, so a quoted path inside a comment has to
      // exist as well.
      for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
        EXPECT_TRUE(exists((*m)[1])) << (*m)[1] << " named in " << entry.path().string();
      }
    }
  }
}

}  // namespace
