#pragma once
// Draws a display tree. The SDL renderer draws into a window or, headless, into a software
// surface whose pixels can be read back; tests that only need logic run without one.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Display;

struct RenderStats {
  uint64_t frames = 0;
  uint64_t textRenders = 0;   // texts drawn into a new texture
  uint64_t filterRuns = 0;    // fill filters computed on the CPU
  uint64_t drawCalls = 0;     // in the last frame drawn
  uint64_t framesSkipped = 0; // looked the same as the last drawn, so not drawn again
  uint64_t framesWaited = 0;  // a window's frame not drawn while its pictures were decoding
  uint64_t atlasPages = 0;    // shared textures in use
  uint64_t textures = 0;      // textures of their own
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void render(Display& display) = 0;
  // A frame drawn whole whatever it takes (for a screenshot).
  virtual void renderWhole(Display& display) { render(display); }
  // Shows the frame just drawn; a window that kept its last frame shows that one on.
  virtual void present() {}
  // What the target shows can no longer be trusted (a window exposed or resized): the next
  // frame is drawn whole even when nothing in the tree changed.
  virtual void invalidate() {}
  // The textures of pictures the library let go.
  virtual void forgetPictures(const std::vector<std::string>& /*paths*/) {}
  // The last frame as tightly packed RGBA rows; false when there is nothing to read.
  virtual bool capture(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
  virtual const RenderStats& stats() const = 0;
};

}  // namespace engine
