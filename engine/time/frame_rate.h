#pragma once
// The engine's frame rate, and every frame length derived from it.
namespace engine {

inline constexpr int kFramesPerSecond = 60;
// One frame: 16.67 ms.
inline constexpr double kFrameMs = 1000.0 / kFramesPerSecond;
// In whole milliseconds: the longest wait that never holds two frames (16), and the shortest
// that always holds one (17).
inline constexpr int kFrameMsFloor = 1000 / kFramesPerSecond;
inline constexpr int kFrameMsCeil = (1000 + kFramesPerSecond - 1) / kFramesPerSecond;

}  // namespace engine
