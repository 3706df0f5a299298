// The build's language-file generator, run as the build runs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/store/save_helper.h"
#include "engine/base/assets.h"
#include "shell/localization.h"
#include "shell/shell_fixture.h"

namespace tarnbury {
namespace {

// Each test gets a folder with a copy of the shipped settings and an empty texts folder. A test
// writes plain files there, and Generate runs the real tool on them.
class LanguageFilesTest : public testing::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    std::filesystem::create_directories(folder / "texts");
    ASSERT_TRUE(WriteFile(folder / "settings.json", ReadAsset("settings.json")));
  }
  // The generator's exit status and what it printed.
  std::pair<int, std::string> Generate() {
    // The link /proc/self/exe leads to the running test program. The tool is looked for beside it,
    // so the working directory does not matter.
    const auto tool = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "language-files";
    // The quotes keep paths with spaces whole, and 2>&1 brings the error output into the same
    // pipe, where the complaints can be read.
    const std::string command = "'" + tool.string() + "' '" + (folder / "settings.json").string() + "' '" +
                                (folder / "texts").string() + "' '" + (folder / "out").string() + "' 2>&1";
    std::string printed;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) printed += buffer;
    // pclose waits for the tool and returns its wait status, from which WEXITSTATUS takes the exit
    // code. If the pipe never opened, -1 becomes 255, which neither test expects.
    const int status = pipe ? pclose(pipe) : -1;
    return {WEXITSTATUS(status), printed};
  }
};

TEST_F(LanguageFilesTest, EachPlainFileBecomesAnEncryptedDocumentInFileOrder) {
  // Zebra stands before Apple to show that keys are not sorted. The backslash and n in the value
  // must come through as two characters, not as a line break.
  ASSERT_TRUE(WriteFile(folder / "texts" / "FR.json", R"({"Zebra": "Zèbre", "Apple": "Pomme\\nverte"})"));
  const auto [status, printed] = Generate();
  ASSERT_EQ(status, 0) << printed;
  // True says that the string is a path to the file and not its contents.
  const auto document = SaveHelper::LoadData<LanguageData>((folder / "out" / "FR").string(), true);
  ASSERT_TRUE(document);
  EXPECT_EQ(document->type, "FR");
  EXPECT_EQ(document->dataKeys, (std::vector<std::string>{"Zebra", "Apple"}));
  EXPECT_EQ(document->dataValues, (std::vector<std::string>{"Zèbre", "Pomme\\nverte"}));
}

TEST_F(LanguageFilesTest, ARepeatedKeyOrANonTextStopsTheBuildNamingFileAndKey) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"Hello": "Hi", "Hello": "Hey"})", "repeats the key \"Hello\""},
      {R"({"Count": 3})", "not a string at \"Count\""},
      {R"(["Hi"])", "is not an object"},
      {R"({"Open": )", "EN.json"}};
  for (const auto& [text, complaint] : cases) {
    ASSERT_TRUE(WriteFile(folder / "texts" / "EN.json", text));
    const auto [status, printed] = Generate();
    EXPECT_EQ(status, 1) << text;
    EXPECT_NE(printed.find("EN.json"), std::string::npos) << printed;
    EXPECT_NE(printed.find(complaint), std::string::npos) << printed;
  }
}

}  // namespace
}  // namespace tarnbury
