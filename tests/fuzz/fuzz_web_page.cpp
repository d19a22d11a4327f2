// Pages come from the network. Whatever the markup, reading it ends quickly, and the
// blocks it gives lay out and answer a hit test.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/ui/WebPageLayout.h"
#include "engine/ui/WebPageText.h"

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine::ui;
    web::PageContent page =
        web::readPage(fuzz::text(data, size), "https://127.0.0.1:8443/a/b.html");
    engine::RefPtr<WebPageLayout> layout = WebPageLayout::create();
    engine::AutoreleasePool::current().drain();
    if (!layout)
        return 0;
    layout->setPage(page.blocks);
    layout->setWidth(300);
    float height = layout->getContentSize().height;
    for (float y : {1.0f, height / 2, height - 20})
        layout->linkAt(engine::Vec2(40, y));
    for (const std::string& link : page.links)
        layout->linkRect(link);
    return 0;
}
