/*
 * Checks how a paid-for container that is not yet settled is listed, saved and closed. Hand-built
 * objects and boxes go through containerItems into one flat list, a record makes the round trip
 * through its text form, and pendingSettlement turns the price paid, the sum received and the
 * items left into a sale, a profit and a reputation change. The last test pushes the same sums
 * past both ends of int64_t, where they must stop at the limit and not wrap.
 */
#include "auction/pending_containers.h"

#include <gtest/gtest.h>

#include <limits>

#include "auction/unpacking_figures.h"
#include "tests/auction/auction_fixture.h"

namespace vandrel::auction_test {
namespace {

// The box itself is worth 40; valued decides whether that 40 is listed after its contents.
ItemMeta boxOf(std::vector<ItemMeta> contents, bool valued) {
  ItemMeta b = object("11", 40);
  b.can_contain_items = 1;
  b.has_value = valued ? 1 : 0;
  b.attach = std::move(contents);
  return b;
}

// A content has no position of its own until its box spills it. The first test derives the
// expected image path from this img name.
ItemMeta inBox(int64_t price) {
  ItemMeta c = object("11", price);
  c.position.reset();
  c.located_only_in_box = 1;
  c.img = "rubl-1924";
  return c;
}

TEST(PendingContainers, TheItemsAreWhatTheCellsWouldReceive) {
  const auction::ObjectArray objects = {{object("11", 30), {}},
                                        {boxOf({inBox(5), inBox(6)}, true), {}},
                                        {boxOf({inBox(7)}, false), {}},
                                        {boxOf({}, false), {}},
                                        {boxOf({}, true), {}}};
  // The lone object gives 30, the valued box its contents 5 and 6 and then itself at 40, and the
  // box without value only its content 7. Of the two empty boxes only the valued one adds an
  // entry, the final 40.
  const std::vector<ItemMeta> items = auction::containerItems(objects);
  std::vector<int64_t> prices;
  for (const ItemMeta& m : items) prices.push_back(m.price);
  EXPECT_EQ(prices, (std::vector<int64_t>{30, 5, 6, 40, 7, 40}));
  EXPECT_EQ(items[1].imageFile, "images/objects/rubl-1924@2x.png")
      << "a content as the box spills it";
  for (const ItemMeta& m : items) EXPECT_EQ(m.objectLink, 0);
}

TEST(PendingContainers, ARecordReadsBackAsWritten) {
  auction::PendingContainer c{.pricePaid = 120,
                              .receivedSum = 35,
                              .online = true,
                              .items = {object("24", 100, 9), boxOf({inBox(5)}, true)}};
  const std::optional<auction::PendingContainer> back =
      auction::decodePendingContainer(encodePendingContainer(c));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pricePaid, 120);
  EXPECT_EQ(back->receivedSum, 35);
  EXPECT_TRUE(back->online);
  ASSERT_EQ(back->items.size(), 2u);
  EXPECT_EQ(encodeItemMeta(back->items[0]), encodeItemMeta(c.items[0]));
  EXPECT_EQ(encodeItemMeta(back->items[1]), encodeItemMeta(c.items[1]));
  // Decoding refuses the whole record when the text is empty, the top level is no object, a sum is
  // fractional, an item is no object or the items are absent.
  for (const char* bad :
       {"", "[]", "{}", R"({"pricePaid":1.5,"receivedSum":0,"online":0,"items":[]})",
        R"({"pricePaid":1,"receivedSum":0,"online":0,"items":[3]})",
        R"({"pricePaid":1,"receivedSum":0,"online":0})"})
    EXPECT_FALSE(auction::decodePendingContainer(bad)) << bad;
}

TEST(PendingContainers, TheSettlementSellsWhatIsLeftByTheEnginesRule) {
  struct Case {
    bool online;
    int64_t price, received;
    std::vector<ItemMeta> items;
    int64_t sale, profit, reputation;
  };
  // Profit is the sum received plus the sale minus the price: in the first row 40 + 55 - 100 = -5.
  // Breaking even changes no reputation offline but adds 1 online, and a loss of 1 online costs
  // 10.
  const Case cases[] = {
      {false, 100, 40, {object("11", 30), object("12", 100, 2)}, 30 + 25, -5, -1},
      {false, 10, 0, {object("11", 30)}, 30, 20, 2},
      {false, 50, 50, {}, 0, 0, 0},
      {true, 50, 50, {}, 0, 0, 1},
      {true, 50, 0, {object("11", 49)}, 49, -1, -10},
  };
  for (const Case& c : cases) {
    const auction::PendingSettlement s = auction::pendingSettlement(
        {.pricePaid = c.price, .receivedSum = c.received, .online = c.online, .items = c.items});
    EXPECT_EQ(s.sale, c.sale) << c.price << " " << c.online;
    EXPECT_EQ(s.receivedSum, c.received + c.sale);
    EXPECT_EQ(s.profit, c.profit);
    EXPECT_EQ(s.reputation, c.reputation);
  }
}

TEST(PendingContainers, TheSettlementOfHugeFiguresStaysInTheRange) {
  constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
  constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();
  // Many items each worth nearly the whole range, and sums already at either end.
  std::vector<ItemMeta> many(40, object("11", 9'000'000'000'000'000'000, 2));
  std::vector<ItemMeta> negative(40, object("11", kLeast, 2));
  struct Case {
    int64_t price, received;
    std::vector<ItemMeta> items;
    int64_t sale, receivedSum, profit;
  };
  // Each result is clamped by itself. In the second row the sale is still 30, while the received
  // sum is already at the top and stays there; in the third, 0 minus the least value has no
  // int64_t result, so the profit is the greatest one.
  const Case cases[] = {
      {100, 0, many, kMost, kMost, kMost - 100},
      {-100, kMost, {object("11", 30)}, 30, kMost, kMost},
      {kLeast, 0, {}, 0, 0, kMost},
      {kMost, kLeast, {}, 0, kLeast, kLeast},
      {0, 0, negative, kLeast, kLeast, kLeast},
  };
  for (const Case& c : cases) {
    const auction::PendingSettlement s = auction::pendingSettlement(
        {.pricePaid = c.price, .receivedSum = c.received, .online = false, .items = c.items});
    EXPECT_EQ(s.sale, c.sale) << c.price;
    EXPECT_EQ(s.receivedSum, c.receivedSum) << c.price;
    EXPECT_EQ(s.profit, c.profit) << c.price;
    EXPECT_EQ(s.reputation, auction::offlineReputationChange(c.profit)) << c.price;
  }
}

}  // namespace
}  // namespace vandrel::auction_test
