/*
 * Prepares a run from the command line: OptionParser fills a CommonOptions through pointers and
 * callbacks, and StartUp::begin turns that into folders and server addresses set on the engine.
 * Parsing therefore comes before begin. The StartUp object remembers whether the writable folder
 * is a temporary one, and end, which the destructor also calls, removes it; so the object has to
 * live as long as the game uses that folder.
 */
#include "StartUp.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/files/FileUtils.h"
#include "engine/settings/SettingsStore.h"

#include "Config/RuntimeSettings.h"

namespace startup {

namespace {

bool isOptionName(const std::string& word) {
    return word.size() >= 2 && word.compare(0, 2, "--") == 0;
}

bool isDirectory(const std::string& path) {
    // With an error code passed in, is_directory does not throw; a path that cannot be examined
    // counts as no directory.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// The executable's folder, ending with "/"; the current folder when the system cannot say.
std::string executableFolder() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !self.has_parent_path())
        return "./";
    return self.parent_path().string() + "/";
}

std::string temporaryBase() {
    const char* base = std::getenv("TMPDIR");
    return base && base[0] ? base : "/tmp";
}

}  // namespace

OptionParser::OptionParser(CommonOptions* common) {
    // The readers keep the addresses of these fields, so `common` has to live until parsing is
    // done. A flag that is not given leaves its field as it was.
    addOption("--writable", &common->writable);
    addOption("--resources", &common->resources);
    addOption("--content-url", &common->contentUrl);
    addOption("--transfer-url", &common->transferUrl);
}

void OptionParser::addOption(const std::string& name, std::string* target) {
    addOption(name, [target](const std::string& value, std::string*) {
        *target = value;
        return true;
    });
}

void OptionParser::addOption(const std::string& name, Reader read) {
    _options.emplace_back(name, std::move(read));
}

void OptionParser::setWordReader(Reader read) {
    _words = std::move(read);
}

// The first entry of a name wins, and the constructor adds the common flags first, so a later
// option of the same name is not reached.
const OptionParser::Reader* OptionParser::find(const std::string& name) const {
    for (const auto& [optionName, read] : _options) {
        if (optionName == name)
            return &read;
    }
    return nullptr;
}

bool OptionParser::parse(int argc, char** argv, std::string* error) const {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!isOptionName(arg) && _words) {
            if (!_words(arg, error))
                return false;
            continue;
        }
        const Reader* read = find(arg);
        if (!read) {
            *error = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= argc) {
            *error = "option " + arg + " needs a value";
            return false;
        }
        // The next argument is the value whatever it looks like, and the increment keeps the loop
        // from reading it again as an option. Values read before a failure stay set.
        if (!(*read)(argv[++i], error))
            return false;
    }
    return true;
}

std::string userDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative value is passed over, since the folder would then depend on where the program was
    // started.
    if (dataHome && dataHome[0] == '/')
        return std::string(dataHome) + "/sprigloam/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/share/sprigloam/";
    return "/tmp/sprigloam/";
}

std::vector<std::string> defaultResourceFolders() {
    std::vector<std::string> folders;
#ifdef SPRIG_DEFAULT_RESOURCES_DIR
    folders.push_back(SPRIG_DEFAULT_RESOURCES_DIR);
#endif
    // A build that has been moved keeps its resources beside the executable.
    const std::string beside = executableFolder();
    for (const char* relative : {"Resources", "../Resources", "../../Resources"})
        folders.push_back(beside + relative);
    return folders;
}

StartUp::~StartUp() {
    end();
}

bool StartUp::begin(const CommonOptions& options, WritableDefault writableDefault,
                    std::string* error) {
    // Beginning again first drops what the earlier run made, so its temporary folder is not left
    // behind.
    end();
    // Resources come first: when they are missing, no writable folder has been made yet.
    if (!findResources(options, error) || !makeWritableFolder(options, writableDefault, error)) {
        _resources.clear();
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(_writable);
    // Read back, so that the getters give the path in the form the engine uses.
    _writable = files->getWritablePath();
    // The store may have opened in the folder the engine had before.
    engine::SettingsStore::getInstance()->reopen();
    files->setResourceRoot(_resources);
    _resources = files->getResourceRoot();
    if (!options.contentUrl.empty())
        RuntimeSettings::setContentBaseUrl(options.contentUrl);
    if (!options.transferUrl.empty())
        RuntimeSettings::setTransferBaseUrl(options.transferUrl);
    return true;
}

void StartUp::end() {
    if (_temporary) {
        // Nobody asked to keep this device: leave nothing behind.
        engine::SettingsStore::getInstance()->close();
        engine::FileUtils::getInstance()->removeDirectory(_writable);
    }
    _writable.clear();
    _resources.clear();
    // With the flag cleared, a second end(), such as the destructor's after an explicit call,
    // removes nothing.
    _temporary = false;
}

bool StartUp::findResources(const CommonOptions& options, std::string* error) {
    // A folder given by hand is the only one tried: a mistyped path fails and does not fall back
    // to the defaults.
    if (!options.resources.empty()) {
        if (!isDirectory(options.resources)) {
            *error = "the resources folder \"" + options.resources + "\" does not exist";
            return false;
        }
        _resources = options.resources;
        return true;
    }
    const std::vector<std::string> folders = defaultResourceFolders();
    for (const std::string& folder : folders) {
        if (isDirectory(folder)) {
            _resources = folder;
            return true;
        }
    }
    *error = "cannot find the resources (looked in";
    for (const std::string& folder : folders)
        *error += " \"" + folder + "\"";
    *error += "); give --resources DIR";
    return false;
}

bool StartUp::makeWritableFolder(const CommonOptions& options, WritableDefault writableDefault,
                                 std::string* error) {
    if (options.writable.empty() && writableDefault == WritableDefault::FRESH_TEMPORARY) {
        std::string pattern = temporaryBase() + "/sprigloam-run-XXXXXX";
        // mkdtemp makes the folder and writes its name over the six X characters in place, so
        // `pattern` then holds the real path.
        if (!mkdtemp(pattern.data())) {
            *error = "cannot create a temporary writable folder in \"" + temporaryBase() +
                     "\": " + std::strerror(errno);
            return false;
        }
        _writable = pattern;
        _temporary = true;
        return true;
    }
    // _temporary stays false on this way through, so end() keeps the folder and what is in it.
    _writable = options.writable.empty() ? userDataFolder() : options.writable;
    if (!engine::FileUtils::getInstance()->createDirectory(_writable)) {
        *error = "cannot create the writable folder \"" + _writable + "\"";
        _writable.clear();
        return false;
    }
    return true;
}

}  // namespace startup
