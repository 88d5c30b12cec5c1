#pragma once

#include <string>
#include <vector>

#include "tools/art/canvas.h"
#include "tools/art/manifest.h"

namespace vandrel::art {

struct MapSpot {
  int id = 0;
  double x = 0, y = 0;  // x from the picture's centre, y from its top
};

struct Coast {
  std::vector<Point> lonLat;
};

struct WorldMapData {
  std::vector<MapSpot> spots;
  std::vector<Coast> coasts;
};

// Paints one job; false for a shape this tool does not know.
bool drawShape(Canvas& canvas, const ArtJob& job, const WorldMapData& map);

}  // namespace vandrel::art
