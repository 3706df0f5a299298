// Writes the game's configuration tables and car catalog from the curve parameters and names of a design
// file: generate_tables DESIGN.json OUTPUT_FOLDER. Long columns are computed here, so that tuning the game
// means changing a few numbers.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Columns keep the order in which they are written.
using json = nlohmann::ordered_json;

// Areas, area tables and car types all run to this count and share their numbering, so the design
// needs an entry for each of the six in its lists.
constexpr int kAreas = 6;
constexpr int kModelsPerType = 12;
// Rows for 0 to 10 staff; the quests take the last row, 10, as their highest staff target.
constexpr int kStaffCountRows = 11;
// Parking runs from 3 to 10 spaces, which makes eight rows; the quests' parking targets start from
// the same number.
constexpr int kFirstParkingSpaces = 3;
constexpr int kLastParkingSpaces = 10;
constexpr int kResets = 4;
constexpr int kStores = 5;
constexpr int kCards = 16;
// Five levels have four steps between them, so a card has five bonuses but four copy counts.
constexpr int kCardLevels = 5;

// The area whose skills the k-th area table feeds: the second and third tables are exchanged.
int AreaOfTable(int table) { return table == 2 ? 3 : table == 3 ? 2 : table; }

// Three significant figures: 123456 -> 123000.
double Nice(double value) {
  // The logarithm of 0 is minus infinity, so 0 has to leave before it.
  if (value == 0) return 0;
  // For 123456 the logarithm's floor is 5, and 5 - 2 gives a unit of 1000; 123.456 units round to
  // 123. fabs lets negative values through.
  const double magnitude = std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 2);
  return std::round(value / magnitude) * magnitude;
}

// Rounds to a number of decimals: 0.126 with 2 becomes 13 / 100 = 0.13. A negative count rounds to
// tens or hundreds.
double RoundTo(double value, int decimals) {
  const double unit = std::pow(10.0, decimals);
  return std::round(value * unit) / unit;
}

// A number as the tables print it: whole numbers without a fraction.
json Cell(double value) {
  // Below 9.0e15 a double still holds whole numbers exactly and fits a long long. 4.0 is printed
  // as 4, while 2.5, larger values and infinity stay doubles.
  if (value == std::trunc(value) && std::fabs(value) < 9.0e15) return json(static_cast<long long>(value));
  return json(value);
}

// Computes a column from its description in the design. Linear [2, 3] gives 2, 5, 8; geometric
// [100, 1.5] gives 100, 150, 225; toward [10, 1000] over three rows gives 10, 100, 1000. When a
// description has several of these keys, the first one tested below wins.
std::vector<double> Curve(const json& spec, int rows) {
  // The description's own row count beats the caller's, so callers that index the result by a
  // fixed count need a curve at least that long.
  if (spec.contains("rows")) rows = spec["rows"].get<int>();
  std::vector<double> values;
  for (int i = 0; i < rows; ++i) {
    double v = 0;
    if (spec.contains("linear")) {
      v = spec["linear"][0].get<double>() + spec["linear"][1].get<double>() * i;
    } else if (spec.contains("geometric")) {
      v = spec["geometric"][0].get<double>() * std::pow(spec["geometric"][1].get<double>(), i);
    } else if (spec.contains("toward")) {
      const double first = spec["toward"][0].get<double>();
      const double last = spec["toward"][1].get<double>();
      // Equal ratios lead from first to last, so first must not be 0. A single row would divide by
      // 0 in the exponent and takes first.
      v = rows == 1 ? first : first * std::pow(last / first, static_cast<double>(i) / (rows - 1));
    } else {
      throw std::runtime_error("a curve is linear, geometric or toward: " + spec.dump());
    }
    // Text of whatever content asks for three significant figures, a number for that many
    // decimals. Rows are computed from the formula, not from the row before, so rounding errors do
    // not add up.
    if (spec.contains("round")) {
      v = spec["round"].is_string() ? Nice(v) : RoundTo(v, spec["round"].get<int>());
    }
    values.push_back(v);
  }
  return values;
}

// At scale 1 the curve's own rounding stands. Another scale would bring back odd digits, so the
// product is rounded again: 1230 * 2.5 = 3075 becomes 3080.
json Column(const std::vector<double>& values, double scale = 1) {
  json column = json::array();
  for (double v : values) column.push_back(Cell(scale == 1 ? v : Nice(v * scale)));
  return column;
}

// Both ends are included: 3 to 10 gives eight cells. A first above last gives an empty column.
json Counting(int first, int last) {
  json column = json::array();
  for (int i = first; i <= last; ++i) column.push_back(i);
  return column;
}

// Writes under a temporary name and renames at the end, so that a write that fails leaves the
// earlier file as it was.
void Write(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
  const std::filesystem::path file = folder / name;
  // The same folder keeps both names on one file system, which a rename needs.
  const std::filesystem::path temporary = file.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  // The block above has closed the stream by now, so its buffered text is in the file before it
  // takes the final name.
  std::filesystem::rename(temporary, file);
}

// One column a line, in the order of the table's class.
void WriteTable(const std::filesystem::path& folder, const std::string& name, const json& table) {
  std::string text = "{";
  bool first = true;
  for (const auto& [column, cells] : table.items()) {
    // dump() also quotes and escapes the column's name. The comma goes before each column but the
    // first, because JSON allows none after the last.
    text += (first ? "\n  " : ",\n  ") + json(column).dump() + ": " + cells.dump();
    first = false;
  }
  Write(folder, name + ".json", text + "\n}\n");
}

// The catalog's models of one type, in rising price.
struct Model {
  // Type number * 1000 plus the place in the type, counted from 1: 3010 is the tenth model of the
  // third type.
  int id;
  std::string name;
  std::string source;
  double price;
  int year;
  // In steps of half a star.
  double star;
  double dimensions[5];
};

// Builds the models type by type; the outer index is the area number less 1. Prices are taken in
// curve order without sorting, and WriteCatalog takes the last model as the dearest, so the price
// curves have to rise.
std::vector<std::vector<Model>> MakeModels(const json& cars) {
  std::vector<std::vector<Model>> types;
  const double firstStar = cars["stars"][0].get<double>();
  const double lastStar = cars["stars"][1].get<double>();
  for (int t = 0; t < kAreas; ++t) {
    const json& type = cars["types"][t];
    const std::vector<double> prices = Curve(type["price"], kModelsPerType);
    std::vector<Model> models;
    for (int k = 0; k < kModelsPerType; ++k) {
      // 0 for the first model and 1 for the twelfth; stars and ratings are both drawn from it.
      const double rise = static_cast<double>(k) / (kModelsPerType - 1);
      // The source's number has two digits: k = 8 gives "09" and k = 9 gives "10". Doubling,
      // rounding and halving puts stars on half steps: from 1 to 5, k = 3 gives 2.09 and so 2. The
      // year moves by the type number too, so neighbouring types differ at the same place.
      Model model{(t + 1) * 1000 + k + 1,
                  type["models"][k].get<std::string>(),
                  type["prefab"].get<std::string>() + (k < 9 ? "0" : "") + std::to_string(k + 1),
                  Nice(prices[k]),
                  cars["firstYear"].get<int>() + cars["yearStep"].get<int>() * k + t,
                  std::round((firstStar + (lastStar - firstStar) * rise) * 2) / 2,
                  {}};
      // Five ratings rising with the price, each type leaning towards its own strengths.
      for (int d = 0; d < 5; ++d) {
        // The lean is 0 to 10 and moves one rating along with each type: t = 4, d = 3 gives 7 % 6
        // = 1 and so 2. Ratings therefore lie between 35 and 95.
        const double lean = ((t + d) % kAreas) * 2.0;
        model.dimensions[d] = std::round(35 + 50 * rise + lean);
      }
      models.push_back(model);
    }
    types.push_back(models);
  }
  return types;
}

// Joins the ids of count models from first on, such as "1001|1002|1003". The caller keeps the
// range inside the list.
std::string ModelList(const std::vector<Model>& models, int first, int count) {
  std::string list;
  for (int k = first; k < first + count; ++k)
    list += (list.empty() ? "" : "|") + std::to_string(models[k].id);
  return list;
}

// Writes the six area tables. The file's number is the table's, but scale, unlock price and cars
// come from AreaOfTable, so Area2Config holds the third area's.
void WriteAreas(const json& design, const std::vector<std::vector<Model>>& models,
                const std::filesystem::path& out) {
  const json& areas = design["areas"];
  const int rows = areas["valueRows"].get<int>();
  const int stages = areas["stageCount"].get<int>();
  constexpr int kShown = 3;
  for (int table = 1; table <= kAreas; ++table) {
    const int area = AreaOfTable(table);
    const double scale = areas["scale"][area - 1].get<double>();
    const json& columns = areas["columns"];
    const std::vector<Model>& cars = models[area - 1];
    json t;
    t["Level"] = Counting(0, rows - 1);
    json value = json::array();
    // Multiplying in whole numbers first leaves one rounding: row 3 is 15 / 100.0 and prints as
    // 0.15, where 3 * 0.05 would print a long tail.
    for (int i = 0; i < rows; ++i) value.push_back(Cell(i * 5 / 100.0));
    t["StaffValueEffect"] = value;
    // Prices are multiplied by the area's scale; the effect columns are the same in all areas.
    t["StaffValuePrice"] = Column(Curve(columns["StaffValuePrice"], rows), scale);
    t["StaffSpeedEffect"] = Column(Curve(columns["StaffSpeedEffect"], rows));
    t["StaffSpeedPrice"] = Column(Curve(columns["StaffSpeedPrice"], rows), scale);
    t["StaffCountEffect"] = Counting(0, kStaffCountRows - 1);
    t["StaffCountPrice"] = Column(Curve(columns["StaffCountPrice"], kStaffCountRows), scale);
    t["ParkingSpaceEffect"] = Counting(kFirstParkingSpaces, kLastParkingSpaces);
    t["ParkingSpacePrice"] =
        Column(Curve(columns["ParkingSpacePrice"], kLastParkingSpaces - kFirstParkingSpaces + 1), scale);
    t["UnlockMoneyRequired"] = json::array({Cell(areas["unlockPrice"][area - 1].get<double>()), 0});
    // Stage k needs the area level stageTop * (k / last)^curve; a closing 0 row ends the column.
    json stage = json::array(), type = json::array(), show = json::array();
    for (int k = 0; k < stages; ++k) {
      // Runs from 0 to 1 over the stages, so there must be at least two. With a top of 100, a
      // curve of 2 and five stages, k = 2 gives 0.5 squared * 100 = 25.
      const double share = static_cast<double>(k) / (stages - 1);
      stage.push_back(Cell(
          std::round(areas["stageTop"].get<double>() * std::pow(share, areas["stageCurve"].get<double>()))));
      // A window of three neighbouring models moves up by one each stage and stops at the last
      // three: k = 0 takes models 1 to 3, k = 9 and later 10 to 12.
      const int first = std::min(k, kModelsPerType - kShown);
      type.push_back(ModelList(cars, first, kShown));
      // The window's last model, the dearest of the three.
      show.push_back(cars[first + kShown - 1].id);
    }
    stage.push_back(0);
    // The closing row repeats the last cars instead of a 0, which keeps these columns as long as
    // StageLevel with entries of the usual form.
    type.push_back(type.back());
    show.push_back(show.back());
    t["StageLevel"] = stage;
    t["Type"] = type;
    t["Show"] = show;
    t["ResetNum"] = Counting(0, kResets - 1);
    // The spelling serves as both the design's key and the column's name, so changing it here
    // means changing it in the design and in whatever reads the table.
    for (const char* cap : {"PriceMaxLevl", "SpeedMaxLevl"}) {
      // The design gives only the pair for a linear curve: [100, 50] becomes 100, 150, 200, 250
      // for 0 to 3 renovations.
      t[cap] = Column(Curve(json{{"linear", areas["caps"][cap]}}, kResets));
    }
    WriteTable(out, "Area" + std::to_string(table) + "Config", t);
  }
}

// Stage k of an area needs this area level; the quests on stages aim at exactly these.
std::vector<double> StageLevels(const json& areas) {
  const int stages = areas["stageCount"].get<int>();
  std::vector<double> levels;
  for (int k = 0; k < stages; ++k) {
    const double share = static_cast<double>(k) / (stages - 1);
    // The same formula fills StageLevel in WriteAreas. Change both together, or a quest would aim
    // at a level where no stage begins.
    levels.push_back(
        std::round(areas["stageTop"].get<double>() * std::pow(share, areas["stageCurve"].get<double>())));
  }
  return levels;
}

// The chain of one-time quests: a first sale, then area by area its four upgrades and its next stage,
// stage after stage, with a lot-wide goal after each stage. A quest's id names its texts: a lot-wide kind
// has one id of its own, and the per-area kinds take 10 * area plus the kind's place.
void WriteQuests(const json& design, const std::filesystem::path& out) {
  const json& q = design["quests"];
  const std::vector<double> stageLevels = StageLevels(design["areas"]);
  const int stagesPerArea = q["stagesPerArea"].get<int>();
  json id = json::array(), area = json::array(), kind = json::array(), count = json::array(),
       rewardType = json::array(), cash = json::array(), diamonds = json::array();
  // Puts one cell in each of the seven columns, which keeps them equally long. Quests are added
  // only through it, and the order of the calls is the order of the chain.
  const auto add = [&](int questId, int questArea, int questKind, double target, double minutes, int gems) {
    id.push_back(questId);
    area.push_back(questArea);
    kind.push_back(questKind);
    count.push_back(Cell(target));
    // Type 2 goes with diamonds and type 1 with cash.
    rewardType.push_back(gems > 0 ? 2 : 1);
    cash.push_back(Cell(minutes));
    diamonds.push_back(gems);
  };
  const auto minutes = [&](int step) {
    const double first = q["cashMinutes"][0].get<double>(), last = q["cashMinutes"][1].get<double>();
    // Rises by a fixed step up to the last value: from 5 to 12 by 2 gives 5, 7, 9, 11, 12 and then
    // stays at 12.
    return std::min(last, first + step * q["cashMinutesStep"].get<double>());
  };
  add(1, 0, 0, q["firstSale"].get<double>(), 0, q["firstDiamonds"].get<int>());

  // Lot-wide goals in turn: their kind, text id, first target and how much each later one asks more.
  const json& goals = q["goals"];
  std::vector<int> occurrences(goals.size(), 0);
  std::size_t nextGoal = 0;
  const int slots[] = {3, 2, 1, 0};  // speed, value, staff count, parking -> the id's place
  // Goes with slots and targets by index: i = 2 is the staff count, with kind 4, place 1 and so id
  // 21 in area 2.
  const int kinds[] = {6, 5, 4, 3};
  int step = 0;
  for (int a = 1; a <= kAreas; ++a) {
    const double sales = design["areas"]["scale"][a - 1].get<double>();
    // Areas after the first open with one extra quest of kind 9, such as id 24 for area 2, ahead
    // of their upgrades.
    if (a > 1) add(10 * a + 4, a, 9, 1, minutes(step), 0);
    // step is not reset between areas, so cash rewards go on rising through the chain. k starts at
    // 1, the first stage beyond the start, and stagesPerArea must stay below stageCount for the
    // lookup to stay in range.
    for (int k = 1; k <= stagesPerArea; ++k, ++step) {
      const double stage = stageLevels[static_cast<std::size_t>(k)];
      // A share of the stage's level, but at least 2: level 25 at 0.5 gives 12.5 and so 13, level
      // 2 gives 1 and so 2.
      const double upgrade = std::max(2.0, std::round(stage * q["upgradeShare"].get<double>()));
      // Counts are held at the tables' ends, since a target past them could not be reached: k = 1
      // asks for 2 staff and 4 spaces, k = 8 for 9 staff and 10 spaces.
      const double targets[] = {upgrade, upgrade, std::min(k + 1.0, kStaffCountRows - 1.0),
                                std::min<double>(kFirstParkingSpaces + k, kLastParkingSpaces)};
      for (int i = 0; i < 4; ++i) add(10 * a + slots[i], a, kinds[i], targets[i], minutes(step), 0);
      add(10 * a + 5, a, 20, stage, 0, q["stageDiamonds"].get<int>());
      const json& goal = goals[nextGoal];
      // Read before it is raised, so a goal's first turn asks its plain first target: first 10 and
      // step 5 give 10, 15, 20.
      const int seen = occurrences[nextGoal]++;
      double target = goal["first"].get<double>() + seen * goal["step"].get<double>();
      // The cap comes before the scaling, so in the design it is in the same unscaled unit as
      // first and step.
      if (goal.contains("cap")) target = std::min(target, goal["cap"].get<double>());
      // Sales goals grow with the area's prices.
      if (goal.value("scaled", false)) target = Nice(target * sales);
      add(goal["id"].get<int>(), 0, goal["kind"].get<int>(), target, minutes(step), 0);
      // The turn carries on from area to area, so the goals are spread evenly over the chain. The
      // list must not be empty.
      nextGoal = (nextGoal + 1) % goals.size();
      // The gold car's one quest comes once, when the first area has grown enough for the boosts to show.
      if (const json& gold = q["goldCar"]; a == 1 && k == gold["afterStage"].get<int>())
        add(gold["id"].get<int>(), 0, gold["kind"].get<int>(), gold["target"].get<double>(), minutes(step),
            0);
    }
  }
  json t;
  t["Id"] = id;
  t["QuestType"] = area;
  t["QuestType2"] = kind;
  t["QuestCount"] = count;
  t["RewardType"] = rewardType;
  t["CashRewardCount"] = cash;
  t["DiamondRewardCount"] = diamonds;
  WriteTable(out, "QuestConfig", t);
}

// Writes the two building tables. Machine counts have their own number of rows, so those columns
// can differ in length from Level.
void WriteBuildings(const json& design, const std::filesystem::path& out) {
  const json& b = design["buildings"];
  const int rows = b["rows"].get<int>();
  const int countRows = b["countRows"].get<int>();
  for (int building = 1; building <= 2; ++building) {
    const double scale = b["scale"][building - 1].get<double>();
    const json& c = b["columns"];
    json t;
    t["Level"] = Counting(0, rows - 1);
    // The value effect is scaled like the prices, so a larger building costs and brings more in
    // about the same proportion; speed and count effects are not scaled.
    t["MachineValueEffect"] = Column(Curve(c["MachineValueEffect"], rows), scale);
    t["MachineValuePrice"] = Column(Curve(c["MachineValuePrice"], rows), scale);
    t["MachineSpeedEffect"] = Column(Curve(c["MachineSpeedEffect"], rows));
    t["MachineSpeedPrice"] = Column(Curve(c["MachineSpeedPrice"], rows), scale);
    t["MachineCountEffect"] = Column(Curve(c["MachineCountEffect"], countRows));
    t["MachineCountPrice"] = Column(Curve(c["MachineCountPrice"], countRows), scale);
    t["UnlockMoneyRequired"] = json::array({Cell(b["unlockPrice"][building - 1].get<double>()), 0});
    WriteTable(out, "Building" + std::to_string(building) + "Config", t);
  }
}

void WriteManagement(const json& design, const std::filesystem::path& out) {
  const json& m = design["management"];
  const int rows = m["rows"].get<int>();
  json t;
  t["Level"] = Counting(0, rows - 1);
  t["HirePrice"] = json::array({Cell(m["hirePrice"].get<double>()), 0});
  // The design's keys become the column names in their order there, so a column can be added
  // without touching this code.
  for (const auto& [name, spec] : m["columns"].items()) t[name] = Column(Curve(spec, rows));
  WriteTable(out, "ManagementConfig", t);
}

// Gives each of the five stores three columns of two rows: its cost, its income and the period of
// that income.
void WriteBuildStores(const json& design, const std::filesystem::path& out) {
  const json& s = design["buildStores"];
  const std::vector<double> cost = Curve(s["cost"], kStores);
  const std::vector<double> income = Curve(s["income"], kStores);
  const std::vector<double> period = Curve(s["period"], kStores);
  json t;
  for (int i = 0; i < kStores; ++i) {
    const std::string n = std::to_string(i + 1);
    // Built or not: the build price in row 0.
    t["BuildStore" + n + "Cost"] = json::array({Cell(Nice(cost[i])), 0});
    // Income and period stand the same in both rows, so a lookup by either row finds them.
    t["Store" + n + "Income"] = json::array({Cell(Nice(income[i])), Cell(Nice(income[i]))});
    t["Store" + n + "IncomeTiem"] = json::array({Cell(period[i]), Cell(period[i])});
  }
  WriteTable(out, "BuildStoreConfig", t);
}

void WriteCards(const json& design, const std::filesystem::path& out) {
  const json& c = design["cards"];
  const std::vector<double> copies = Curve(c["copies"], 4);
  json t;
  t["CardID"] = Counting(1, kCards);
  // Creating the columns first fixes their order, counts before bonuses, whatever order the cells
  // are filled in.
  for (int level = 0; level < 4; ++level) t["CardLevel" + std::to_string(level) + "Num"] = json::array();
  for (int level = 0; level < kCardLevels; ++level)
    t["CardLevel" + std::to_string(level) + "Property"] = json::array();
  for (int id = 1; id <= kCards; ++id) {
    const json* bonus = nullptr;
    for (const json& group : c["groups"]) {
      // Both ends of a group's range belong to it: [1, 4] covers four cards. Where ranges overlap,
      // the later group wins. The pointer leads into the design, which outlives this call.
      if (group["ids"][0].get<int>() <= id && id <= group["ids"][1].get<int>()) bonus = &group["bonus"];
    }
    // A gap between the ranges stops the run here, before the card table is written.
    if (!bonus) throw std::runtime_error("card " + std::to_string(id) + " belongs to no group");
    const std::vector<double> bonuses = Curve(*bonus, kCardLevels);
    // The copies needed are the same for all cards; only the bonuses differ by group.
    for (int level = 0; level < 4; ++level)
      t["CardLevel" + std::to_string(level) + "Num"].push_back(Cell(copies[level]));
    for (int level = 0; level < kCardLevels; ++level) {
      t["CardLevel" + std::to_string(level) + "Property"].push_back(Cell(bonuses[level]));
    }
  }
  WriteTable(out, "CardConfig", t);
}

void WriteWharf(const json& design, const std::filesystem::path& out) {
  const json& w = design["wharf"];
  const int rows = w["rows"].get<int>();
  json t;
  t["Level"] = Counting(0, rows - 1);
  for (const auto& [name, spec] : w["columns"].items()) t[name] = Column(Curve(spec, rows));
  WriteTable(out, "WharfConfig", t);
}

// Like the wharf's table, with the columns taken from the design, but its row numbers are called
// PlayerLevel.
void WriteAreaDefault(const json& design, const std::filesystem::path& out) {
  const json& a = design["areaDefault"];
  const int rows = a["rows"].get<int>();
  json t;
  t["PlayerLevel"] = Counting(0, rows - 1);
  for (const auto& [name, spec] : a["columns"].items()) t[name] = Column(Curve(spec, rows));
  WriteTable(out, "AreaDefaultConfig", t);
}

// Writes the ordinary, special and VIP cars, a smaller config table for each of the last two, and
// the rarity list. It works on the models WriteAreas also gets, so ids in the area tables match
// the catalog.
void WriteCatalog(const json& design, const std::vector<std::vector<Model>>& models,
                  const std::filesystem::path& out) {
  const json& cars = design["cars"];
  json ordinary;
  // The tables start as null. Naming a missing column adds it and push_back makes it an array, so
  // the first car sets the column order.
  const auto add = [](json& table, const Model& m) {
    table["Id"].push_back(m.id);
    table["Name"].push_back(m.name);
    table["Year"].push_back(m.year);
    table["SourcePath"].push_back(m.source);
    table["CarCost"].push_back(Cell(m.price));
    table["Star"].push_back(Cell(m.star));
  };
  // Apart from add because the VIP table has no rating columns.
  const auto rate = [](json& table, const Model& m) {
    for (int d = 0; d < 5; ++d) table["Dimension" + std::to_string(d + 1)].push_back(Cell(m.dimensions[d]));
  };
  for (int t = 0; t < kAreas; ++t) {
    for (const Model& m : models[t]) {
      add(ordinary, m);
      ordinary["Category"].push_back(t + 1);
      rate(ordinary, m);
    }
  }
  WriteTable(out, "CarPrefabTable", ordinary);

  // Two special and two VIP cars per area, priced from the area's dearest model.
  json special, specialConfig, vip, vipConfig;
  const json& s = cars["special"];
  const json& v = cars["vip"];
  for (int t = 0; t < kAreas; ++t) {
    const Model& dearest = models[t].back();
    for (int k = 0; k < 2; ++k) {
      Model m = dearest;
      // Area 1 gets 1101 and 1102 here and 1201 and 1202 for VIP cars, clear of the ordinary 1001
      // to 1012.
      m.id = (t + 1) * 1000 + 100 + k + 1;
      // One flat list, two names an area: t = 2, k = 1 reads index 5, and twelve names are needed
      // in all.
      m.name = s["names"][2 * t + k].get<std::string>();
      m.source = "Special" + std::to_string(m.id);
      m.price = Nice(dearest.price * s["priceFactor"][k].get<double>());
      m.star = 5;
      // The first special car gains 8 in each rating and the second 12, held at 100: a 95 would
      // reach 103 and becomes 100.
      for (double& d : m.dimensions) d = std::min(100.0, d + 8 + 4 * k);
      add(special, m);
      special["Weight"].push_back(s["weight"][k]);
      special["UnlockLevel"].push_back(s["unlockLevel"][k]);
      special["CarType"].push_back(t + 1);
      rate(special, m);
      for (const char* column :
           {"Id", "Name", "Year", "SourcePath", "CarCost", "Weight", "UnlockLevel", "CarType"}) {
        // Copies the cell just added, so it must come after the pushes above. Stars and ratings
        // stay out of the config table.
        specialConfig[column].push_back(special[column].back());
      }

      Model p = dearest;
      p.id = (t + 1) * 1000 + 200 + k + 1;
      p.name = v["names"][2 * t + k].get<std::string>();
      p.source = "Vip" + std::to_string(p.id);
      p.price = Nice(dearest.price * v["priceFactor"][k].get<double>());
      p.star = 5;
      add(vip, p);
      vip["Category"].push_back(t + 1);
      // The first joins at once, the second after one to three renovations.
      const int resets = k == 0 ? 0 : 1 + t % 3;
      // For the second car of areas 1 to 6 this is 1, 2, 3, 1, 2, 3. The same number goes into
      // both VIP tables, so that they agree.
      vip["ResetNum"].push_back(resets);
      vipConfig["Id"].push_back(p.id);
      vipConfig["ResetNum"].push_back(resets);
    }
  }
  WriteTable(out, "SpecialCarPrefabTable", special);
  WriteTable(out, "SpecialCarConfig", specialConfig);
  WriteTable(out, "SubscribeCarPrefabTable", vip);
  WriteTable(out, "SubscribeCarConfig", vipConfig);

  // Rarity levels 1 to n: each takes the next slice of every type's models.
  const int levels = cars["rarityLevels"].get<int>();
  // Whole-number division, so the level count should divide twelve: 4 levels take three models
  // each, while 5 would take two and leave the two dearest in no level.
  const int perLevel = kModelsPerType / levels;
  std::string csv = "Level";
  for (int t = 0; t < kAreas; ++t) csv += "," + cars["types"][t]["name"].get<std::string>();
  csv += "\n";
  for (int level = 1; level <= levels; ++level) {
    csv += std::to_string(level);
    for (int t = 0; t < kAreas; ++t) {
      std::string cell;
      // Level 2 at three models a level takes k = 3 to 5, for the first type "1004_1005_1006". The
      // underscore keeps the ids in one cell, since the comma parts the columns.
      for (int k = (level - 1) * perLevel; k < level * perLevel; ++k) {
        cell += (cell.empty() ? "" : "_") + std::to_string(models[t][k].id);
      }
      csv += "," + cell;
    }
    csv += "\n";
  }
  Write(out, "CarRareRates.csv", csv);
}

}  // namespace

// The leaderboard: equal leagues numbered from 1, rivals' assets rising over the whole game without a
// repeat, every reward above 0.
void WriteRanking(const json& design, const std::filesystem::path& out) {
  const json& r = design["ranking"];
  const int leagues = r["leagues"].get<int>();
  const int perLeague = r["rivalsPerLeague"].get<int>();
  // One curve runs through all leagues, so a league goes on where the one below it ended.
  const int rows = leagues * perLeague;
  const std::vector<double> values = Curve(r["value"], rows);
  const std::vector<double> rewards = Curve(r["reward"], rows);
  const json& first = r["firstNames"];
  const json& trade = r["tradeNames"];
  const int countries = r["countries"].get<int>();
  json order = json::array(), index = json::array(), value = json::array(), reward = json::array(),
       name = json::array(), country = json::array();
  double last = 0;
  for (int i = 0; i < rows; ++i) {
    // Rounded curve values can repeat; each row is lifted to at least 1 above the row before: 100,
    // 100, 100 becomes 100, 101, 102. The first is at least 1.
    const double v = std::max(values[static_cast<std::size_t>(i)], last + 1);
    const double gems = std::max(1.0, std::round(rewards[static_cast<std::size_t>(i)]));
    last = v;
    // With ten rivals a league, row 23 is league 3, index 3: leagues count from 1, places from 0.
    order.push_back(i / perLeague + 1);
    index.push_back(i % perLeague);
    value.push_back(Cell(v));
    reward.push_back(static_cast<int>(gems));
    // Steps of 7 mix the list's order and reach every name before a repeat, unless its length is a
    // multiple of 7. The trade names step by 3 and shift once every 11 rows, so the pairs do not
    // simply recur together.
    const std::string firstName = first[static_cast<std::size_t>(i * 7) % first.size()].get<std::string>();
    const std::string tradeName =
        trade[static_cast<std::size_t>(i * 3 + i / 11) % trade.size()].get<std::string>();
    name.push_back(firstName + "'s " + tradeName);
    // The extra shift every 8 rows breaks the pattern: with 10 countries, row 9 gives 45 + 1 = 46
    // and so 6. The count must be above 0.
    country.push_back((i * 5 + i / 8) % countries);
  }
  json t;
  t["order"] = order;
  t["index"] = index;
  t["value"] = value;
  t["reward"] = reward;
  t["name"] = name;
  t["country"] = country;
  WriteTable(out, "RankingListTable", t);
}

// Reads the design once and hands it to the writers. Returns 2 for wrong arguments and 1 for a
// failure; tables written before a failure stay in the folder.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: generate_tables DESIGN.json OUTPUT_FOLDER\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    // Throws on malformed text, and also when the file could not be opened, because the input is
    // then empty.
    const json design = json::parse(in);
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);
    // Made once and shared, so the area tables and the catalog speak of the same cars.
    const auto models = MakeModels(design["cars"]);
    WriteAreaDefault(design, out);
    WriteAreas(design, models, out);
    WriteBuildings(design, out);
    WriteManagement(design, out);
    WriteBuildStores(design, out);
    WriteCards(design, out);
    WriteWharf(design, out);
    WriteCatalog(design, models, out);
    WriteQuests(design, out);
    WriteRanking(design, out);
  } catch (const std::exception& error) {
    std::cerr << "generate_tables: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
