#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/WebPageText.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {
namespace ui {

// A page's blocks laid out top to bottom in a column: headings larger and bold, space between
// paragraphs, list items indented behind their bullet or number, links in the link colour and
// underlined, every line wrapped to the width. The content size is the width by the height of
// everything laid out; the first block sits at the top. Only the blocks inside the visible
// band are drawn.
class WebPageLayout : public Node {
public:
    static constexpr float PADDING = 12;
    static constexpr float BODY_FONT_SIZE = 24;
    static const Color4B TEXT_COLOR;
    static const Color4B LINK_COLOR;

    ENGINE_CREATE_FUNC(WebPageLayout)
    ~WebPageLayout() override;

    void setPage(std::vector<web::Block> blocks);
    void setWidth(float width);
    // The band (in this node's space, y up) that shows; blocks outside it are not drawn.
    void setVisibleBand(float bottom, float top);

    // The link drawn under the point (this node's space); empty when there is none.
    std::string linkAt(const Vec2& point) const;
    // Where the first piece of the link's text is drawn (this node's space); a zero rectangle
    // when the page does not draw it.
    Rect linkRect(const std::string& url) const;

    size_t getBlockCount() const { return _blocks.size(); }
    // The block's rectangle in this node's space.
    Rect getBlockRect(size_t index) const;
    // The block's font size in points.
    float getBlockFontSize(size_t index) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    WebPageLayout();

private:
    struct Laid;
    void relayout();
    // Draws the blocks inside the band into the surface.
    void renderBand(const Color3B& tint);

    std::vector<web::Block> _page;
    std::vector<std::unique_ptr<Laid>> _blocks;
    float _width = 0;
    float _bandBottom = 0;
    float _bandTop = 0;
    bool _bandSet = false;

    cairo_surface_t* _surface = nullptr;
    // Where the surface's bottom edge sits, in this node's space.
    float _surfaceBottom = 0;
    bool _surfaceDirty = true;
    Color3B _renderedTint;
};

}  // namespace ui
}  // namespace engine
