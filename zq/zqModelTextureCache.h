#pragma once
// The model instances' per-material override textures hold plain texture
// pointers, looked up once and kept. A texture that goes while an instance
// still keeps it must leave that instance's cache first, or the next draw
// binds freed memory.
class zqGpuTexture;

// Marks every live instance's override entry holding the texture invalid,
// so that the next draw looks its texture up again.
void zqModelInstancesForgetTexture(const zqGpuTexture* texture);
