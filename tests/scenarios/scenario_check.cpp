// Runs one runner script in a fresh folder and checks what it left behind.
//
// Header lines of the script (comments) say what to expect:
//   # expect-exit: N                  the runner's exit code (default 0)
//   # expect-stderr: TEXT             the runner's error output contains TEXT
//   # expect-json: FILE JSON          FILE (relative to the run's folder) matches JSON
//   # expect-png: FILE W H            FILE is a W x H picture of more than one colour
//   # runner-args: ARG ...            more options for the runner (--seed 7, --locale zh_CN)
// and SCRIPT.expect.json (or NAME.expect.json beside NAME.run) maps files to JSON to match.
//
// JSON matching is by subset: objects need the expected members (others may be there); arrays
// of objects or arrays the expected elements in order (others may come between), arrays of
// plain values exactly those values; numbers agree to 0.01.
// {"$find": X} matches a value when X matches it or anything inside it; a member (or a whole
// file) whose expected value is {"$absent": true} must not be there, {"$absent": false} must.
#include <cairo.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/wait.h>

namespace fs = std::filesystem;
using rapidjson::Value;

namespace {

// The program gathers expectations from the script's comments and from optional JSON files, runs
// the runner as a child process in a temporary folder, and then compares exit code, error output,
// JSON files and pictures with them. Each check returns false with a reason, and main collects the
// reasons so that one run reports every failure. JSON is compared by a set of functions that call
// each other recursively and pass along the path reached so far for the message. The process exits
// with 0 when all agrees, 1 when a check fails and 2 when the run could not be set up.
constexpr double NUMBER_TOLERANCE = 0.01;

// The expected JSON stays text until checkJson parses it, so a mistake in a header line is
// reported as a failed check after the run, not before it.
struct JsonExpectation {
    std::string file;
    std::string json;
};

struct PngExpectation {
    std::string file;
    int width = 0;
    int height = 0;
};

// Lists grow with each header line and each expectation file, while a repeated expect-exit
// replaces the earlier value.
struct Expectations {
    int exitCode = 0;
    std::vector<std::string> stderrTexts;
    std::vector<JsonExpectation> json;
    std::vector<PngExpectation> pngs;
    std::vector<std::string> runnerArgs;
};

// False means only that the file could not be opened. Callers read that differently: no
// expectations in readExpectFile, and a file not written in checkJson.
bool readFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    // An empty file sets the fail bit on content because nothing was inserted, but str() still
    // gives the empty text.
    content << in.rdbuf();
    *text = content.str();
    return true;
}

// The carriage return is in the set so that scripts with Windows line ends give the same values.
// Text of nothing but blanks becomes empty, which also ensures that the second search finds
// something.
std::string trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return "";
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

// Every line of the script that starts with # is looked at, not just those at the top, and unknown
// keys are skipped so that ordinary comments may contain a colon.
bool readHeader(const std::string& script, Expectations* expect, std::string* error) {
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        std::string text = trim(line);
        if (text.empty() || text[0] != '#')
            continue;
        text = trim(text.substr(1));
        size_t colon = text.find(':');
        if (colon == std::string::npos)
            continue;
        // The first colon ends the key, so later ones belong to the value. From expect-json:
        // out.json {"a": 1} come the key expect-json, the file out.json and the JSON {"a": 1}.
        std::string key = text.substr(0, colon);
        std::string value = trim(text.substr(colon + 1));
        if (key == "expect-exit") {
            // Text that is no number counts as 0, the same as the default.
            expect->exitCode = std::atoi(value.c_str());
        } else if (key == "expect-stderr") {
            expect->stderrTexts.push_back(value);
        } else if (key == "expect-json") {
            // The file name ends at the first blank, so it cannot contain one; the JSON after it
            // may.
            size_t space = value.find_first_of(" \t");
            if (space == std::string::npos) {
                *error = "expect-json needs FILE JSON: " + line;
                return false;
            }
            expect->json.push_back({value.substr(0, space), trim(value.substr(space))});
        } else if (key == "expect-png") {
            std::vector<std::string> parts = words(value);
            if (parts.size() != 3) {
                *error = "expect-png needs FILE W H: " + line;
                return false;
            }
            expect->pngs.push_back(
                {parts[0], std::atoi(parts[1].c_str()), std::atoi(parts[2].c_str())});
        } else if (key == "runner-args") {
            // Arguments are split at blanks with no quoting, so a single argument cannot contain a
            // space.
            for (const std::string& word : words(value))
                expect->runnerArgs.push_back(word);
        }
    }
    return true;
}

bool readExpectFile(const std::string& path, Expectations* expect, std::string* error) {
    std::string text;
    // Having no such file is normal, so it counts as success and adds nothing.
    if (!readFile(path, &text))
        return true;
    rapidjson::Document document;
    document.Parse(text.c_str());
    if (document.HasParseError() || !document.IsObject()) {
        *error = path + ": not a JSON object";
        return false;
    }
    // Each member is written back to text, so these expectations take the same way through
    // checkJson as those from the header.
    for (auto& member : document.GetObject()) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        member.value.Accept(writer);
        expect->json.push_back({member.name.GetString(), buffer.GetString()});
    }
    return true;
}

std::string describe(const Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    std::string text = buffer.GetString();
    // Long values are cut to 157 characters plus three dots, 160 in all, to keep messages
    // readable.
    return text.size() > 160 ? text.substr(0, 157) + "..." : text;
}

// Declared ahead because matches and the object, array and search functions call one another.
bool matches(const Value& expected, const Value& actual, const std::string& where,
             std::string* why);

// An operator must be the only member; an object with $find and a second member is compared as a
// plain object.
bool isOperator(const Value& value, const char* name) {
    return value.IsObject() && value.MemberCount() == 1 && value.HasMember(name);
}

// Tries the value itself first and then everything below it, depth first. The reasons for the many
// mismatches on the way are dropped, and matches reports a single one for the whole search.
bool findAnywhere(const Value& expected, const Value& actual, const std::string& where) {
    std::string ignored;
    if (matches(expected, actual, where, &ignored))
        return true;
    if (actual.IsObject()) {
        for (auto& member : actual.GetObject()) {
            if (findAnywhere(expected, member.value, where))
                return true;
        }
    } else if (actual.IsArray()) {
        for (auto& element : actual.GetArray()) {
            if (findAnywhere(expected, element, where))
                return true;
        }
    }
    return false;
}

bool matchObject(const Value& expected, const Value& actual, const std::string& where,
                 std::string* why) {
    if (!actual.IsObject()) {
        *why = where + ": expected an object, found " + describe(actual);
        return false;
    }
    for (auto& member : expected.GetObject()) {
        std::string key = member.name.GetString();
        auto found = actual.FindMember(member.name);
        // This has to come before the test for a missing member, because here missing may be the
        // right answer.
        if (isOperator(member.value, "$absent")) {
            bool wantAbsent = member.value["$absent"].IsTrue();
            // The two flags must agree: wanted absent and not found passes, as does wanted present
            // and found. Any operand other than true counts as wanted present.
            if (wantAbsent != (found == actual.MemberEnd())) {
                *why = where + "/" + key + (wantAbsent ? ": expected no such member" : ": missing");
                return false;
            }
            continue;
        }
        if (found == actual.MemberEnd()) {
            *why = where + "/" + key + ": missing";
            return false;
        }
        if (!matches(member.value, found->value, where + "/" + key, why))
            return false;
    }
    return true;
}

bool matchArray(const Value& expected, const Value& actual, const std::string& where,
                std::string* why) {
    if (!actual.IsArray()) {
        *why = where + ": expected an array, found " + describe(actual);
        return false;
    }
    // Only the expected array decides the mode. An empty one counts as plain values and so matches
    // nothing but an empty array, and a single object or array in it switches the whole comparison
    // to the ordered search.
    bool allScalars = true;
    for (auto& element : expected.GetArray())
        allScalars &= !element.IsObject() && !element.IsArray();
    if (allScalars) {
        // Coordinates and name lists: every element, in place.
        if (expected.Size() != actual.Size()) {
            *why = where + ": expected " + describe(expected) + ", found " + describe(actual);
            return false;
        }
        for (rapidjson::SizeType e = 0; e < expected.Size(); ++e) {
            if (!matches(expected[e], actual[e], where + "/" + std::to_string(e), why)) {
                return false;
            }
        }
        return true;
    }
    // The position only moves forward, so one actual element cannot serve two expected ones.
    // Expecting [{"a":1},{"b":2}], the array [{"a":1,"b":2}] fails, but it passes with another
    // {"b":2} behind it. Taking the earliest match leaves the most elements for the rest.
    rapidjson::SizeType next = 0;
    for (rapidjson::SizeType e = 0; e < expected.Size(); ++e) {
        std::string lastWhy;
        bool found = false;
        while (next < actual.Size() && !found) {
            found =
                matches(expected[e], actual[next], where + "/" + std::to_string(next), &lastWhy);
            ++next;
        }
        // lastWhy stays empty when the earlier expectations had already used up the array, and
        // then no last mismatch is quoted.
        if (!found) {
            *why = where + ": no element (in order) matches " + describe(expected[e]) +
                   (lastWhy.empty() ? "" : " (last mismatch: " + lastWhy + ")");
            return false;
        }
    }
    return true;
}

bool matches(const Value& expected, const Value& actual, const std::string& where,
             std::string* why) {
    // The operator is itself an object, so it must be recognised before the general object
    // comparison.
    if (isOperator(expected, "$find")) {
        if (findAnywhere(expected["$find"], actual, where))
            return true;
        *why = where + ": nothing inside matches " + describe(expected["$find"]);
        return false;
    }
    if (expected.IsObject())
        return matchObject(expected, actual, where, why);
    if (expected.IsArray())
        return matchArray(expected, actual, where, why);
    bool same = false;
    // Integers and decimals compare by value, so 1 matches 1.0, and 3.005 matches 3.01. Any other
    // pair must be equal in type and content; a number never matches its text form.
    if (expected.IsNumber() && actual.IsNumber()) {
        same = std::fabs(expected.GetDouble() - actual.GetDouble()) <= NUMBER_TOLERANCE;
    } else {
        same = expected == actual;
    }
    if (!same)
        *why = where + ": expected " + describe(expected) + ", found " + describe(actual);
    return same;
}

bool checkJson(const fs::path& folder, const JsonExpectation& expectation, std::string* why) {
    rapidjson::Document actual, expected;
    expected.Parse(expectation.json.c_str());
    if (expected.HasParseError()) {
        *why = "the expectation for " + expectation.file + " is not JSON: " + expectation.json;
        return false;
    }
    std::string text;
    fs::path file = folder / expectation.file;
    bool written = readFile(file.string(), &text);
    // Handled before the file is required and before it is parsed, so {"$absent": false} asks only
    // that the file exists and also works for files that are not JSON.
    if (isOperator(expected, "$absent")) {
        bool wantAbsent = expected["$absent"].IsTrue();
        // Equal flags are the failure here: wanted absent but written, or wanted present but not
        // written.
        if (wantAbsent == written) {
            *why = expectation.file + (wantAbsent ? ": written, expected not" : ": not written");
            return false;
        }
        return true;
    }
    if (!written) {
        *why = expectation.file + ": not written";
        return false;
    }
    actual.Parse(text.c_str());
    if (actual.HasParseError()) {
        *why = expectation.file + ": not JSON (" +
               rapidjson::GetParseError_En(actual.GetParseError()) + ")";
        return false;
    }
    // The file name starts the path, so a message reads like out.json/items/0: expected 1, found
    // 2.
    return matches(expected, actual, expectation.file, why);
}

bool checkPng(const fs::path& folder, const PngExpectation& expectation, std::string* why) {
    std::string path = (folder / expectation.file).string();
    // Cairo returns a surface object even when loading fails and keeps the error in its status, so
    // it is never null and has to be destroyed on every path.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (!ok) {
        *why = expectation.file + ": not a readable PNG";
    } else {
        int width = cairo_image_surface_get_width(surface);
        int height = cairo_image_surface_get_height(surface);
        if (width != expectation.width || height != expectation.height) {
            *why = expectation.file + ": " + std::to_string(width) + "x" + std::to_string(height) +
                   " instead of " + std::to_string(expectation.width) + "x" +
                   std::to_string(expectation.height);
            ok = false;
        } else {
            const unsigned char* data = cairo_image_surface_get_data(surface);
            int stride = cairo_image_surface_get_stride(surface);
            uint32_t first = 0;
            // The pixels are read only once the size has matched. A picture of one pixel has
            // nothing to differ from, so it always counts as a single colour.
            std::memcpy(&first, data, sizeof(first));
            bool varied = false;
            for (int y = 0; y < height && !varied; ++y) {
                for (int x = 0; x < width && !varied; ++x) {
                    uint32_t pixel = 0;
                    // Rows are found by the stride, since cairo may pad them beyond four bytes a
                    // pixel. memcpy reads the pixel without assuming anything about the type or
                    // alignment of the buffer.
                    std::memcpy(&pixel, data + y * stride + x * 4, sizeof(pixel));
                    varied = pixel != first;
                }
            }
            if (!varied) {
                *why = expectation.file + ": a single colour";
                ok = false;
            }
        }
    }
    cairo_surface_destroy(surface);
    return ok;
}

// Runs the runner in the folder with its error output into a file; the exit code, or -1.
int runRunner(const std::string& runner, const std::vector<std::string>& args,
              const fs::path& folder, const fs::path& errorFile) {
    // The pointers borrow the strings of runner and args, which live until the call ends. execv
    // wants non-const pointers but does not change the text, and it needs the null pointer at the
    // end.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(runner.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        int fd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The child leaves with _exit so that it does not flush output buffers copied from the
        // parent or run its exit handlers. A failed setup or execv shows up as exit code 127.
        if (fd < 0 || dup2(fd, STDERR_FILENO) < 0 || chdir(folder.c_str()) != 0)
            _exit(127);
        execv(runner.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    // A signal may interrupt the wait while the child is still running, so only other errors give
    // up.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    std::cerr << "the runner was killed by signal " << WTERMSIG(status) << "\n";
    return -1;
}

int usage() {
    std::cerr << "usage: scenario_check --runner PATH --script FILE.run [--keep]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string runner, scriptPath;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option at the very end without its value fails this test and falls through to the
        // usage message.
        if (arg == "--runner" && i + 1 < argc) {
            runner = argv[++i];
        } else if (arg == "--script" && i + 1 < argc) {
            // Made absolute because the child changes to another folder before the runner opens
            // the script.
            scriptPath = fs::absolute(argv[++i]).string();
        } else if (arg == "--keep") {
            keep = true;
        } else {
            return usage();
        }
    }
    if (runner.empty() || scriptPath.empty())
        return usage();

    std::string script, error;
    Expectations expect;
    if (!readFile(scriptPath, &script)) {
        std::cerr << "cannot read " << scriptPath << "\n";
        return 2;
    }
    // For /s/jump.run the stem is /s/jump, so /s/jump.run.expect.json and /s/jump.expect.json are
    // both looked for, and if both exist their expectations add up.
    std::string stem =
        scriptPath.substr(0, scriptPath.size() - fs::path(scriptPath).extension().string().size());
    if (!readHeader(script, &expect, &error) ||
        !readExpectFile(scriptPath + ".expect.json", &expect, &error) ||
        !readExpectFile(stem + ".expect.json", &expect, &error)) {
        std::cerr << error << "\n";
        return 2;
    }

    // mkdtemp replaces the six X characters in place with a unique name, so the string must be
    // writable and becomes the folder's path only after the call.
    std::string pattern = (fs::temp_directory_path() / "sprigloam-scenario-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::cerr << "cannot make a folder for the run\n";
        return 2;
    }
    fs::path folder = pattern;
    std::vector<std::string> args = expect.runnerArgs;
    // The writable folder goes in front and the script at the end, with the script's own options
    // between them. The folder is only named here, not created.
    args.insert(args.begin(), {"--writable", (folder / "writable").string()});
    args.push_back(scriptPath);
    int code = runRunner(runner, args, folder, folder / "stderr.txt");

    std::string errors;
    // The result is not needed: if the file cannot be read, errors stays empty and any expected
    // text is reported as not found.
    readFile((folder / "stderr.txt").string(), &errors);
    std::vector<std::string> failures;
    if (code != expect.exitCode) {
        failures.push_back("exit code " + std::to_string(code) + ", expected " +
                           std::to_string(expect.exitCode));
    }
    for (const std::string& text : expect.stderrTexts) {
        if (errors.find(text) == std::string::npos) {
            failures.push_back("the error output does not contain \"" + text + "\"");
        }
    }
    for (const JsonExpectation& expectation : expect.json) {
        std::string why;
        if (!checkJson(folder, expectation, &why))
            failures.push_back(why);
    }
    for (const PngExpectation& expectation : expect.pngs) {
        std::string why;
        if (!checkPng(folder, expectation, &why))
            failures.push_back(why);
    }

    // Shown for passing runs as well, so that warnings from the runner are not lost.
    if (!errors.empty())
        std::cerr << "--- runner error output\n" << errors;
    if (failures.empty()) {
        // The folder is removed only after a pass without --keep; after a failure it stays in any
        // case, for a look at what the runner wrote.
        if (!keep)
            fs::remove_all(folder);
        std::cout << "ok: " << fs::path(scriptPath).filename().string() << "\n";
        return 0;
    }
    for (const std::string& failure : failures)
        std::cerr << "FAILED: " << failure << "\n";
    std::cerr << "the run's files are kept in " << folder.string() << "\n";
    return 1;
}
