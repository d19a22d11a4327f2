#include "AppDelegate.h"

bool AppDelegate::applicationDidFinishLaunching() { return true; }
void AppDelegate::applicationDidEnterBackground() {}
void AppDelegate::applicationWillEnterForeground() {}
