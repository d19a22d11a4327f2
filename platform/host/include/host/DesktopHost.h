#pragma once

#include <iostream>
#include <string>

#include "host/Host.h"

namespace host {

// The host of the playable desktop build. Notifications, analytics, the banner and share
// requests become one line each on the output (a share answers "onTweeted" at once); web
// links go to the system's opener; the alternate activity plays a simulated video and
// answers through "ZebCallC".
class DesktopHost : public Host {
public:
    // How long a simulated video plays, on the engine's clock.
    static constexpr double VIDEO_SECONDS = 2.0;

    explicit DesktopHost(std::ostream& out = std::cout);
    ~DesktopHost() override;

    bool hasMethod(const std::string& className, const std::string& method,
                   const std::string& signature) const override;
    void perform(const Call& call) override;

    // The program that opens links: a name looked up on PATH or a full path; empty turns
    // link opening off. Defaults to "xdg-open".
    void setLinkOpener(const std::string& program) { _linkOpener = program; }
    const std::string& getLinkOpener() const { return _linkOpener; }

    // Videos started and not yet answered.
    int getVideosPlaying() const { return _videosPlaying; }

private:
    void performActivity(const Call& call);
    void performAlternate(const std::string& command);
    void openUrl(const std::string& url);
    void playVideo(const std::string& command, int answerCode);
    void line(const std::string& text);

    std::ostream& _out;
    std::string _linkOpener = "xdg-open";
    int _videosPlaying = 0;
    unsigned int _videoCounter = 0;
};

}  // namespace host
