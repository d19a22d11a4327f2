/*
 * Carries out host calls on a desktop by printing a line for the ones it acts on, and opens web
 * links for real. Calls for the alternate activity start pretend videos; the others go through a
 * chain of method names. Shares and finished videos answer through invokeNativeCallback, so the
 * library hears back by the same queue as from any host. Arguments are indexed without a further
 * check of their kinds, which relies on callStaticVoidMethod having matched them to the signature
 * first.
 */
#include "host/DesktopHost.h"

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"

#include "host/HostTable.h"
#include "host/LinkOpener.h"

namespace host {

namespace {

// Video commands of the alternate activity and the answer code each finished video gives.
struct VideoOffer {
    const char* command;
    // Becomes the one int argument of the ZebCallC callback, whose signature is (I)V.
    int answerCode;
};

const VideoOffer VIDEO_OFFERS[] = {{"ADMove01", 1}, {"ADMove02", 2}, {"ADMove03", 3}};

}  // namespace

DesktopHost::DesktopHost(std::ostream& out) : _out(out) {}

DesktopHost::~DesktopHost() {
    // The video timers capture this, so one left scheduled would run on a destroyed host.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

bool DesktopHost::hasMethod(const std::string& className, const std::string& method,
                            const std::string& signature) const {
    // A method in the table counts as offered even when perform has no branch for it; the call
    // then succeeds and prints nothing.
    return isHostMethod(className, method, signature);
}

void DesktopHost::perform(const Call& call) {
    if (call.className == ALT_ACTIVITY_CLASS) {
        performAlternate(call.args.at(0).text());
    } else {
        performActivity(call);
    }
}

void DesktopHost::performActivity(const Call& call) {
    const Args& a = call.args;
    const std::string& m = call.method;
    if (m == "showAd") {
        line("banner ad shown");
    } else if (m == "sendScreen") {
        line("analytics screen: " + a[0].text());
    } else if (m == "sendEvent") {
        line("analytics event: " + a[0].text() + " / " + a[1].text() + " / " + a[2].text());
    } else if (m == "showLocalNotification") {
        // The arguments come as text, seconds, number: ("Hi", 60, 7) prints "notification #7 in 60
        // s: Hi".
        line("notification #" + std::to_string(a[2].number()) + " in " +
             std::to_string(a[1].number()) + " s: " + a[0].text());
    } else if (m == "cancelLocalNotification") {
        line("notification #" + std::to_string(a[0].number()) + " cancelled");
    } else if (m == "openUrl") {
        openUrl(a[0].text());
    } else if (m == "share") {
        line("share: " + a[0].text() + (a[1].text().empty() ? "" : " [image " + a[1].text() + "]"));
        // There is no share sheet to wait for: the share is done once it is printed.
        invokeNativeCallback(HOST_ACTIVITY_CLASS, CALLBACK_ON_TWEETED, {});
    } else if (m == "addImageToGallery") {
        line("saved to gallery: " + a[0].text());
    }
}

void DesktopHost::performAlternate(const std::string& command) {
    for (const VideoOffer& offer : VIDEO_OFFERS) {
        if (command == offer.command) {
            playVideo(command, offer.answerCode);
            return;
        }
    }
    // "Start" and the other commands need nothing from a desktop.
}

void DesktopHost::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        line("open url refused (not a web address): " + url);
        return;
    }
    std::string opener = findOnPath(_linkOpener);
    // No opener on PATH and a failed start print the same line, so the address is still visible to
    // the user.
    if (opener.empty() || !spawnWithArgument(opener, url)) {
        line("open url (no opener): " + url);
        return;
    }
    line("open url: " + url);
}

void DesktopHost::playVideo(const std::string& command, int answerCode) {
    line("video " + command + " playing");
    ++_videosPlaying;
    // Measured on the engine's clock and polled by a frame timer, so that a stopped loop
    // (the background) or the runner's virtual clock governs it like every other timer.
    double endsAt = engine::Clock::getInstance().monotonicSeconds() + VIDEO_SECONDS;
    // The counter gives each video its own key, so two runs of the same command end separately.
    std::string key = "DesktopHost.video." + std::to_string(++_videoCounter);
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->schedule(
        [this, scheduler, key, command, answerCode, endsAt](float) {
            if (engine::Clock::getInstance().monotonicSeconds() < endsAt)
                return;
            // The timer repeats forever, so it is removed before answering; otherwise the next
            // frame would answer again.
            scheduler->unschedule(key, this);
            --_videosPlaying;
            line("video " + command + " finished, answering " + std::to_string(answerCode));
            invokeNativeCallback(ALT_ACTIVITY_CLASS, CALLBACK_ZEB_CALL_C, {answerCode});
        },
        this, 0.0f, engine::REPEAT_FOREVER, 0.0f, false, key);
}

void DesktopHost::line(const std::string& text) {
    _out << "[host] " << text << std::endl;
}

}  // namespace host
