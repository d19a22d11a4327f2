#pragma once

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/core/Node.h"
#include "engine/draw/RenderTexture.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"

#include "EngineTestFixture.h"
#include "TempFolder.h"
#include "TestPictures.h"

// A fresh engine with resources and the writable folder in a new temporary folder, and the
// log captured.
class DrawTest : public EngineTestFixture {
protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        clearLog();
        ASSERT_FALSE(_folder.path().empty());
        auto* files = engine::FileUtils::getInstance();
        files->setResourceRoot(_folder.path());
        files->setWritablePath(_folder / "writable/");
    }

    void TearDown() override {
        _log.reset();
        EngineTestFixture::TearDown();
    }

    const std::vector<std::string>& logLines() const { return _log->lines(); }
    void clearLog() {
        _log.reset();  // the old capture lets go of the sink before the new one takes it
        _log = std::make_unique<LogCapture>();
    }

    // The node drawn on its own into a transparent picture of the given size.
    static engine::RefPtr<engine::Image> render(engine::Node* node, int width, int height) {
        engine::RenderTexture* rt = engine::RenderTexture::create(width, height);
        EXPECT_NE(rt, nullptr);
        if (!rt)
            return {};
        rt->beginWithClear(0, 0, 0, 0);
        rt->visitNode(node);
        rt->end();
        engine::Image* image = rt->newImage();
        engine::RefPtr<engine::Image> held(image);
        image->release();
        return held;
    }

    // How many pixels are not fully transparent, in rows [top, bottom) and columns [left, right).
    static int inkedPixels(const engine::Image& image, int left, int top, int right, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x)
                count += image.getPixel(x, y).a > 0 ? 1 : 0;
        }
        return count;
    }
    static int inkedPixels(const engine::Image& image) {
        return inkedPixels(image, 0, 0, image.getWidth(), image.getHeight());
    }

    // Writes a resource file and gives its name relative to the resource root.
    std::string writeResource(const std::string& name, const std::vector<uint8_t>& bytes) {
        EXPECT_TRUE(test_pictures::writeFile(_folder / name, bytes)) << name;
        return name;
    }

    std::string fullPath(const std::string& name) const { return _folder / name; }

    TempFolder _folder;
    std::unique_ptr<LogCapture> _log;
};

namespace engine {
inline void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

inline bool isColor(const engine::Color4B& c, int r, int g, int b, int a, int tolerance = 2) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance && std::abs(c.a - a) <= tolerance;
}
