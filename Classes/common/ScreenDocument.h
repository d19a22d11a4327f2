#pragma once

#include "engine/DocumentLoader.h"

#include "kz/Localization.h"

// Shows a document-based pop-up's first steps: registers its reader, loads the document and
// localises it. Null when the document is missing or its root is not a T.
template <typename T, typename Reader>
T* loadScreenDocument(const char* path) {
    engine::DocumentLoader::getInstance()->registerReader(Reader::NAME, Reader::getInstance);
    auto* node = dynamic_cast<T*>(engine::DocumentLoader::createNode(path));
    if (!node)
        return nullptr;
    Localization::configureUI(node);
    return node;
}
