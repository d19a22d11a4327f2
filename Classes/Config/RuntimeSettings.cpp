#include "Config/RuntimeSettings.h"

#include <algorithm>
#include <cctype>

#include <arpa/inet.h>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include "Config/BuildSettings.h"

namespace RuntimeSettings {

namespace {
struct Addresses {
    std::string content = SPRIG_CONTENT_BASE_URL;
    std::string transfer = SPRIG_TRANSFER_BASE_URL;
};

Addresses& addresses() {
    static Addresses instance;
    return instance;
}

// The host of "scheme://[user@]host[:port][/path]", brackets of an IPv6 literal removed and
// in lower case; empty when there is none.
std::string hostOf(const std::string& url) {
    size_t begin = url.find("://");
    if (begin == std::string::npos)
        return std::string();
    begin += 3;
    size_t end = url.find_first_of("/?#", begin);
    std::string authority = url.substr(begin, end == std::string::npos ? end : end - begin);
    // Whatever stands before the last "@" is a user name, not the host.
    size_t at = authority.rfind('@');
    if (at != std::string::npos)
        authority.erase(0, at + 1);
    std::string host;
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        if (close == std::string::npos)
            return std::string();
        host = authority.substr(1, close - 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

// A file name among the resources, or an absolute path, as the HTTP client needs it.
std::string resolveBundle(const std::string& name) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (files->isAbsolutePath(name))
        return name;
    std::string path = files->fullPathForFilename(name);
    if (!path.empty())
        return path;
    engine::log("RuntimeSettings: no CA bundle \"%s\" among the resources", name.c_str());
    // An empty path would mean the system's trust store: keep one that fails instead.
    return files->getResourceRoot() + name;
}
}  // namespace

const std::string& contentBaseUrl() {
    return addresses().content;
}
void setContentBaseUrl(const std::string& url) {
    addresses().content = url;
}

const std::string& transferBaseUrl() {
    return addresses().transfer;
}
void setTransferBaseUrl(const std::string& url) {
    addresses().transfer = url;
}

void reset() {
    addresses() = Addresses();
}

bool isLoopbackUrl(const std::string& url) {
    const std::string host = hostOf(url);
    if (host == "localhost")
        return true;
    unsigned char address[16];
    if (inet_pton(AF_INET, host.c_str(), address) == 1)
        return address[0] == 127;
    if (inet_pton(AF_INET6, host.c_str(), address) == 1) {
        static const unsigned char LOOPBACK6[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        return std::equal(address, address + 16, LOOPBACK6);
    }
    return false;
}

std::string caBundleFor(const std::string& url) {
    return caBundleFor(url, SPRIG_CA_BUNDLE);
}

std::string caBundleFor(const std::string& url, const std::string& setting) {
    if (isLoopbackUrl(url))
        return resolveBundle(DEVELOPMENT_CA_BUNDLE);
    if (setting.empty() || setting == SYSTEM_CA_BUNDLE)
        return std::string();
    return resolveBundle(setting);
}

}  // namespace RuntimeSettings
