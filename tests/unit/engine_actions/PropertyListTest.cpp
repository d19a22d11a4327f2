/*
 * Reads and writes property list XML and compares the resulting Value trees. Text is built in code
 * and goes either straight to readString or through a file in a temporary folder, which the
 * fixture sets as the resource root so that readFile accepts relative paths. Good input must keep
 * types and text exactly, and a written tree must read back equal. Bad input of the kinds tried
 * here gives an empty map and one log line, which LogCapture counts.
 */
#include <fstream>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/files/PropertyList.h"

#include "EngineTestFixture.h"
#include "TempFolder.h"

using namespace engine;

namespace {

// Binary mode keeps line ends as given. The stream is a temporary, so the file is flushed and
// closed before the function returns and can be read at once.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Wraps the body in the declaration and the plist element. The body is not checked, so damaged
// text can be passed in too.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body +
           "</plist>\n";
}

}  // namespace

class PropertyListTest : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        FileUtils::getInstance()->setResourceRoot(_folder.path());
    }

    TempFolder _folder;
};

TEST_F(PropertyListTest, ReadsAGameTableAsAnArrayOfRecords) {
    FileUtils::getInstance()->createDirectory(_folder / "data-sc");
    writeText(_folder / "data-sc/items.plist", plist(R"(
<array>
    <dict>
        <key>id</key><integer>101</integer>
        <key>name</key><string>猫草の種 &amp; "more"</string>
        <key>need_purchase</key><false/>
        <key>price</key><integer>-20</integer>
        <key>rate</key><real>0.25</real>
        <key>detail</key><string>  two
lines  </string>
        <key>blank</key><string> </string>
        <key>empty</key><string/>
        <key>since</key><date>2017-04-01T00:00:00Z</date>
        <key>blob</key><data>
            AAEC
        </data>
    </dict>
    <dict><key>id</key><integer>102</integer><key>need_purchase</key><true/></dict>
</array>
)"));
    // Relative to the resource root, whereas writeText above needs the full path.
    Value table = PropertyList::readFile("data-sc/items.plist");
    ASSERT_EQ(table.getType(), Value::Type::VECTOR);
    const ValueVector& records = table.asValueVector();
    ASSERT_EQ(records.size(), 2u);
    const ValueMap& seed = records[0].asValueMap();
    // The element name decides the type, so an integer and a boolean stay apart and are not just
    // text that converts.
    EXPECT_EQ(seed.at("id").getType(), Value::Type::INTEGER);
    EXPECT_EQ(seed.at("id").asInt(), 101);
    EXPECT_EQ(seed.at("name").asString(), "猫草の種 & \"more\"");
    EXPECT_EQ(seed.at("need_purchase").getType(), Value::Type::BOOLEAN);
    EXPECT_FALSE(seed.at("need_purchase").asBool());
    EXPECT_EQ(seed.at("price").asInt(), -20);
    EXPECT_EQ(seed.at("rate").asDouble(), 0.25);
    // Spaces and line breaks inside a string belong to the value, even when there is nothing else
    // in it, as in "blank". Between elements they are layout and are ignored.
    EXPECT_EQ(seed.at("detail").asString(), "  two\nlines  ");
    EXPECT_EQ(seed.at("blank").asString(), " ");
    EXPECT_EQ(seed.at("empty").asString(), "");
    // There is no type of their own for dates and data here: a date stays text, and data keeps its
    // encoded characters with the surrounding white space removed.
    EXPECT_EQ(seed.at("since").asString(), "2017-04-01T00:00:00Z");
    EXPECT_EQ(seed.at("blob").asString(), "AAEC");
    EXPECT_TRUE(records[1].asValueMap().at("need_purchase").asBool());
}

TEST_F(PropertyListTest, WritesWhatItReadsBack) {
    ValueMap inner;
    inner["frame"] = Value("{{0,0},{20,20}}");
    inner["rotated"] = Value(false);
    ValueVector list;
    list.push_back(Value(1));
    // Values that a careless writer would lose: 3000000000 does not fit a signed 32-bit integer,
    // -0.1 has no exact binary form and needs enough digits, and <&> must be escaped. The empty
    // map and the empty array have to stay different types.
    list.push_back(Value(3000000000LL));
    list.push_back(Value(-0.1));
    list.push_back(Value(1e300));
    list.push_back(Value("<&>\t"));
    list.push_back(Value(ValueMap()));
    list.push_back(Value(ValueVector()));
    ValueMap root;
    root["frames"] = Value(inner);
    root["list"] = Value(list);
    root["yes"] = Value(true);
    root["名前"] = Value("シロ");
    const Value original(root);

    const std::string path = _folder / "round.plist";
    ASSERT_TRUE(PropertyList::writeFile(original, path));
    Value back = PropertyList::readFile(path);
    EXPECT_EQ(back, original) << PropertyList::toXml(back);
    EXPECT_EQ(back.asValueMap().at("list").asValueVector()[1].asInt64(), 3000000000LL);
    // Equal trees must also give equal text, so the output may not vary between the original and
    // the copy that was read back.
    EXPECT_EQ(PropertyList::toXml(back), PropertyList::toXml(original));
}

TEST_F(PropertyListTest, MissingOrDamagedInputGivesAnEmptyMapAndOneLogLine) {
    // For "cut short", the declaration takes 38 characters, the line break 1 and the opening plist
    // tag 21, so 60 characters end just before the dict. The bad integer 12a shows that a number
    // must be valid as a whole; its leading 12 is not taken. A plist with nothing in it counts as
    // damaged, not as an empty table.
    const std::pair<const char*, std::string> damaged[] = {
        {"not XML", "this is not a property list"},
        {"cut short", plist("<dict><key>id</key><integer>1</integer>").substr(0, 60)},
        {"key without value", plist("<dict><key>id</key></dict>")},
        {"value without key", plist("<dict><integer>1</integer></dict>")},
        {"unknown element", plist("<dict><key>id</key><number>1</number></dict>")},
        {"bad integer", plist("<array><integer>12a</integer></array>")},
        {"bad real", plist("<array><real>one</real></array>")},
        {"text in a dict", plist("<dict>loose<key>a</key><true/></dict>")},
        {"empty plist", plist("")},
    };
    for (const auto& [name, text] : damaged) {
        SCOPED_TRACE(name);
        // Created anew for each case, so the count of one line belongs to that text alone.
        LogCapture log;
        Value value = PropertyList::readString(text, name);
        EXPECT_EQ(value.getType(), Value::Type::MAP);
        EXPECT_TRUE(value.asValueMap().empty());
        EXPECT_EQ(log.lines().size(), 1u);
    }

    LogCapture log;
    Value missing = PropertyList::readFile("data-sc/nothing.plist");
    EXPECT_EQ(missing.getType(), Value::Type::MAP);
    EXPECT_TRUE(missing.asValueMap().empty());
    // Asking the empty map for a vector gives an empty one, so code that expects an array can loop
    // over the result without checking the type first.
    EXPECT_TRUE(missing.asValueVector().empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(PropertyListTest, NestingBeyondTheLimitIsDamagedWithOneLogLine) {
    // The depth counts the arrays alone; the integer in the innermost one is not a level.
    auto nested = [](int depth) {
        std::string open, close;
        for (int i = 0; i < depth; ++i) {
            open += "<array>";
            close += "</array>";
        }
        return plist(open + "<integer>7</integer>" + close);
    };
    Value atLimit = PropertyList::readString(nested(PropertyList::MAX_DEPTH));
    const Value* inner = &atLimit;
    // Starts at 1 because atLimit is already the outermost array. With a limit of 256 that makes
    // 255 steps down to the array that holds the 7. The size is asserted before indexing, so a
    // tree that is too shallow stops the test instead of reading past an empty vector.
    for (int i = 1; i < PropertyList::MAX_DEPTH; ++i) {
        ASSERT_EQ(inner->asValueVector().size(), 1u);
        inner = &inner->asValueVector()[0];
    }
    EXPECT_EQ(inner->asValueVector(), ValueVector{Value(7)});

    // One level more; then a table as deep as used to overflow the stack.
    for (int depth : {PropertyList::MAX_DEPTH + 1, 50000}) {
        SCOPED_TRACE(depth);
        writeText(_folder / "items.plist", nested(depth));
        LogCapture log;
        Value value = PropertyList::readFile("items.plist");
        EXPECT_TRUE(value.asValueMap().empty());
        EXPECT_TRUE(value.asValueVector().empty());
        ASSERT_EQ(log.lines().size(), 1u);
        // The number is spelled out in this text, so it has to follow when the limit changes.
        EXPECT_NE(log.lines()[0].find("deeper than 256 levels"), std::string::npos)
            << log.lines()[0];
    }
}
