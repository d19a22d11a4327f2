#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "engine/network/Downloader.h"
#include "engine/network/HttpClient.h"
#include "engine/network/Network.h"

#include "TempFolder.h"

namespace {

// A loopback port whose connections the kernel completes but nobody ever serves.
int silentPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 16);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);  // kept open until the process ends
}

// The process ends while a request and a download are still waiting for their peer: the
// worker must stop and clean up without touching what exit has already destroyed.
void exitWithTransfersInFlight() {
    std::string address = "https://127.0.0.1:" + std::to_string(silentPort()) + "/x";
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(address);
    request->setResponseCallback([](engine::HttpClient*, engine::HttpResponse*) {});
    engine::HttpClient::getInstance()->send(request);

    static TempFolder folder;
    // Never destroyed, as a screen's may not be when the process ends.
    static auto* downloader = new engine::Downloader();
    downloader->createDownloadFileTask(address, folder / "restore.zip");
    if (engine::network::inFlightCount() != 2)
        std::exit(3);
    std::exit(0);
}

TEST(NetworkShutdownTest, ExitWithTransfersInFlightIsClean) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitWithTransfersInFlight(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
