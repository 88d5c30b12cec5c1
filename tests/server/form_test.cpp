#include "server/form.h"

#include <gtest/gtest.h>

using vandrel::server::Form;
using vandrel::server::wholeNumber;

TEST(Form, ParsesTheIdentitySuffixAndEncodedValues) {
  // The delivery body begins with "&": there is no action field.
  Form form = Form::parse("&vk=0&gc=G%3A12&gp=0&username=%D0%90%D0%BD%D0%BE%D0%BD%D0%B8%D0%BC");
  EXPECT_EQ(form.get("vk"), "0");
  EXPECT_EQ(form.get("gc"), "G:12");
  EXPECT_EQ(form.get("username"), "Аноним");
  EXPECT_FALSE(form.get("action"));

  Form other = Form::parse("action=addRoom&room=k&container=%7B%22a%22%3A%221%262%3D3+4%22%7D&flag&action=x");
  EXPECT_EQ(other.get("container"), "{\"a\":\"1&2=3 4\"}");
  EXPECT_EQ(other.get("flag"), "");
  EXPECT_EQ(other.get("action"), "addRoom");  // the first of a repeated name
  EXPECT_EQ(Form::parse("a=%zz%4").get("a"), "%zz%4");
}

TEST(Form, WholeNumbers) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  };
  const Case cases[] = {{"10", 10},      {"-5", -5},           {"+7", 7},
                        {"0", 0},        {"", std::nullopt},   {"-", std::nullopt},
                        {"10.5", std::nullopt}, {"1e3", std::nullopt}, {" 7", std::nullopt},
                        {"7 ", std::nullopt},   {"0x10", std::nullopt}, {"abc", std::nullopt},
                        {"99999999999999999999", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(wholeNumber(c.text), c.value) << c.text;
}
