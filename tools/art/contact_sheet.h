#pragma once

#include <string>
#include <vector>

#include "tools/art/manifest.h"

namespace vandrel::art {

// The developers' view of the art: every picture already written under outDir, shrunk into a
// grid, its path printed under it. False (after one line on stderr) when the sheet cannot be
// written.
bool writeContactSheet(const std::vector<ArtJob>& jobs, const std::string& outDir, const std::string& fontPath,
                       const std::string& sheetPath);

}  // namespace vandrel::art
