/*
 * Feeds word lists as argc and argv into runner::parseRunnerOptions and checks what lands in the
 * options or in the error text. The parse helper supplies the program name, so each test lists
 * just the words after it. One test covers accepted input and the values left when an option is
 * absent; the other runs a table of refused input.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CommandLine.h"
#include "RunnerOptions.h"

using runner::RunnerOptions;

namespace {

// The CommandLine is a local that lives through the call, so argv stays valid while the words are
// being read.
bool parse(std::vector<std::string> words, RunnerOptions* options, std::string* error) {
    CommandLine line("sprigloam-run", std::move(words));
    return runner::parseRunnerOptions(line.argc(), line.argv(), options, error);
}

TEST(RunnerOptions, ReadsEveryOptionAndTheScript) {
    RunnerOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--writable", "/tmp/dev", "--resources", "/res", "--content-url",
                       "https://127.0.0.1:9443", "--transfer-url", "https://127.0.0.1:9444/app-dm",
                       "--seed", "4294967295", "--locale", "zh_TW", "play.run"},
                      &options, &error))
        << error;
    EXPECT_EQ(options.writable, "/tmp/dev");
    EXPECT_EQ(options.resources, "/res");
    EXPECT_EQ(options.contentUrl, "https://127.0.0.1:9443");
    EXPECT_EQ(options.transferUrl, "https://127.0.0.1:9444/app-dm");
    // 4294967295 is 2^32 - 1, the top of the accepted range; the next number up is refused in the
    // table of the other test.
    ASSERT_TRUE(options.seed.has_value());
    EXPECT_EQ(*options.seed, 4294967295u);
    EXPECT_EQ(options.locale, "zh_TW");
    EXPECT_EQ(options.script, "play.run");

    // A fresh object, so that values of the first parse cannot pass for defaults. A seed that was
    // not given is an empty optional, not some number.
    RunnerOptions defaults;
    ASSERT_TRUE(parse({"play.run"}, &defaults, &error));
    EXPECT_FALSE(defaults.seed.has_value());
    EXPECT_TRUE(defaults.writable.empty());
}

TEST(RunnerOptions, RejectsWhatItCannotUse) {
    struct Case {
        std::vector<std::string> words;
        const char* message;
    };
    // Each message is a fragment of the full error text. The last two rows start with the script:
    // an option after it is still read as an option, and a second plain word is an error instead
    // of replacing the first.
    const Case cases[] = {
        {{}, "no script"},
        {{"--seed", "-1", "a.run"}, "bad seed"},
        {{"--seed", "4294967296", "a.run"}, "bad seed"},
        {{"--seed", "7x", "a.run"}, "bad seed"},
        {{"--fast", "1", "a.run"}, "unknown option --fast"},
        {{"a.run", "--writable"}, "needs a value"},
        {{"a.run", "b.run"}, "only one script"},
    };
    for (const Case& c : cases) {
        RunnerOptions options;
        std::string error;
        EXPECT_FALSE(parse(c.words, &options, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
