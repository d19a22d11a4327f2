/*
 * Runs small scripts through runner::parseScript and checks the commands they yield or the error
 * that names the offending line. Accepted scripts go through one helper, and the tests read the
 * resulting arguments by index as text, number or target. Refused scripts form a table that drives
 * a parameterized test. The remaining tests check that scriptWord undoes what the parser does to
 * quoted words, and call the word and number functions directly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptParser.h"

using runner::Command;
using runner::ScriptError;

namespace {

// Uses EXPECT because gtest's fatal ASSERT macros need a function that returns void. After a
// failed parse the caller still gets a list, so callers must ASSERT its size before they index it.
std::vector<Command> parseOk(const std::string& script) {
    std::vector<Command> commands;
    ScriptError error;
    EXPECT_TRUE(runner::parseScript(script, &commands, &error)) << error.describe();
    return commands;
}

TEST(ScriptParser, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    auto commands = parseOk(
        "# expect-exit: 0\n"
        "\n"
        "launch\r\n"
        "   # indented comment\n"
        "wait 2   # two seconds\n"
        "tap-node #3\n");
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].name, "launch");
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[1].line, 5);
    EXPECT_DOUBLE_EQ(commands[1].number(0), 2);
    // "#3" starts a word but is a tag, not a comment.
    EXPECT_EQ(commands[2].text(0), "#3");
}

TEST(ScriptParser, PositionsAreNumbersOrAPath) {
    auto commands = parseOk(
        "tap 320 568\n"
        "tap Menu//DemoButton\n"
        "touch-down 10.5 -4 2\n"
        "touch-move DemoButton 1\n"
        "drag 0 0 Target 12\n");
    ASSERT_EQ(commands.size(), 5u);
    // A position takes up one argument index, whether it is written as two numbers or as one path.
    EXPECT_FALSE(commands[0].target(0).isPath());
    EXPECT_FLOAT_EQ(commands[0].target(0).point.x, 320);
    EXPECT_FLOAT_EQ(commands[0].target(0).point.y, 568);
    EXPECT_EQ(commands[1].target(0).path, "Menu//DemoButton");
    EXPECT_FLOAT_EQ(commands[2].target(0).point.x, 10.5f);
    // In "touch-down 10.5 -4 2" the pair is argument 0, so the 2 is argument 1, at the same index
    // as the 1 that follows the path in the next command.
    EXPECT_DOUBLE_EQ(commands[2].number(1), 2);
    EXPECT_EQ(commands[3].target(0).path, "DemoButton");
    EXPECT_DOUBLE_EQ(commands[3].number(1), 1);
    EXPECT_FALSE(commands[4].target(0).isPath());
    EXPECT_EQ(commands[4].target(1).path, "Target");
    // The pair 0 0 is argument 0 and Target is argument 1, which leaves index 2 for the 12.
    EXPECT_DOUBLE_EQ(commands[4].number(2), 12);
}

TEST(ScriptParser, FreeTextKeepsBlanksAndQuotes) {
    auto commands = parseOk(
        "text Field hello  world\n"
        "text Field \"  padded \\\"quoted\\\" \"\n"
        "setting player_name text 猫 咪\n"
        "setting empty text \"\"\n"
        "host-callback ZebCallC 1 two\n");
    ASSERT_EQ(commands.size(), 5u);
    // Unquoted free text is the rest of the line as it stands, so both blanks survive. In the
    // quoted form the blanks at either end are kept too, and \" stands for a quote.
    EXPECT_EQ(commands[0].text(1), "hello  world");
    EXPECT_EQ(commands[1].text(1), "  padded \"quoted\" ");
    EXPECT_EQ(commands[2].text(2), "猫 咪");
    EXPECT_EQ(commands[3].text(2), "");
    // host-callback does not take its tail as one free text: ZebCallC, 1 and two are three
    // arguments.
    ASSERT_EQ(commands[4].args.size(), 3u);
    EXPECT_EQ(commands[4].text(2), "two");
}

// The line counts from 1, and the message is a fragment of the error's message, not of the
// described form.
struct BadScript {
    const char* script;
    int line;
    const char* message;
};

class ScriptParserErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptParserErrors, NameTheLineAndWhatIsWrong) {
    const BadScript& bad = GetParam();
    std::vector<Command> commands;
    ScriptError error;
    ASSERT_FALSE(runner::parseScript(bad.script, &commands, &error)) << bad.script;
    EXPECT_EQ(error.line, bad.line);
    std::string described = error.describe();
    EXPECT_NE(described.find("line " + std::to_string(bad.line) + ": "), std::string::npos)
        << described;
    EXPECT_NE(described.find(error.source), std::string::npos) << described;
    EXPECT_NE(error.message.find(bad.message), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptParserErrors,
    ::testing::Values(
        BadScript{"launch\n\nfly away\n", 3, "unknown command \"fly\""},
        BadScript{"frames ten\n", 1, "bad whole number \"ten\""},
        BadScript{"frames -1\n", 1, "at least 0"}, BadScript{"frames 1.5\n", 1, "bad whole number"},
        BadScript{"wait\n", 1, "missing argument"}, BadScript{"wait -2\n", 1, "bad number \"-2\""},
        BadScript{"launch now\n", 1, "unexpected \"now\""}, BadScript{"tap 10\n", 1, "missing Y"},
        BadScript{"tap 10 up\n", 1, "bad number \"up\""},
        BadScript{"drag A B 0\n", 1, "at least 1"}, BadScript{"touch-down A -1\n", 1, "at least 0"},
        BadScript{"text Field \"open\n", 1, "unterminated quote"},
        BadScript{"setting k float 1\n", 1, "unknown setting kind"},
        BadScript{"setting k int 1x\n", 1, "bad whole number \"1x\""},
        BadScript{"setting k bool yes\n", 1, "bad boolean"},
        BadScript{"dump scene out.json\n", 1, "unknown dump \"scene\""},
        BadScript{"clock 1e9\n", 1, "bad whole number"},
        BadScript{"seed 4294967296\n", 1, "bad seed"}, BadScript{"seed -1\n", 1, "at least 0"},
        BadScript{"file ../x.png x.png\n", 1, "not a plain file name"},
        BadScript{"file .. x.png\n", 1, "not a plain file name"},
        BadScript{"file x.png\n", 1, "missing argument"},
        BadScript{"file settings.sqlite x\n", 1, "belongs to the stored settings"},
        BadScript{"file settings.sqlite-wal x\n", 1, "belongs to the stored settings"},
        BadScript{"launch\n#c\nframes 1\nexpect-node\n", 4, "missing argument"}));

TEST(ScriptParser, QuotedWordsCarryLineBreaksAndTabs) {
    // C++ resolves its own escapes first, so the parser still sees \n, \r and \t as two characters
    // each. The script's \\n is an escaped backslash followed by the letter n, not a line break,
    // so escapes have to be read from left to right.
    auto commands = parseOk("setting house_cats text \"1,6\\n0,5\\r\\tx\\\\n \\q\"\n");
    ASSERT_EQ(commands.size(), 1u);
    // An escape the parser does not know keeps its backslash.
    EXPECT_EQ(commands[0].text(2), "1,6\n0,5\r\tx\\n \\q");
}

TEST(ScriptParser, ScriptWordsReadBackAsWritten) {
    // Written bare, many of these texts would be split, taken for a comment, trimmed or cut at a
    // line break. Each must come back unchanged both as a setting's text and as free text, and
    // splitWords must see exactly one word in it, even for the empty text.
    for (const std::string text :
         {"plain", "", "two words", "#comment", "#3", "\"quoted\"", "back\\slash", "1,6\n5,11",
          "tab\there", "cr\r", "猫 咪", "trailing "}) {
        const std::string word = runner::scriptWord(text);
        auto commands = parseOk("setting key text " + word + "\ntext Field " + word + "\n");
        ASSERT_EQ(commands.size(), 2u) << word;
        EXPECT_EQ(commands[0].text(2), text) << word;
        EXPECT_EQ(commands[1].text(1), text) << word;
        std::vector<std::string> words;
        std::string error;
        ASSERT_TRUE(runner::splitWords(word, &words, &error)) << word;
        ASSERT_EQ(words.size(), 1u) << word;
        EXPECT_EQ(words[0], text);
    }
    // A text with nothing special in it is returned without quotes.
    EXPECT_EQ(runner::scriptWord("album1"), "album1");
}

TEST(ScriptParser, NumbersAreWholeWordsWithoutLocale) {
    double value = 0;
    EXPECT_TRUE(runner::parseNumber("1.5", &value));
    EXPECT_DOUBLE_EQ(value, 1.5);
    EXPECT_TRUE(runner::parseNumber("+2", &value));
    EXPECT_DOUBLE_EQ(value, 2);
    // strtod would take inf, nan, 0x10 and the leading blank, and would stop quietly before the s
    // of "1.5s". Here the whole word must be one plain decimal number, with a point whatever the
    // locale.
    for (const char* word : {"", "1,5", "1.5s", "inf", "nan", "0x10", " 1"}) {
        EXPECT_FALSE(runner::parseNumber(word, &value)) << "\"" << word << "\"";
    }
    long long integer = 0;
    EXPECT_TRUE(runner::parseInteger("-42", &integer));
    EXPECT_EQ(integer, -42);
    // This exceeds the 64-bit maximum of about 9.2e18; overflow has to fail instead of giving a
    // clamped value.
    EXPECT_FALSE(runner::parseInteger("99999999999999999999", &integer));
}

}  // namespace
