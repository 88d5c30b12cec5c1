#pragma once
// The four folders the game uses and the checks before a name touches the disk.
#include <string>
#include <string_view>

namespace engine {

struct Folders {
  std::string documents;  // the player's databases, notifications, device id
  std::string resources;  // read-only game data shipped with the build
  std::string caches;     // downloaded files that may be fetched again
  std::string temp;       // short-lived downloads

  // The program's folders under the user's data folder ($XDG_DATA_HOME or ~/.local/share,
  // then appFolder, the name the program gives); a non-empty documents or resources
  // replaces that folder. The caches and temporary folders are subfolders of the documents.
  // Every folder comes back absolute, a relative one taken against the working folder.
  static Folders forApp(std::string_view appFolder, std::string_view documents = {},
                        std::string_view resources = {});
  // Everything under one root (tests): root/documents, root/caches, root/tmp.
  static Folders under(std::string_view root, std::string_view resources = {});

  // Creates the writable folders; false (with a console line) when one cannot be made.
  bool create() const;

  std::string documentsPath(std::string_view name) const { return join(documents, name); }
  std::string resourcePath(std::string_view name) const { return join(resources, name); }
  std::string cachesPath(std::string_view name) const { return join(caches, name); }
  std::string tempPath(std::string_view name) const { return join(temp, name); }

  static std::string join(std::string_view folder, std::string_view name);
};

bool fileExists(const std::string& path);

// True for a plain file name that cannot leave its folder: not empty, no "/" or "\",
// not "." or "..", no "..", no NUL. Every name made from outside data passes here first.
bool isSafeFileName(std::string_view name);

// Reads or writes a whole file; failures are values.
bool readFile(const std::string& path, std::string& out);
// Writes through a temporary file and a rename, so a crash never leaves half a file.
bool writeFileAtomic(const std::string& path, std::string_view data);

}  // namespace engine
