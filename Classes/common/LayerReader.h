#pragma once

#include "engine/documents/NodeReader.h"

// The reader a screen document names for a game layer: it makes the layer with T::create()
// and then applies the document's properties, so that they win over the layer's init. Self
// is the named reader deriving from this; one instance of it, made on first use.
template <typename T, typename Self>
class LayerReader : public engine::NodeReader {
public:
    static Self* getInstance() {
        if (!s_instance)
            s_instance = new Self();
        return s_instance;
    }

    static void purge() {
        delete s_instance;
        s_instance = nullptr;
    }

    engine::Node* createNodeWithOptions(const engine::DocumentNode& options) override {
        T* node = T::create();
        if (node)
            setPropsWithOptions(node, options);
        return node;
    }

protected:
    LayerReader() = default;

private:
    inline static Self* s_instance = nullptr;
};
