#pragma once

#include <string>

// The two server base addresses, which the front ends may point at local servers at run
// time; each defaults to the build setting.
namespace RuntimeSettings {

const std::string& contentBaseUrl();
void setContentBaseUrl(const std::string& url);

const std::string& transferBaseUrl();
void setTransferBaseUrl(const std::string& url);

// Back to the build settings.
void reset();

}  // namespace RuntimeSettings
