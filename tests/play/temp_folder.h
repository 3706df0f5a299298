// A folder of a test's own under the temp directory, for the plays that start the game on a fresh save.
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>

namespace tarnbury {

// A test whose `folder`, `<temp>/<name>-<process>`, holds nothing an earlier run left when the test starts
// and is gone when it ends. Each test runs in a process of its own, so tests running side by side never share
// a save. The folder is emptied as the test is made, before any member of the test can open a game on it. A
// parameterised test adds ::testing::WithParamInterface; a test with a TearDown of its own closes its game
// and then calls this one.
class TempFolderTest : public ::testing::Test {
 protected:
  explicit TempFolderTest(std::string_view name)
      : folder(std::filesystem::temp_directory_path() / fmt::format("{}-{}", name, ::getpid())) {
    std::filesystem::remove_all(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  const std::filesystem::path folder;
};

}  // namespace tarnbury
