/*
 * Exercises ZorVariant through its public calls: text goes in by TryParse, Parse or SetValue and
 * is read back by ToString and the typed getters. The cases fix what a refused text leaves behind,
 * how equality treats kinds and NaN, and which resource paths resolve. Variants are local to their
 * tests, but the localizer is set on the class, so the test that installs one also sets it back to
 * null. The parsing test captures the log first, because its error counts cover the calls made
 * after that.
 */
#include "util/zor_variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/log.h"

namespace tarnbury {
namespace {

using Type = ZorVariant::Type;

TEST(ZorVariantTest, PrintsAndReadsBackItsTextForm) {
  EXPECT_EQ(ZorVariant(3).ToString(), "<Int>:3");
  ZorVariant read;
  ASSERT_TRUE(ZorVariant::TryParse("<Int>:3", read));
  EXPECT_EQ(read, ZorVariant(3));
  // The fractions are exact in binary and the shifted integer needs more than 32 bits, so a failed
  // comparison points to lost text or a narrowed type, not to decimal rounding.
  for (const ZorVariant& variant :
       {ZorVariant(true), ZorVariant(2.5f), ZorVariant(std::int64_t{1} << 40), ZorVariant(0.125),
        ZorVariant(std::string("words"), false), ZorVariant(std::string("GameName"), true),
        ZorVariant(Color{1, 0.5f, 0, 1}), ZorVariant(Vec2{1.5f, -2})}) {
    SCOPED_TRACE(variant.ToString());
    ZorVariant back;
    ASSERT_TRUE(ZorVariant::TryParse(variant.ToString(), back));
    EXPECT_EQ(back, variant);
  }
}

TEST(ZorVariantTest, TryParseTrimsReadsAnyCaseAndRefusesWhatItCannotRead) {
  struct Case {
    const char* text;
    bool read;
    // The kind the variant has after the call, also when the text is refused: "<Int>:x" still ends
    // as Int because its type part was understood.
    Type type;
  };
  const std::vector<Case> cases = {
      {"<bool>:  true ", true, Type::Bool},  {"Float:2.5", true, Type::Float},
      {"<Int>:x", false, Type::Int},         {"<String>:a:b", false, Type::Unknown},
      {"<Nothing>:1", false, Type::Unknown}, {"<Unknown>:", true, Type::Unknown},
      {"<2>:41", true, Type::Int},           {"3:0.5", true, Type::Float},
      {"<18>:1", false, Type::Unknown},      {"<-1>:1", false, Type::Unknown},
  };
  LogCapture log;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    // Starting from an Int of 7 shows that a refused text replaces the old content: "<String>:a:b"
    // must leave Unknown, not Int.
    ZorVariant variant(7);
    EXPECT_EQ(ZorVariant::TryParse(test.text, variant), test.read);
    EXPECT_EQ(variant.type, test.type);
  }
  ZorVariant variant;
  ZorVariant::TryParse("<bool>:  true ", variant);
  EXPECT_TRUE(variant.boolValue());
  ZorVariant::TryParse("Float:2.5", variant);
  EXPECT_EQ(variant.floatValue(), 2.5f);
  // The kind turns to Int although the value is refused, and the number reads 0.
  ZorVariant::TryParse("<Int>:x", variant);
  EXPECT_EQ(variant.intValue(), 0);
  ZorVariant::TryParse("<2>:41", variant);
  EXPECT_EQ(variant.intValue(), 41);
  // A type part that names no kind is an error, once for each text that has one.
  EXPECT_EQ(log.Count(LogLevel::Error, "Nothing"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "18"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  EXPECT_THROW(ZorVariant::Parse(""), std::invalid_argument);
  EXPECT_THROW(ZorVariant::Parse("<Int>:x"), std::invalid_argument);
}

// A kind cast from a number outside the table still prints, as no kind of its own.
TEST(ZorVariantTest, AKindOutsideTheTableHasNoNameOfItsOwn) {
  EXPECT_EQ(ZorVariant::TypeName(Type::Texture), "Texture");
  for (int number : {18, 400, -1})
    EXPECT_EQ(ZorVariant::TypeName(static_cast<Type>(number)), "Unknown") << number;
}

TEST(ZorVariantTest, SetValueKeepsTheKindAndEveryGetterItsField) {
  ZorVariant text(std::string("old"), false);
  EXPECT_TRUE(text.SetValue("5"));
  EXPECT_EQ(text.type, Type::String);
  EXPECT_EQ(text.stringValue(), "5");
  ZorVariant number(1);
  EXPECT_TRUE(number.SetValue("5"));
  EXPECT_EQ(number.intValue(), 5);
  // Unlike TryParse, a refused SetValue leaves the earlier value, here 5, in place.
  EXPECT_FALSE(number.SetValue("five"));
  EXPECT_EQ(number.intValue(), 5);
  // The getters do not look at the kind: a bool read from an int variant is its untouched field.
  EXPECT_FALSE(number.boolValue());
  EXPECT_EQ(number.stringValue(), "");
}

TEST(ZorVariantTest, LocalizeTurnsAKeyIntoItsText) {
  ZorVariant::SetLocalizer([](std::string_view key) { return "text of " + std::string(key); });
  ZorVariant key(std::string("Hello"), true);
  key.Localize();
  EXPECT_EQ(key.type, Type::String);
  EXPECT_EQ(key.stringValue(), "text of Hello");
  EXPECT_EQ(key.localizedKey(), "Hello");
  // With no localizer set, Localize still makes a text, the key behind a [NoDefine] mark.
  ZorVariant::SetLocalizer(nullptr);
  ZorVariant missing(std::string("Nope"), true);
  missing.Localize();
  EXPECT_EQ(missing.stringValue(), "[NoDefine]Nope");
}

TEST(ZorVariantTest, NaNFloatsAreEqualButNaNVectorsAreNot) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Plain == is false for two NaNs, so float variants need a comparison of their own; the vectors
  // below follow the plain rule.
  EXPECT_EQ(ZorVariant(nan), ZorVariant(nan));
  EXPECT_NE(ZorVariant(Vec2{nan, 0}), ZorVariant(Vec2{nan, 0}));
  // The kind is part of equality, though 1 == 1.0f holds for the bare numbers.
  EXPECT_NE(ZorVariant(1), ZorVariant(1.0f));
  EXPECT_EQ(ZorVariant(4).GetHashCode(), ZorVariant(4).GetHashCode());
}

TEST(ZorVariantTest, AResourcePathResolvesOnlyInsideTheResources) {
  ZorVariant sprite;
  ASSERT_TRUE(ZorVariant::TryParse("<Sprite>: coin", sprite));
  ASSERT_TRUE(sprite.asset(Type::Sprite));
  // The text was given without an extension; the resolved file's name is what gets printed.
  EXPECT_EQ(sprite.ToString(), "<Sprite>:coin.svg");
  // Three of these climb out of the resources or start at the root; the last stays inside but
  // names no file.
  for (const char* outside : {"<Sprite>:../../etc/hostname", "<DataAsset>:/etc/hostname",
                              "<Texture>:sprites/../../../etc/hostname", "<Sprite>:no_such_picture"}) {
    SCOPED_TRACE(outside);
    ZorVariant variant;
    EXPECT_FALSE(ZorVariant::TryParse(outside, variant));
    EXPECT_FALSE(variant.asset(variant.type));
  }
  ZorVariant data(Type::DataAsset, std::nullopt);
  EXPECT_TRUE(data.SetValue("settings"));
  EXPECT_EQ(data.asset(Type::DataAsset)->path, "settings.json");
}

}  // namespace
}  // namespace tarnbury
