#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// What every front end does before the game runs: read the flags they all take, find the
// resources, make the device's writable folder and point the engine and the servers there.
namespace startup {

// The flags every front end takes; an empty one keeps the default.
struct CommonOptions {
    std::string writable;   // the device's folder
    std::string resources;  // the game's resources
    std::string contentUrl;
    std::string transferUrl;
};

// Reads "--name VALUE" options and plain words. The common flags are known from the start;
// a front end adds its own.
class OptionParser {
public:
    // Takes one value (or word); false with *error set when it cannot be used.
    using Reader = std::function<bool(const std::string& value, std::string* error)>;

    explicit OptionParser(CommonOptions* common);

    void addOption(const std::string& name, std::string* target);
    void addOption(const std::string& name, Reader read);
    // For the words that do not start with "--"; without one, such a word is unknown.
    void setWordReader(Reader read);

    // False with a message on an unknown option, a missing value, or what a reader refused.
    bool parse(int argc, char** argv, std::string* error) const;

private:
    const Reader* find(const std::string& name) const;

    std::vector<std::pair<std::string, Reader>> _options;
    Reader _words;
};

// Where the device lives when --writable is not given.
enum class WritableDefault {
    USER_DATA,        // $XDG_DATA_HOME/sprigloam/, ~/.local/share/sprigloam/ or /tmp/sprigloam/
    FRESH_TEMPORARY,  // a new folder under $TMPDIR (or /tmp), removed when the StartUp ends
};

// $XDG_DATA_HOME/sprigloam/, else ~/.local/share/sprigloam/, else /tmp/sprigloam/.
std::string userDataFolder();

// The folders tried for the resources when --resources is not given, in order: the build's
// assembled resources, then Resources, ../Resources and ../../Resources beside the executable.
std::vector<std::string> defaultResourceFolders();

// One run's folders and servers, set on the engine: the writable folder (made when missing) on
// FileUtils with the settings store reopened there, the resource root, and the server
// addresses that were given.
class StartUp {
public:
    StartUp() = default;
    ~StartUp();
    StartUp(const StartUp&) = delete;
    StartUp& operator=(const StartUp&) = delete;

    // False with a message when the resources are not there or the writable folder cannot be
    // made; nothing is changed on the engine then.
    bool begin(const CommonOptions& options, WritableDefault writableDefault, std::string* error);
    // Removes the writable folder when it was made for this run (closing the settings store
    // first); a kept folder stays as it is. The destructor does it too.
    void end();

    // Both end with "/"; empty before begin() succeeded.
    const std::string& writableFolder() const { return _writable; }
    const std::string& resourceFolder() const { return _resources; }
    bool writableFolderIsTemporary() const { return _temporary; }

private:
    bool findResources(const CommonOptions& options, std::string* error);
    bool makeWritableFolder(const CommonOptions& options, WritableDefault writableDefault,
                            std::string* error);

    std::string _writable;
    std::string _resources;
    bool _temporary = false;
};

}  // namespace startup
