/*
 * Checks the CSV loader from raw text to finished records. Most tests pass a string through Parse,
 * which splits it into lines and reads them into a table of Row, and then look at the records and
 * at what was logged; a parameterised suite carries the cell and header cases. The later tests
 * write files below a temporary content folder and run the loaders that read them through RunSync.
 * Such a test sets the content root before it loads and puts it back to an empty string at the
 * end, because the setting outlives the test. A LogRecorder must exist before the parse it is to
 * observe.
 */
#include "core/data/csv_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/data/game_enums.h"
#include "core/data/table_records.h"
#include "tests/core/data/data_test_support.h"

namespace {

/// A record with one field of every cell type, and one type without a cell converter.
struct Row {
    // Parse hands this member to the loader as the table key, so a header that lacks the column
    // makes the load throw.
    std::string key;
    int count = 0;
    float ratio = 0;
    double precise = 0;
    bool flag = false;
    Rarity rarity{};
    // The default differs from an empty string so that a cell that was never read can be told from
    // an empty one: "b," stores "", while a row that ends too early leaves "unset".
    std::string text = "unset";
    std::vector<Vector2Int> points;
    std::vector<BuffArgsStats> stats;
    std::vector<std::string> names;  // no converter: a column of it only logs errors

    static const RecordSchema<Row>& Schema() {
        // Built on the first call and kept for the rest of the run, so the returned reference
        // stays valid.
        static const auto s = RecordSchema<Row>()
                                  .Field("key", &Row::key)
                                  .Field("count", &Row::count)
                                  .Field("ratio", &Row::ratio)
                                  .Field("precise", &Row::precise)
                                  .Field("flag", &Row::flag)
                                  .Field("rarity", &Row::rarity)
                                  .Field("text", &Row::text)
                                  .Field("points", &Row::points)
                                  .Field("stats", &Row::stats)
                                  .Field("names", &Row::names);
        return s;
    }
};

using Table = DataTable<Row>;

Table Parse(const std::string& text) { return CSVLoader::ParseCSV("test", CSVLoader::SplitLines(text), &Row::key); }

// The table must hold at least one record: the size check notes a failure but does not stop, and
// the first record is dereferenced right after it. Use the returned reference only while the table
// is alive.
const Row& Only(const Table& t) {
    EXPECT_EQ(t.size(), 1u);
    return *t.begin()->second;
}

// The name ends up in the test's name, so it must be unique and hold only letters, digits and
// underscores. The error count is exact, not a lower bound.
struct Case {
    const char* name;
    std::string text;
    int errors;
    std::function<void(const Table&)> check;
};

class CsvCases : public ::testing::TestWithParam<Case> {};

// Only errors are counted here. A row of the wrong length logs a warning, so its case still
// expects 0; the warnings have their own test further down.
TEST_P(CsvCases, ReadsAsExpected) {
    const Case& c = GetParam();
    datatest::LogRecorder log;
    Table t = Parse(c.text);
    EXPECT_EQ(log.errors(), c.errors) << log.Dump();
    c.check(t);
}

std::vector<Case> Cases() {
    using V = std::vector<Vector2Int>;
    // A cell that cannot be converted costs one error and leaves the member at its initial value,
    // as 2147483648 does, being one above the largest 32-bit int. The point and stat lists differ:
    // an item they cannot read is dropped and no error is logged.
    return {
        {"TrailingLineFeedGivesNoExtraRecord", "key,count\na,1\n", 0, [](const Table& t) { EXPECT_EQ(t.size(), 1u); }},
        {"HeaderMatchesIgnoringCase", "KEY,Count\na,3", 0, [](const Table& t) { EXPECT_EQ(Only(t).count, 3); }},
        {"HeaderWithTrailingBlankFillsNothing", "key,count \na,3", 0,
         [](const Table& t) { EXPECT_EQ(Only(t).count, 0); }},
        {"EnumByExactName", "key,rarity\na,Epic", 0, [](const Table& t) { EXPECT_EQ(Only(t).rarity, Rarity::Epic); }},
        {"EnumLowerCaseFails", "key,rarity\na,epic", 1, [](const Table& t) { EXPECT_EQ(Only(t).rarity, Rarity{}); }},
        {"EnumNumberFails", "key,rarity\na,3", 1, [](const Table& t) { EXPECT_EQ(Only(t).rarity, Rarity{}); }},
        {"EnumLeadingBlankFails", "key,rarity\na, Epic", 1,
         [](const Table& t) { EXPECT_EQ(Only(t).rarity, Rarity{}); }},
        {"IntWithBlanksAround", "key,count\na, 12 ", 0, [](const Table& t) { EXPECT_EQ(Only(t).count, 12); }},
        {"IntWithSign", "key,count\na,+7\nb,-7", 0,
         [](const Table& t) {
             // A leading plus sign is accepted as well as a minus.
             EXPECT_EQ(t.at("a")->count, 7);
             EXPECT_EQ(t.at("b")->count, -7);
         }},
        {"EmptyIntFails", "key,count\na,", 1, [](const Table& t) { EXPECT_EQ(Only(t).count, 0); }},
        {"IntOverflowFails", "key,count\na,2147483648", 1, [](const Table& t) { EXPECT_EQ(Only(t).count, 0); }},
        {"FloatWithPointAndExponent", "key,ratio,precise\na,-1.5e2, 0.1 ", 0,
         [](const Table& t) {
             // The exponent form is read in full, -1.5 times 100, and the double beside it may
             // have blanks around it.
             EXPECT_FLOAT_EQ(Only(t).ratio, -150.0f);
             EXPECT_DOUBLE_EQ(Only(t).precise, 0.1);
         }},
        {"FloatWithDecimalCommaIsNoNumber", "key,ratio\na,1;5", 1, [](const Table& t) { EXPECT_EQ(Only(t).ratio, 0); }},
        {"BoolInAnyCase", "key,flag\na, TRUE \nb,False", 0,
         [](const Table& t) {
             // Case and surrounding blanks do not matter to a flag, but the word does: "yes" in
             // the next case is an error.
             EXPECT_TRUE(t.at("a")->flag);
             EXPECT_FALSE(t.at("b")->flag);
         }},
        {"BoolWordFails", "key,flag\na,yes", 1, [](const Table& t) { EXPECT_FALSE(Only(t).flag); }},
        {"TextUnchanged", "key,text\na, two words \nb,", 0,
         [](const Table& t) {
             // Unlike numbers and flags, text keeps its blanks. The empty cell of row b counts as
             // a value and replaces the default.
             EXPECT_EQ(t.at("a")->text, " two words ");
             EXPECT_EQ(t.at("b")->text, "");
         }},
        {"PointList", "key,points\na,3x4;5x6", 0,
         [](const Table& t) {
             EXPECT_EQ(Only(t).points, (V{{3, 4}, {5, 6}}));
         }},
        {"PointListSkipsBadItems", "key,points\na,3x4;;7", 0,
         [](const Table& t) {
             // The cell splits at the semicolons into "3x4", "" and "7". The last two hold no pair
             // of numbers, so one point is left.
             EXPECT_EQ(Only(t).points, (V{{3, 4}}));
         }},
        {"PointListNeedsLowerCaseX", "key,points\na,3X4", 0,
         [](const Table& t) { EXPECT_TRUE(Only(t).points.empty()); }},
        {"StatListInOrder", "key,stats\na,Attackx10;Healthx5;2x7", 0,
         [](const Table& t) {
             // A stat may be given by name or by number: "2x7" reads as Health with 7, although a
             // plain enum cell refuses numbers. The two Health entries stay separate and are not
             // summed.
             EXPECT_EQ(Only(t).stats,
                       (std::vector<BuffArgsStats>{
                           {PropertyStats::Attack, 10}, {PropertyStats::Health, 5}, {PropertyStats::Health, 7}}));
         }},
        {"StatListWithoutSeparatorIsEmpty", "key,stats\na,Attack10", 0,
         [](const Table& t) { EXPECT_TRUE(Only(t).stats.empty()); }},
        {"ShortRowKeepsDefaults", "key,count,text\na,5", 0,
         [](const Table& t) {
             // The row has two cells for three columns, so count is filled and text is not
             // touched.
             EXPECT_EQ(Only(t).count, 5);
             EXPECT_EQ(Only(t).text, "unset");
         }},
        {"LongRowIgnoresExtraCells", "key,count\na,5,6,7", 0, [](const Table& t) { EXPECT_EQ(Only(t).count, 5); }},
        {"UnknownColumnIgnored", "key,colour,count\na,red,5", 0, [](const Table& t) { EXPECT_EQ(Only(t).count, 5); }},
        {"RepeatedUnknownColumnsIgnored", "key,note,count,note\na,x,5,y", 0,
         [](const Table& t) { EXPECT_EQ(Only(t).count, 5); }},
        {"EmptyTrailingHeaderCellsIgnored", "key,count,,\na,5,,\nb,6", 0,
         [](const Table& t) {
             // The two empty header cells are not taken for a repeated column, which would make
             // the load throw.
             ASSERT_EQ(t.size(), 2u);
             EXPECT_EQ(t.at("a")->count, 5);
             EXPECT_EQ(t.at("b")->count, 6);
         }},
        {"ByteOrderMarkDropped", "\xEF\xBB\xBFkey,count\r\na,5", 0,
         [](const Table& t) {
             // If the three bytes of the mark stayed, the first header cell would no longer read
             // "key" and the load would fail for want of a key column.
             ASSERT_EQ(t.size(), 1u);
             EXPECT_EQ(t.at("a")->count, 5);
         }},
        {"BlankLinesSkipped", "key,count\n\n   \na,1\n\t\nb,2", 0, [](const Table& t) { EXPECT_EQ(t.size(), 2u); }},
        {"CarriageReturnsRemoved", "key,count\r\na,1\r\nb,2\r\n", 0,
         [](const Table& t) {
             // A carriage return left in place would become part of the last header cell, and a
             // header must match its field exactly apart from case, so count would stay 0.
             ASSERT_EQ(t.size(), 2u);
             EXPECT_EQ(t.at("b")->count, 2);
         }},
        {"ColumnWithoutConverterLogsEveryRow", "key,names\na,x\nb,y", 2,
         [](const Table& t) { EXPECT_EQ(t.size(), 2u); }},
        {"BadCellKeepsTheRecord", "key,count,flag\na,lots,true", 1,
         [](const Table& t) {
             // "lots" costs one error, and the cells after it in the same row are still read.
             EXPECT_EQ(Only(t).count, 0);
             EXPECT_TRUE(Only(t).flag);
         }},
        {"HeaderOnly", "key,count", 0, [](const Table& t) { EXPECT_TRUE(t.empty()); }},
        {"EmptyText", "", 0, [](const Table& t) { EXPECT_TRUE(t.empty()); }},
        {"RowsKeepTableOrder", "key\nc\na\nb", 0,
         [](const Table& t) {
             // Iteration follows the order of the rows, not the sorted order of the keys.
             std::vector<std::string> keys;
             for (const auto& [k, v] : t) keys.push_back(k);
             EXPECT_EQ(keys, (std::vector<std::string>{"c", "a", "b"}));
         }},
    };
}

// The name function gives readable names such as Cells/CsvCases.ReadsAsExpected/HeaderOnly where
// the default would be an index.
INSTANTIATE_TEST_SUITE_P(Cells, CsvCases, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CsvLoader, FirstRowOfARepeatedKeyStaysAndTheWarningNamesTheLine) {
    datatest::LogRecorder log;
    Table t = Parse("key,count\na,1\nb,2\nc,3\na,4");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t.at("a")->count, 1);
    EXPECT_EQ(log.warnings(), 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "line 5")) << log.Dump();
}

TEST(CsvLoader, CellErrorNamesFieldAndLine) {
    datatest::LogRecorder log;
    // The table is dropped on purpose, as only the logged text matters here.
    Parse("key,count\na,1\nb,x");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "line 3 field count")) << log.Dump();
}

TEST(CsvLoader, LoadFailsOnARepeatedFieldColumnOrAMissingKey) {
    // The first two texts repeat a column in the very same spelling, the third has no key column,
    // and in the fourth the row ends before it reaches the key. That last one throws, whereas a
    // key cell that is present but empty only logs an error.
    for (const char* text : {"key,count,count\na,1,2", "key,KEY,key\na,b,c", "count\n1", "count,key\n5"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Parse(text), CsvLoadError);
    }
    // The same field under two spellings is no repeat: the later cell wins.
    EXPECT_EQ(Only(Parse("count,key,COUNT\n1,a,2")).count, 2);
}

TEST(CsvLoader, RowsOfTheWrongLengthAndEmptyKeysAreReportedWithTableAndLine) {
    datatest::LogRecorder log;
    Table t = Parse(
        "key,count,text\n"
        "a,1,x\n"
        "b,2\n"          // short: text keeps its default
        "c,3,y,extra\n"  // long: the extra cell is ignored
        ",4,z\n"         // no key: left out
        "  ,5,w\n"
        "d,6,v\n");
    std::vector<std::string> keys;
    for (const auto& [k, v] : t) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(t.at("b")->text, "unset");
    EXPECT_EQ(t.at("c")->text, "y");
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "table test line 3: 2 cells where the header has 3")) << log.Dump();
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "table test line 4: 4 cells where the header has 3")) << log.Dump();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "table test line 5: the key cell (key) is empty")) << log.Dump();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "table test line 6: the key cell (key) is empty")) << log.Dump();
    // The exact totals show that none of these rows draws a second message.
    EXPECT_EQ(log.warnings(), 2);
    EXPECT_EQ(log.errors(), 2);
}

TEST(CsvLoader, ARequiredTableFailsWhenMissingEmptyOrWithoutRecords) {
    datatest::TempDir content;
    engine::Paths::SetContentRoot(content.str());
    // The address "Tables/Item" resolves to this path below the content root. The path is also
    // part of the message expected for the missing file.
    const std::filesystem::path file = content.path() / "data" / "tables" / "Item.csv";
    std::filesystem::create_directories(file.parent_path());
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        std::string reason;
    } cases[] = {
        {"missing", nullptr, "Tables/Item cannot be read (" + file.string() + ": No such file or directory)"},
        {"empty", "", "Tables/Item holds no records"},
        {"header only", "itemName,itemType\n", "Tables/Item holds no records"},
        {"only blank rows", "itemName,itemType\n\n  \n", "Tables/Item holds no records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the former pass wrote. On the first pass there is no file yet, which remove
        // accepts without throwing.
        std::filesystem::remove(file);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the load starts.
        if (c.text) std::ofstream(file, std::ios::binary) << c.text;
        try {
            engine::RunSync(CSVLoader::LoadCSV("Tables/Item", &ItemData::itemName, TableNeed::Required));
            ADD_FAILURE() << "a required table without records loaded";
        } catch (const CsvLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        // The same table, optional: empty, and the game goes on.
        EXPECT_TRUE(engine::RunSync(CSVLoader::LoadCSV("Tables/Item", &ItemData::itemName)).empty());
    }
    // A single record is enough for a required table, even with only one of its columns present.
    std::ofstream(file, std::ios::binary) << "itemName\nitem_coin\n";
    EXPECT_EQ(engine::RunSync(CSVLoader::LoadCSV("Tables/Item", &ItemData::itemName, TableNeed::Required)).size(), 1u);
    // The temporary folder goes when the test ends, so the root must not keep pointing at it.
    engine::Paths::SetContentRoot("");
}

// With the third argument left out a table is optional: one that cannot be read logs an error and
// gives an empty result instead of throwing.
TEST(CsvLoader, MissingTableGivesAnEmptyTableAndAnError) {
    datatest::LogRecorder log;
    auto t = engine::RunSync(CSVLoader::LoadCSV("Tables/NoSuchTable", &ItemData::itemName));
    EXPECT_TRUE(t.empty());
    EXPECT_GE(log.errors(), 1);
}

TEST(CsvLoader, LocalizationLineSplitKeepsQuotedCommas) {
    // The splitter keeps the quotes around a cell; LoadLocalization removes them later, as the
    // next test shows.
    EXPECT_EQ(CSVLoader::ParseCSVLine("key,\"a, b\",c"), (std::vector<std::string>{"key", "\"a, b\"", "c"}));
}

TEST(CsvLoader, LocalizationTableRules) {
    // Every start-up reads the UI texts through this loader, so its rules on odd lines matter.
    datatest::TempDir content;
    engine::Paths::SetContentRoot(content.str());
    const std::filesystem::path file = content.path() / "data" / "localization" / "en" / "Menu.csv";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "key,text\n"                  // line 1: the header, skipped
                                          << "\"menu/play\",\"  Play  \"\n"  // quotes stripped, then blanks
                                          << "  menu/quit  ,Quit,extra\n"   // a third cell is ignored
                                          << "\n   \n"                       // blank lines skipped
                                          << "lonely\n"                       // line 6: one cell
                                          << "menu/play,Again\n"              // a repeated key: the first stays
                                          << "menu/hi,\"Hello, you\"\n";    // a quoted comma stays in the text
    datatest::LogRecorder log;
    auto texts = engine::RunSync(CSVLoader::LoadLocalization("Menu", "en"));
    // Copying into a vector lets one comparison check the texts, their number and their order.
    std::vector<std::pair<std::string, std::string>> got(texts.begin(), texts.end());
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{
                       {"menu/play", "Play"}, {"menu/quit", "Quit"}, {"menu/hi", "Hello, you"}}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "line 6")) << log.Dump();
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "'menu/play' repeats")) << log.Dump();
    // Exact totals again: the third cell of the menu/quit line logs nothing, while ParseCSV warns
    // about an extra cell.
    EXPECT_EQ(log.errors(), 1) << log.Dump();
    EXPECT_EQ(log.warnings(), 1) << log.Dump();

    // A language without the table fails to its caller, as does an address that is not a plain name.
    EXPECT_THROW(engine::RunSync(CSVLoader::LoadLocalization("Menu", "fr")), CsvLoadError);
    EXPECT_THROW(engine::RunSync(CSVLoader::LoadLocalization("../Menu", "en")), CsvLoadError);
    engine::Paths::SetContentRoot("");
}

}  // namespace
