/*
 * Checks which file names are accepted, how paths are joined, how files are written and read back,
 * and where an application's folders end up. One test works on real folders under a temporary
 * root, while the forApp tests only compare paths. The last one changes the process's environment
 * and has to put it back for the tests that follow.
 */
#include "engine/fs/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

TEST(SafeFileName, RefusesAnythingThatCouldLeaveItsFolder) {
  for (const char* bad : {"../x", "a/b", "", "..", ".", "a\\b", "x/../y", "/etc/passwd", "a.."})
    EXPECT_FALSE(engine::isSafeFileName(bad)) << bad;
  // The explicit length keeps the zero byte in the view; without it this would be the plain name
  // "a".
  EXPECT_FALSE(engine::isSafeFileName(std::string_view("a\0b", 3)));
  for (const char* good : {"777.jpg", "ad_12.png", "photo-100.jpg", ".hidden"})
    EXPECT_TRUE(engine::isSafeFileName(good)) << good;
}

TEST(Folders, UnderOneRootAreCreatedAndJoined) {
  // The process id keeps runs at the same time apart, and the removal clears what an earlier run
  // with the same id left behind.
  auto root = std::filesystem::temp_directory_path() / ("vandrel-folders-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  auto f = engine::Folders::under(root.string(), "/res/");
  ASSERT_TRUE(f.create());
  EXPECT_TRUE(std::filesystem::is_directory(f.documents));
  EXPECT_TRUE(std::filesystem::is_directory(f.caches));
  EXPECT_TRUE(std::filesystem::is_directory(f.temp));
  EXPECT_EQ(f.resourcePath("data.db"), "/res/data.db");
  EXPECT_EQ(f.documentsPath("data.db"), (root / "documents" / "data.db").string());

  std::string path = f.tempPath("777.jpg");
  EXPECT_FALSE(engine::fileExists(path));
  ASSERT_TRUE(engine::writeFileAtomic(path, "jpeg"));
  EXPECT_TRUE(engine::fileExists(path));
  EXPECT_FALSE(engine::fileExists(f.temp));  // a folder is not a file
  std::string back;
  ASSERT_TRUE(engine::readFile(path, back));
  EXPECT_EQ(back, "jpeg");
  EXPECT_FALSE(engine::readFile(f.tempPath("missing"), back));
  std::filesystem::remove_all(root);
}

TEST(Folders, ForAppTakesGivenFoldersAndPutsCachesUnderDocuments) {
  auto f = engine::Folders::forApp("pier", "/d", "/r");
  EXPECT_EQ(f.documents, "/d");
  EXPECT_EQ(f.resources, "/r");
  EXPECT_EQ(f.caches, "/d/caches");
  EXPECT_EQ(f.temp, "/d/tmp");
  // With no folder given, the resources come from the path set at build time.
  EXPECT_EQ(engine::Folders::forApp("pier").resources, VANDREL_RESOURCES_DIR);
}

// A picture downloaded into a relative documents folder must not be looked for among the
// resources: every folder is made absolute against the working folder at start.
TEST(Folders, ForAppMakesRelativeFoldersAbsolute) {
  const std::filesystem::path here = std::filesystem::current_path();
  auto f = engine::Folders::forApp("pier", "docs", "../res");
  EXPECT_EQ(f.documents, (here / "docs").string());
  EXPECT_EQ(f.caches, (here / "docs" / "caches").string());
  EXPECT_EQ(f.temp, (here / "docs" / "tmp").string());
  // The ".." is resolved and not just appended: from /a/b, "../res" becomes /a/res.
  EXPECT_EQ(f.resources, (here.parent_path() / "res").string());
  EXPECT_EQ(f.cachesPath("ad.png").front(), '/');
}

// The engine names no program: the folder under the user's data folder is the one given.
TEST(Folders, ForAppKeepsItsDocumentsUnderTheGivenName) {
  // Returns a copy, because the setenv and unsetenv calls below may invalidate the pointer from
  // getenv.
  auto saved = [](const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  std::optional<std::string> xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
  setenv("XDG_DATA_HOME", "/x", 1);
  EXPECT_EQ(engine::Folders::forApp("pier").documents, "/x/pier");
  EXPECT_EQ(engine::Folders::forApp("pier").caches, "/x/pier/caches");
  // HOME is used only once XDG_DATA_HOME is gone, so that one is unset first.
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/h", 1);
  EXPECT_EQ(engine::Folders::forApp("pier").documents, "/h/.local/share/pier");
  // A variable that was not set at the start is unset again, not set to an empty string.
  for (auto [name, value] : {std::pair{"XDG_DATA_HOME", &xdg}, std::pair{"HOME", &home}}) {
    if (*value) setenv(name, (*value)->c_str(), 1); else unsetenv(name);
  }
}
