#pragma once
// A sprite made from a texture of the current language's menu texture
// package, found by the texture's 16-bit draw id.
#include <cstdint>

class mnObject;
class mnPrim;
class mnTexHandle;

// The texture of draw id `id` among the textures of the current
// language's package (0x200002B of the language archive in use). Only that
// package is searched: a texture of the same id from another package is not
// a language texture. Null while the package is not held or not yet
// loaded, and when it holds no such id. The handle stays the package's
// (no count is taken).
mnTexHandle* mnLangTextureFind(std::uint16_t id);

// Wraps the language texture of draw id `id` in a sprite under `parent`:
// a textured primitive (no layout id) with one unit that holds its own
// count on the texture, spans the whole texture (0, 0, width, height) and
// shows all of it. Null when the texture is not found or the sprite cannot
// be made; the caller deletes the sprite.
mnPrim* mnSpriteFromTextureId(mnObject* parent, std::uint16_t id);
