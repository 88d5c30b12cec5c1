#pragma once
// The SDL2 renderer: letterboxed content area, images and sheet frames, shapes, texts drawn
// once into cached textures, clipping containers, blend modes and CPU fill filters.
#include <memory>
#include <string>

#include "engine/core/console.h"
#include "engine/render/renderer.h"

struct SDL_Renderer;

namespace engine {

class Engine;

// Draws into an offscreen surface of the screen's pixel size (headless, tests, benchmarks).
std::unique_ptr<Renderer> makeSoftwareRenderer(Engine& engine);
// Draws into a window's renderer; the window stays the caller's.
std::unique_ptr<Renderer> makeWindowRenderer(Engine& engine, SDL_Renderer* target);
bool savePng(Renderer& r, const std::string& path, Console& console);

}  // namespace engine
