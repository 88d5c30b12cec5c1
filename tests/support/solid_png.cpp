/*
 * Writes a PNG by hand: signature, then header, data and end chunks. One row is fed to zlib h
 * times through a fixed buffer, so memory grows with the width and the compressed size, not with
 * the pixel count.
 */
#include "support/solid_png.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace testing_support {

namespace {

// Most significant byte first, as PNG wants: 258 becomes 00 00 01 02.
void put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  // The checksum covers type and data, the length before them the data alone.
  const std::string body = std::string(type, 4) + data;
  out += body;
  put32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace

std::string solidPng(int w, int h, unsigned char shade) {
  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  put32(header, static_cast<uint32_t>(w));
  put32(header, static_cast<uint32_t>(h));
  header += std::string("\x08\x00\x00\x00\x00", 5);  // 8 bits, grey, deflate, no filter, no interlace
  chunk(out, "IHDR", header);

  std::vector<unsigned char> row(static_cast<size_t>(w) + 1, shade);
  row[0] = 0;  // no filter
  z_stream z{};
  deflateInit(&z, Z_BEST_COMPRESSION);
  std::string compressed;
  std::vector<unsigned char> buffer(64 * 1024);
  // A full buffer may mean more output is waiting, so deflate runs again until it leaves room; by
  // then it has taken the whole row.
  auto drain = [&](int flush) {
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      deflate(&z, flush);
      compressed.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
    } while (z.avail_out == 0);
  };
  for (int y = 0; y < h; ++y) {
    z.next_in = row.data();
    z.avail_in = static_cast<uInt>(row.size());
    drain(Z_NO_FLUSH);
  }
  drain(Z_FINISH);
  deflateEnd(&z);
  chunk(out, "IDAT", compressed);
  chunk(out, "IEND", "");
  return out;
}

}  // namespace testing_support
