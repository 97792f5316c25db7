#pragma once
// Text nodes: one text record of the parent's key frame shown through a
// font string whose glyphs are quads textured with the shared character
// textures. Always drawn with font 0; the style byte is both the extra
// pitch and the edge of the character textures.
//
// Dirty bits: 0x01 positions, 0x02 colours, 0x04 texture coordinates,
// 0x08 text record to re-apply, 0x10 glyph rebuild, 0x40 text layout.
#include <cstdint>
#include <vector>

#include "prg/mn/mnFontStr.h"
#include "prg/mn/mnNode.h"

struct mnFontCharTex;
class zqGpuVertexBuffer;

// A glyph drawn as a quad: corners (x, y; two spare floats each) in layout
// pixels relative to the text's base point.
class mnFontCharQuad : public mnFontChar {
public:
    mnFontCharQuad() = default;
    ~mnFontCharQuad() override;
    mnFontCharQuad(const mnFontCharQuad&) = delete;
    mnFontCharQuad& operator=(const mnFontCharQuad&) = delete;
    // Metrics, then the character texture of (font, style, code, colours)
    // set beforehand.
    bool init(std::uint32_t code, std::int32_t font) override;
    void place(float penX, float penY, float scale) override;
    void shiftX(float dx) override;
    void shiftY(float dy) override;
    void squeeze(float ratio) override;

    float corners[4][4] = {};
    mnFontCharTex* texture = nullptr;
    std::uint8_t colour[4] = {255, 255, 255, 255};
    std::uint8_t visible = 0;
    std::uint8_t ownColour = 0;
    // The key of the character texture.
    std::int32_t style = 0;
    std::uint8_t textColour[4] = {255, 255, 255, 255};
    std::uint8_t edgeColour[4] = {0, 0, 0, 0};
};

class mnTextNode;

// The text node's font string: its glyphs are the node's, its setters mark
// the node dirty.
class mnTextFontStr : public mnFontStr {
public:
    explicit mnTextFontStr(mnTextNode* node) : owner(node) {}
    mnFontChar* glyph(std::uint32_t i) override;
    std::uint32_t glyphCount() const override;
    void setFontId(std::int32_t) override {}
    void setScale(float v) override;
    void setString(const char* text) override;
    void setBoxWidth(float v) override;
    void setBoxHeight(float v) override;
    void setExtraPitch(float v) override;
    void setLineGap(float v) override;
    void setMode(std::int32_t v) override;
    void setAlign(std::uint8_t v) override;
    void setVAlign(std::uint8_t v) override;
    void setIntegerPitch(std::int32_t v) override;
    void makeGlyphs() override;
    void freeGlyphs() override;

    mnTextNode* owner;
};

// A text record decoded to layout pixels.
struct mnTextPlacement {
    float x = 0.0f, y = 0.0f, depth = 0.0f, zero = 0.0f, width = 0.0f, height = 0.0f;
    std::uint8_t visible = 1, font = 0, align = 0, style = 0, colourIndex = 0, alpha = 255;
    float scale = 1.0f;
    std::uint32_t textId = 0;
};

class mnTextNode : public mnObject {
public:
    mnTextNode(mnObject* parent, std::uint16_t id);
    ~mnTextNode() override;

    void setColor(const std::uint8_t rgba[4]) override;
    void setAlpha(std::uint8_t a) override;
    void refresh() override;
    void update() override;
    void draw() override;

    void setColors(const std::uint8_t text[4], const std::uint8_t edge[4]);
    void setColorIndices(std::uint32_t text, std::uint32_t edge);
    void setNumber(std::int32_t n);
    // The record of the parent's current key frame (blended toward the
    // next); false without a parent, an id or such a record.
    bool readRecord(mnTextPlacement* out) const;
    // At creation: every parameter; later: scale and, by the size flags,
    // the box.
    void applyRecord(bool creation);

    mnTextFontStr str;
    mnTextPlacement record;
    std::uint8_t textColour[4] = {255, 255, 255, 255};
    std::uint8_t edgeColour[4] = {0, 0, 0, 191};
    std::vector<mnFontCharQuad> glyphs;
    std::vector<mnVertex> vertices;
    zqGpuVertexBuffer* vertexBuffer = nullptr;
    std::uint8_t recordHidden = 0;

private:
    void placeVertices();
    void colourVertices();
    void uvVertices();
};

mnTextNode* mnTextNodeCreateNoId(mnObject* parent);
