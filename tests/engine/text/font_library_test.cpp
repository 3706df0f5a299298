/*
 * Checks which font the library picks as primary and for characters without a font, and how it
 * fails when the required font is absent.
 */
#include "engine/text/font_library.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/base/assets.h"
#include "text_test_support.h"

namespace tarnbury {
namespace {

TEST(FontLibrary, FindsQuicksandBoldFirst) {
  const Font& primary = SharedText().fonts().primary();
  EXPECT_EQ(primary.family, "Quicksand");
  EXPECT_NE(primary.file.find("Bold"), std::string::npos);
  EXPECT_GT(primary.ascent, 0.5f);
  EXPECT_GT(primary.descent, 0.1f);
}

TEST(FontLibrary, CharacterThatNoFontHasFallsBackToThePrimary) {
  FontLibrary& fonts = SharedText().fonts();
  EXPECT_EQ(fonts.FontFor(0x10FFFD), FontLibrary::kPrimary);  // private use: nothing draws it
  // The same answer for a different reason: the primary font has this letter itself.
  EXPECT_EQ(fonts.FontFor('a'), FontLibrary::kPrimary);
}

TEST(FontLibraryDeathTest, MissingQuicksandIsFatalWithAPlainMessage) {
  const auto empty = std::filesystem::temp_directory_path() / "tarnbury-no-fonts.conf";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // child process reads it.
  std::ofstream(empty) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  EXPECT_EXIT(
      {
        setenv("FONTCONFIG_FILE", empty.c_str(), 1);
        FcFini();
        try {
          // Runs in the child process of EXPECT_EXIT, so the changed environment and the FcFini
          // call do not reach other tests. Code 3 comes only from the catch below, and a normal
          // return exits with 0 and fails the test.
          FontLibrary fonts;
        } catch (const FatalError& error) {
          std::cerr << error.what() << std::endl;
          std::exit(3);
        }
        std::exit(0);
      },
      testing::ExitedWithCode(3), "Quicksand Bold is not installed");
  std::filesystem::remove(empty);
}

}  // namespace
}  // namespace tarnbury
