/*
 * Pins down the shell's helpers that size, cut and count UTF-8 characters, on valid text and on
 * broken bytes. Cutting steps by what a lead byte announces, while the length looks at each byte
 * alone, so the two can disagree on broken text. The engine's own UTF-8 functions serve as the
 * reference for cutting.
 */
#include <gtest/gtest.h>

#include "shell/ui/utf8_helpers.h"

#include "engine/text/utf8.h"

namespace {

TEST(Utf8HelpersTest, ChsizeByLeadByte) {
  struct Case {
    std::optional<uint8_t> byte;
    int size;
  };
  // No byte gives 0, but a stray continuation byte gives 1, so a walk over broken text still moves
  // on.
  for (auto c : {Case{std::nullopt, 0}, Case{0x41, 1}, Case{0x80, 1}, Case{0xBF, 1}, Case{0xC0, 2},
                 Case{0xD0, 2}, Case{0xDF, 2}, Case{0xE0, 3}, Case{0xE1, 3}, Case{0xEF, 3},
                 Case{0xF0, 4}, Case{0xFF, 4}}) {
    EXPECT_EQ(vandrel::chsize(c.byte), c.size) << (c.byte ? int(*c.byte) : -1);
  }
}

TEST(Utf8HelpersTest, SubstringsAndLengthsOnCyrillicAndAscii) {
  struct Case {
    const char* s;
    int64_t first, count;
    const char* sub;
    int64_t len;
  };
  // Positions start at 1 and both numbers are in characters: from 8, a count of 10 yields just the
  // three left. A start past the end gives an empty string, even one as large as 2 to the 62nd.
  const Case cases[] = {
      {"абвгдежзик", 1, 6, "абвгде", 10},
      {"абвгдежзик", 8, 10, "зик", 10},
      {"абвгдежзик", 3, 0, "", 10},
      {"abc", 5, 2, "", 3},
      {"abc", int64_t{1} << 62, 1, "", 3},
      {"abc", 2, 1, "b", 3},
      {"abc", 1, 25, "abc", 3},
      {"Аня 42", 1, 4, "Аня ", 6},
      {"привет", 1, 6, "привет", 6},
      {"", 1, 5, "", 0},
      {"€1", 1, 1, "€", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(vandrel::utf8sub(c.s, c.first, c.count), c.sub);
    EXPECT_EQ(vandrel::utf8len(c.s), c.len);
  }
  EXPECT_EQ(std::string(vandrel::utf8sub("абвгдежзик", 1, 6)).size(), 12u);
}

// The count takes every byte outside 0x80..0xC1: the two ends of that range matter most.
TEST(Utf8HelpersTest, LengthCountsEveryByteThatIsNotAContinuationOrC0C1) {
  struct Case {
    uint8_t byte;
    int64_t counted;
  };
  for (auto c : {Case{0x00, 1}, Case{0x7F, 1}, Case{0x80, 0}, Case{0xBF, 0}, Case{0xC0, 0},
                 Case{0xC1, 0}, Case{0xC2, 1}, Case{0xDF, 1}, Case{0xE0, 1}, Case{0xF4, 1},
                 Case{0xFF, 1}}) {
    const std::string one(1, static_cast<char>(c.byte));
    EXPECT_EQ(vandrel::utf8len(one), c.counted) << int(c.byte);
    // The neighbours show that a lead byte hides nothing after it: 0xC2 followed by "b" still
    // counts both, 3 in all.
    EXPECT_EQ(vandrel::utf8len("a" + one + "b"), c.counted + 2) << int(c.byte);
  }
}

// The shell's cut and the engine's step over broken bytes alike: a stray continuation byte is
// a character of its own, a lead byte takes the bytes it announces.
TEST(Utf8HelpersTest, BrokenBytesAreCutAsTheEngineCutsThem) {
  // The counter is an int because a uint8_t would wrap before reaching 256 and the loop would not
  // end.
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(vandrel::chsize(static_cast<uint8_t>(b)), static_cast<int>(engine::utf8::leadLength(static_cast<unsigned char>(b)))) << b;
  // Some literals are split after an escape, since a following hex digit such as A or b would be
  // read as part of it.
  for (const std::string_view s : {"\x80\x80Ж", "\xD0" "Ab", "a\xF8\x80\x80\x80" "b", "Ж\xE2\x82", "\xFF\xFE" "ab"}) {
    for (int64_t n = 0; n <= 5; ++n) {
      EXPECT_EQ(vandrel::utf8sub(s, 1, n), engine::utf8::prefix(s, static_cast<size_t>(n))) << s << " " << n;
      // Starting at 2 must equal dropping the engine's first character and taking n from the rest.
      EXPECT_EQ(vandrel::utf8sub(s, 2, n), engine::utf8::prefix(s.substr(engine::utf8::codePointLength(s, 0)), static_cast<size_t>(n)))
          << s << " " << n;
    }
  }
}

TEST(Utf8HelpersTest, CharacterCutShortByTheEndStopsThere) {
  // "д" with its second byte lost.
  EXPECT_EQ(vandrel::utf8sub("аб\xD0", 3, 5), "\xD0");
  EXPECT_EQ(vandrel::utf8sub("аб\xD0", 4, 5), "");
}

}  // namespace
