#pragma once

#include "host/Host.h"

#include "EngineTestFixture.h"

// A fresh engine on the virtual clock, with no host and no native callbacks.
class HostTest : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        host::setHost(nullptr);
        host::clearNativeCallbacks();
    }
    void TearDown() override {
        host::setHost(nullptr);
        host::clearNativeCallbacks();
        EngineTestFixture::TearDown();
    }
};
