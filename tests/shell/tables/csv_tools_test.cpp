/*
 * Takes comma-separated text from parsing to JSON and back into a typed table. The loader turns
 * text or a GBK file into rows and answers queries on them; the converter writes sheets as column
 * or row keyed JSON under a static output folder. Tests that write files use a temporary folder of
 * their own, and the fixture puts the static settings back afterwards.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/base/assets.h"
#include "engine/base/log.h"
#include "shell/data/game_tables.h"
#include "shell/tables/csv_loader.h"
#include "shell/tables/csv_to_json.h"

namespace tarnbury {
namespace {

using ::testing::ElementsAre;

class CsvToolsTest : public ::testing::Test {
 protected:
  CsvToolsTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "csv-tools-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the X characters in place, so it needs a writable
    // string.
    folder = mkdtemp(pattern.data());
  }
  ~CsvToolsTest() override {
    // The asset root and output folder outlive the fixture, so without this reset later tests
    // would use a deleted folder.
    SetAssetRoot({});
    CSV2Json::outputFolder = "Resources/JsonData";
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = folder / name;
    // An ASSERT cannot be used here, because it returns no value from a function that must return
    // a path.
    EXPECT_TRUE(WriteFile(path, bytes));
    return path;
  }

  std::filesystem::path folder;
};

TEST_F(CsvToolsTest, RecordsSkipCommentLinesAndQuotedFieldsHoldCommasLineBreaksAndQuotes) {
  CSVLoader csv;
  csv.ReadText(
      "Name,Note,Price\n"
      "# a designer's note between records\n"
      "Sedan,\"roomy, quiet\nand cheap\",100\r\n"
      "Van,\"the \"\"big\"\" one\",250,\n"
      ",,\n"
      "\n"
      "Coupe,\"never closed\n");
  // The five rows are the header, Sedan, Van, the commas and the blank line. The note is skipped,
  // and the record whose quote never closes is dropped.
  ASSERT_EQ(csv.GetRows(), 5);
  EXPECT_EQ(csv.GetCols(), 3);
  // A line break inside quotes comes back as \r\n even though the text held \n.
  EXPECT_THAT(csv.table()[1], ElementsAre("Sedan", "roomy, quiet\r\nand cheap", "100"));
  EXPECT_THAT(csv.table()[2], ElementsAre("Van", "the \"big\" one", "250"));
  // A comma at the end of a record opens no further field, so two commas make two empty fields,
  // not three.
  EXPECT_THAT(csv.table()[3], ElementsAre("", ""));
  EXPECT_TRUE(csv.table()[4].empty());

  EXPECT_EQ(csv.GetFirstIndexAtCol("Van", 0), 2);
  EXPECT_TRUE(csv.GetIndexsAtCol("Truck", 0).empty());
  EXPECT_EQ(csv.GetFirstIndexAtRow("Price", 0), 2);
  // The column comes first and the row second: column 2 of row 1 is Sedan's price.
  EXPECT_EQ(csv.GetValueAt(2, 1), "100");
  EXPECT_EQ(CSVLoader::containsNumber("a--b--c", "--"), 2);
  EXPECT_EQ(CSVLoader::containsNumber("", "--"), 0);
  EXPECT_TRUE(CSVLoader::isQuoteContained("a\"b"));
  EXPECT_TRUE(CSVLoader::isQuoteAdjacent("a\"\"b"));
  EXPECT_FALSE(CSVLoader::isQuoteAdjacent("a\"b"));
}

TEST_F(CsvToolsTest, QueriesOutsideTheTableFailWithTheirMessages) {
  CSVLoader csv;
  // Turns a query's failure into its text, so that a query which succeeds shows up as "no error".
  const auto message = [](const auto& query) {
    try {
      query();
    } catch (const std::runtime_error& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([&] { csv.GetRows(); }), "table尚未初始化,请检查是否成功读取");
  // Reading empty text counts as having read a table, so the error differs from the one before any
  // read.
  csv.ReadText("");
  EXPECT_EQ(message([&] { csv.GetRows(); }), "table内容为空");
  csv.ReadText("a,b\nc,d\n");
  EXPECT_EQ(message([&] { csv.GetIndexsAtCol("a", 2); }), "参数错误：col大于最大行");
  EXPECT_EQ(message([&] { csv.GetIndexsAtRow("a", 2); }), "参数错误：cow大于最大列");
  EXPECT_EQ(message([&] { csv.GetValueAt(0, 5); }), "参数错误：row大于最大列5");
  // The numbers are the requested row 1, the requested column 3 and the table's size of 2.
  EXPECT_EQ(message([&] { csv.GetValueAt(3, 1); }), "参数错误：col大于最大行1+++3+++2");
}

TEST_F(CsvToolsTest, AGbkSheetTurnedIntoJsonLoadsAsAConfigurationTable) {
  // "等级" (level) in GBK heads a column the table does not read.
  const std::string gbkLevel = "\xB5\xC8\xBC\xB6";
  const std::string sheet =
      "PlayerLevel,StaffValuePrice,StaffSpeedPrice,StaffCountPrice,ParkingSpacePrice,MachineValuePrice,"
      "MachineSpeedPrice,MachinefCountPrice,EnterBuildingProb,**" +
      gbkLevel +
      "\n"
      "1,100,50,20,10,5,5,5,0.25,x\n"
      "//2,0,0,0,0,0,0,0,0,y\n"
      "2,250,75,40,20,10,10,10,0.5,z\n";
  CSVLoader csv;
  ASSERT_TRUE(csv.ReadGBKFile(Write("area.csv", sheet)));
  EXPECT_EQ(csv.GetValueAt(9, 0), "**等级");

  CSV2Json::outputFolder = folder / "tables";
  ASSERT_TRUE(CSV2Json::LoadData(DataSet{{SheetFromTable(csv)}}, "AreaDefaultConfig"));
  // Ten columns go in and nine come out, because the one whose heading starts with ** is left out.
  EXPECT_EQ(CSV2Json::textData.size(), 9u);
  // Makes the relative path below resolve to the file just written.
  SetAssetRoot(folder);
  const auto table = ReadTable<AreaDefaultConfig>("tables/AreaDefaultConfig.json");
  EXPECT_THAT(table.PlayerLevel, ElementsAre(1, 2));
  EXPECT_THAT(table.StaffValuePrice, ElementsAre(100, 250));
  EXPECT_THAT(table.EnterBuildingProb, ElementsAre(0.25, 0.5));
}

TEST_F(CsvToolsTest, CrosswiseSheetsKeyTheirRowsAndNamesStayInsideTheOutputFolder) {
  LogCapture log;
  CSV2Json::outputFolder = folder;
  // The first cell of a row is its key and the second its value. A key starting with // is left
  // out, a repeated key keeps its first value, so Speed is 3 and not 9, and an empty cell gives an
  // empty array.
  const Sheet sheet{{std::string("Speed"), 3},
                    {std::string("//Old"), 1},
                    {std::string("Speed"), 9},
                    {std::string("Name"), std::string("Tarn")},
                    {std::string("Empty"), std::monostate{}}};
  ASSERT_TRUE(CSV2Json::LoadDataForCrosswise(DataSet{{sheet}}, "Settings"));
  EXPECT_EQ(*ReadFile(folder / "Settings.json"), R"({"Speed":[3],"Name":["Tarn"],"Empty":[]})");
  EXPECT_EQ(log.Count(LogLevel::Error, "转化完成"), 1);

  // A name that climbs out of the output folder gets an empty path, and the conversion then
  // reports false and writes nothing.
  EXPECT_TRUE(CSV2Json::GetWinSavePath("../Escape").empty());
  EXPECT_FALSE(CSV2Json::LoadDataForCrosswise(DataSet{{sheet}}, "../Escape"));
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "Escape.json"));
}

}  // namespace
}  // namespace tarnbury
