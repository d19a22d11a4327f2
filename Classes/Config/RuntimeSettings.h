#pragma once

#include <string>

// The two server base addresses, which the front ends may point at local servers at run
// time; each defaults to the build setting. And the authority file that verifies a server.
namespace RuntimeSettings {

const std::string& contentBaseUrl();
void setContentBaseUrl(const std::string& url);

const std::string& transferBaseUrl();
void setTransferBaseUrl(const std::string& url);

// Back to the build settings.
void reset();

// The development authority's certificate, which the build writes among the resources; it
// verifies the development servers on this machine.
constexpr const char* DEVELOPMENT_CA_BUNDLE = "cacert.pem";
// The value of the CA bundle setting that means the system's trust store.
constexpr const char* SYSTEM_CA_BUNDLE = "system";

// Whether the address names this machine: 127.0.0.0/8, ::1 or localhost.
bool isLoopbackUrl(const std::string& url);

// The CA file to give the HTTP client for a request to `url`: the development authority for
// a loopback address; for any other, the build's CA bundle setting. Empty means the system's
// trust store. A named file that cannot be found stays a path that does not exist, so the
// handshake fails rather than trusting something else. Verification itself is never off.
std::string caBundleFor(const std::string& url);
// The same with the setting given: "system" (or empty), a file name among the resources, or
// an absolute path.
std::string caBundleFor(const std::string& url, const std::string& setting);

}  // namespace RuntimeSettings
