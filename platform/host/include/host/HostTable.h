#pragma once

#include <string>
#include <vector>

#include "host/Host.h"

namespace host {

// The host application's two classes: the main activity and the alternate distribution's
// activity that plays its rewarded videos.
constexpr const char* HOST_ACTIVITY_CLASS = "org/sprigloam/app/AppActivity";
constexpr const char* ALT_ACTIVITY_CLASS = "org/sprigloam/app/ZebActivity";

constexpr const char* CALLBACK_ON_TWEETED = "onTweeted";
constexpr const char* CALLBACK_ZEB_CALL_C = "ZebCallC";

struct MethodInfo {
    const char* className;
    const char* method;
    const char* signature;
};

struct CallbackInfo {
    const char* className;
    const char* name;
    const char* signature;
};

// Every static method a host application offers the library.
const std::vector<MethodInfo>& hostMethods();
bool isHostMethod(const std::string& className, const std::string& method,
                  const std::string& signature);

// Every native callback a host application may make.
const std::vector<CallbackInfo>& hostCallbacks();
// By callback name (the names are unique across the two classes); null when unknown.
const CallbackInfo* findHostCallback(const std::string& name);

// Turns texts (a script's words) into the arguments of a signature: ints are parsed in
// full, texts pass as they are. False with a reason when they do not fit.
bool parseArgs(const std::string& signature, const std::vector<std::string>& words, Args* args,
               std::string* error);

}  // namespace host
