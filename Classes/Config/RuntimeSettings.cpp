#include "Config/RuntimeSettings.h"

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

}  // namespace RuntimeSettings
