/*
 * Checks the net-idle command against a local TLS server that holds back its answer until the test
 * lets it go. A test sends a request, releases the answer or leaves it held, and then runs
 * net-idle, which runs frames until nothing is in flight or its time bound passes. The server's
 * handler and the test share a flag under a mutex, with a condition variable to wake the handler.
 */
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/network/HttpClient.h"
#include "engine/network/Network.h"

#include "Commands.h"
#include "EngineTestFixture.h"
#include "TlsTestServer.h"

using runner::CommandRunner;
using runner::Outcome;

namespace {

// Does nothing on purpose: CommandRunner needs an application to be built, but no test here
// launches it.
class IdleApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// A TLS peer whose "/held" answer waits until the test releases it (or a bound passes).
class NetIdleTest : public EngineTestFixture {
protected:
    // The route is added before the server starts, and the client is given the test's own CA so
    // that it can verify the server's certificate.
    void SetUp() override {
        EngineTestFixture::SetUp();
        _server = std::make_unique<sprigtest::TlsTestServer>(_certificates.serverCertFile(),
                                                             _certificates.serverKeyFile());
        _server->server().Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(_mutex);
            // The predicate makes the order of request and release irrelevant: if _open is already
            // set, the wait ends at once. The 10 second bound keeps a forgotten release from
            // blocking the handler for good.
            _released.wait_for(lock, std::chrono::seconds(10), [this] { return _open; });
            res.set_content("answer", "text/plain");
        });
        _server->start();
        engine::HttpClient::getInstance()->setSSLVerification(_certificates.caFile());
    }

    // Releases first, so a handler still waiting can finish before the server is stopped. The stop
    // has to happen here, because _mutex and _released are destroyed before _server.
    void TearDown() override {
        release();
        _server->stop();
        EngineTestFixture::TearDown();
    }

    // Sets the flag under the handler's mutex, so the wake-up cannot fall between its check and
    // its wait. The gate then stays open for the rest of the test.
    void release() {
        std::lock_guard<std::mutex> lock(_mutex);
        _open = true;
        _released.notify_all();
    }

    void sendHeld() {
        engine::HttpRequest* request = engine::HttpRequest::create();
        request->setUrl(_server->url("/held"));
        request->setResponseCallback([this](engine::HttpClient*, engine::HttpResponse* response) {
            _answers.push_back(response->getResponseDataString());
        });
        engine::HttpClient::getInstance()->send(request);
    }

    // Calls execute on the single command instead of running a script, which gives the test the
    // Outcome with its kind and message. The time is passed as text so that fractions such as
    // "0.2" reach the parser.
    Outcome netIdle(const std::string& seconds) {
        std::vector<runner::Command> commands;
        runner::ScriptError error;
        EXPECT_TRUE(runner::parseScript("net-idle " + seconds, &commands, &error));
        return _runner.execute(commands.at(0));
    }

    sprigtest::TestCertificates _certificates;
    std::unique_ptr<sprigtest::TlsTestServer> _server;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _open = false;
    std::vector<std::string> _answers;
    IdleApp _app;
    CommandRunner _runner{_app};
};

TEST_F(NetIdleTest, RunsFramesUntilTheAnswerHasBeenDelivered) {
    sendHeld();
    // Has to come before netIdle, which keeps this thread busy until it returns.
    release();
    unsigned long long frames = director()->getTotalFrames();
    Outcome outcome = netIdle("10");
    EXPECT_EQ(outcome.kind, Outcome::Kind::NEXT) << outcome.message;
    EXPECT_EQ(_answers, std::vector<std::string>{"answer"});
    EXPECT_EQ(engine::network::inFlightCount(), 0);
    EXPECT_GT(director()->getTotalFrames(), frames);
}

TEST_F(NetIdleTest, GivesUpAtTheRealTimeBound) {
    sendHeld();
    // The bound of 0.2 seconds passes long before the handler's 10, so the request is still held
    // when the command gives up.
    Outcome outcome = netIdle("0.2");
    EXPECT_EQ(outcome.kind, Outcome::Kind::COMMAND_FAILED);
    EXPECT_NE(outcome.message.find("still busy"), std::string::npos) << outcome.message;
    EXPECT_TRUE(_answers.empty());

    // Giving up does not cancel the request: once released, the same one is delivered, and exactly
    // one answer arrives.
    release();
    outcome = netIdle("10");
    EXPECT_EQ(outcome.kind, Outcome::Kind::NEXT) << outcome.message;
    EXPECT_EQ(_answers.size(), 1u);
}

TEST_F(NetIdleTest, ReturnsAtOnceWhenNothingIsInFlight) {
    unsigned long long frames = director()->getTotalFrames();
    EXPECT_EQ(netIdle("10").kind, Outcome::Kind::NEXT);
    // With nothing in flight the command must not run even one frame.
    EXPECT_EQ(director()->getTotalFrames(), frames);
}

}  // namespace
