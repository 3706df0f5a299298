// Scripts run with their arguments taken literally, in the folder asked for, and paths kept in this
// platform's form.
#include "devtools/demo_scenes/batch_runner.h"
#include "play/temp_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tarnbury {
namespace {

// Runs small shell scripts through CSharpCallBat in a temporary folder and judges them by the code
// returned and the files left behind. Script writes the body to disk and Read brings back what a
// run wrote; the scripts use bare file names, so they depend on that folder being passed as the
// place to run in.
class BatchRunnerTest : public TempFolderTest {
 protected:
  BatchRunnerTest() : TempFolderTest("tarnbury-batch") {}
  // An ofstream creates no folders, so this one must exist before Script writes into it.
  void SetUp() override { std::filesystem::create_directories(folder); }

  std::string Script(const std::string& body) {
    const std::string path = (folder / "script.sh").string();
    // The unnamed stream closes at the end of the statement, so the script is complete on disk
    // before it is run.
    std::ofstream(path) << body;
    return path;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(folder / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(BatchRunnerTest, PathsKeepThisPlatformsSeparators) {
  EXPECT_EQ(CSharpCallBat::FormatPath("tools/build/run.sh"), "tools/build/run.sh");
  EXPECT_EQ(CSharpCallBat::FormatPath("reports/a b/c"), "reports/a b/c");
  EXPECT_EQ(CSharpCallBat::FormatPath(""), "");
}

TEST_F(BatchRunnerTest, ArgumentsReachTheScriptAsWordsAndRunNothingElse) {
  // printf repeats its format for each argument, so a bar closes every word; 3 differs from both 0
  // and -1.
  const std::string script = Script("printf '%s|' \"$@\" > args.txt\nexit 3\n");
  const int code = CSharpCallBat::RunBat(script, "one \"two words\" 'three;touch pwned' $(touch pwned2)",
                                         folder.string(), true);
  EXPECT_EQ(code, 3);
  EXPECT_EQ(Read("args.txt"), "one|two words|three;touch pwned|$(touch|pwned2)|");
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned2"));
}

TEST_F(BatchRunnerTest, AMissingProgramIsReportedAndAnUnwaitedScriptStillRuns) {
  EXPECT_FALSE(CSharpCallBat::CreateShellExProcess("no-such-program-here", "", folder.string()));
  EXPECT_EQ(CSharpCallBat::RunBat(""), -1);
  const std::string script = Script("touch done.txt\n");
  EXPECT_EQ(CSharpCallBat::RunBat(script, "", folder.string(), false), 0);
  // The unwaited call can return before the script is done, so this polls for up to 200 x 10 ms,
  // about 2 seconds.
  for (int i = 0; i < 200 && !std::filesystem::exists(folder / "done.txt"); ++i) usleep(10000);
  EXPECT_TRUE(std::filesystem::exists(folder / "done.txt"));
}

}  // namespace
}  // namespace tarnbury
