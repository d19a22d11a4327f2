// Which authorities verify a server: the development authority on this machine, the build's
// bundle (the system's trust store unless it names a file) anywhere else.
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/files/FileUtils.h"

#include "Config/RuntimeSettings.h"
#include "GameTestFixture.h"
#include "TempFolder.h"

namespace {

using RuntimeSettings::caBundleFor;
using RuntimeSettings::isLoopbackUrl;

TEST(LoopbackUrlTest, OnlyAddressesOfThisMachineAreLoopback) {
    struct Case {
        const char* url;
        bool loopback;
    };
    const Case cases[] = {
        {"https://127.0.0.1:8443", true},
        {"https://127.0.0.1", true},
        {"https://127.9.8.7/api/x", true},
        {"https://[::1]:8443/app-dm", true},
        {"https://localhost:8443", true},
        {"https://LocalHost", true},
        {"https://user@127.0.0.1:8443/", true},
        {"https://content.example.com", false},
        {"https://content.example.com:8443/api?h=127.0.0.1", false},
        {"https://127.0.0.1.example.com/", false},
        {"https://127.0.0.1@content.example.com/", false},
        {"https://localhost.example.com", false},
        {"https://128.0.0.1", false},
        {"https://10.0.0.1:8443", false},
        {"https://[::2]:8443", false},
        {"https://[::1", false},
        {"127.0.0.1:8443", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isLoopbackUrl(c.url), c.loopback) << c.url;
    }
}

class CaBundleTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        std::ofstream(_resources / "cacert.pem") << "development authority\n";
        std::ofstream(_resources / "release-ca.pem") << "release authorities\n";
        engine::FileUtils::getInstance()->setResourceRoot(_resources.path());
    }

    TempFolder _resources;
};

TEST_F(CaBundleTest, TheDevelopmentServersAreVerifiedWithTheDevelopmentAuthority) {
    // Whatever the build names for other servers.
    for (const char* setting : {"system", "", "release-ca.pem", "/etc/ssl/certs/x.pem"}) {
        EXPECT_EQ(caBundleFor("https://127.0.0.1:8443", setting), _resources / "cacert.pem")
            << setting;
        EXPECT_EQ(caBundleFor("https://[::1]:8444/app-dm", setting), _resources / "cacert.pem")
            << setting;
    }
}

TEST_F(CaBundleTest, OtherServersAreVerifiedWithTheBundleTheBuildNames) {
    const std::string real = "https://content.example.com";
    // Empty: the HTTP client verifies with the system's trust store.
    EXPECT_EQ(caBundleFor(real, "system"), "");
    EXPECT_EQ(caBundleFor(real, ""), "");
    EXPECT_EQ(caBundleFor(real, "release-ca.pem"), _resources / "release-ca.pem");
    EXPECT_EQ(caBundleFor(real, "/etc/ssl/certs/release.pem"), "/etc/ssl/certs/release.pem");
    // The development authority is not trusted for a server elsewhere.
    EXPECT_EQ(caBundleFor("https://127.0.0.1@content.example.com", "system"), "");
}

TEST_F(CaBundleTest, AMissingBundleFailsTheHandshakeRatherThanTrustingAnother) {
    // Neither empty (the system's trust store) nor a file that exists.
    std::remove((_resources / "cacert.pem").c_str());
    for (const std::string& bundle :
         {caBundleFor("https://127.0.0.1:8443", "system"),
          caBundleFor("https://content.example.com", "missing-ca.pem")}) {
        EXPECT_FALSE(bundle.empty());
        EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(bundle)) << bundle;
    }
}

}  // namespace
