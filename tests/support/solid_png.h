#pragma once
// PNG files of any size made without holding their pixels: one grey, compressed row by row, so
// that a test can hand the game a picture of tens of millions of pixels in a few hundred
// kilobytes.
#include <string>

namespace testing_support {

// The bytes of a w by h 8-bit grey PNG of one shade.
std::string solidPng(int w, int h, unsigned char shade = 128);

}  // namespace testing_support
