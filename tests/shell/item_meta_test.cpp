/*
 * Checks that item records survive decoding and encoding: fields keep the order they came in,
 * unknown ones are carried along, and missing ones are added with their defaults. Most tests
 * compare whole encoded texts, so the order of fields is part of what they fix.
 */
#include <gtest/gtest.h>

#include "shell/services/item.h"

namespace vandrel {
namespace {

TEST(ItemMeta, DecodedFieldsKeepTheirOrderAndUnknownFields) {
  const std::string text =
      R"({"price":10,"img":"stul5","future":{"a":[1,2]},"durability":4,"id":500,"name":"Стул 5",)"
      R"("position":"14","objectLink":0})";
  auto meta = decodeItemMeta(text);
  ASSERT_TRUE(meta);
  EXPECT_EQ(meta->price, 10);
  EXPECT_EQ(meta->durability, 4);
  EXPECT_EQ(meta->name, "Стул 5");
  EXPECT_EQ(meta->position, "14");
  // Optional fields stay unset when the text lacks them and are left out again on encoding, unlike
  // w or center, which are written with defaults.
  EXPECT_FALSE(meta->attach);
  EXPECT_FALSE(meta->dbId);
  // Known fields the text lacked follow in the record's order.
  EXPECT_EQ(encodeItemMeta(*meta),
            R"({"price":10,"img":"stul5","future":{"a":[1,2]},"durability":4,"id":500,)"
            R"("name":"Стул 5","position":"14","objectLink":0,"w":0,"h":0,"center":1,)"
            R"("can_contain_items":0,"has_value":1,"located_only_in_box":0,"item_amount":0,)"
            R"("reputation":1,"drop_rate":1,"group":1,"weight":1,"category":0,"quality":1})");
}

TEST(ItemMeta, BoxContentsAndNumericText) {
  auto meta = decodeItemMeta(
      R"({"id":7,"can_contain_items":1,"price":"50","durability":"8","dbId":12,)"
      R"("attach":[{"id":3,"item_amount":2,"durability":5},{"id":4,"durability":1}]})");
  ASSERT_TRUE(meta);
  // Numbers that came as text are read as numbers: "50" gives 50.
  EXPECT_EQ(meta->price, 50);
  EXPECT_EQ(meta->durability, 8);
  EXPECT_EQ(meta->dbId, 12);
  ASSERT_TRUE(meta->attach);
  ASSERT_EQ(meta->attach->size(), 2u);
  EXPECT_EQ((*meta->attach)[0].item_amount, 2);
  EXPECT_EQ((*meta->attach)[1].durability, 1);
  // The first encoding adds defaults and so differs from the input; a second round must change
  // nothing.
  auto again = decodeItemMeta(encodeItemMeta(*meta));
  ASSERT_TRUE(again);
  EXPECT_EQ(encodeItemMeta(*again), encodeItemMeta(*meta));
}

TEST(ItemMeta, AKnownFieldInAShapeOfItsOwnKeepsItsPlace) {
  // An attach that is not a list of objects is kept as it came, where it came; texts are
  // escaped as they were.
  auto meta = decodeItemMeta(R"({"attach":5,"x":{"b":[1.5,"q"]},"name":"a\"b\n","id":3})");
  ASSERT_TRUE(meta);
  EXPECT_FALSE(meta->attach);
  EXPECT_EQ(meta->name, "a\"b\n");
  const std::string text = encodeItemMeta(*meta);
  // Compares only up to w, the first default added, so just the fields that came in are checked.
  EXPECT_EQ(text.substr(0, text.find(",\"w\"")),
            R"({"attach":5,"x":{"b":[1.5,"q"]},"name":"a\"b\n","id":3)");
  EXPECT_EQ(encodeItemMeta(*decodeItemMeta(text)), text);
}

TEST(ItemMeta, BadTextGivesNothing) {
  // Valid JSON that is not an object, such as a list or a bare number, is refused like cut-off or
  // empty text.
  for (const char* text : {"", "nil", "[1,2]", "\"x\"", "{\"id\":", "12"})
    EXPECT_FALSE(decodeItemMeta(text)) << text;
}

TEST(ItemMeta, MadeInCodeUsesTheRecordOrder) {
  // With no source text to follow, the record's own order applies, and the unset position,
  // objectLink, attach and dbId do not appear.
  ItemMeta m;
  m.id = 1;
  m.name = "a";
  m.durability = 3;
  m.imageFile = "images/objects/a@2x.png";
  EXPECT_EQ(encodeItemMeta(m),
            R"({"id":1,"name":"a","w":0,"h":0,"center":1,"img":"","price":0,)"
            R"("can_contain_items":0,"has_value":1,"located_only_in_box":0,"item_amount":0,)"
            R"("reputation":1,"drop_rate":1,"group":1,"weight":1,"category":0,"quality":1,)"
            R"("durability":3,"imageFile":"images/objects/a@2x.png"})");
}

}  // namespace
}  // namespace vandrel
