#pragma once
// The face of a player: its key (which faces share one resource), the
// files a face is built from, and the deformation of the head model by the
// 43 face-shape values (points of the deformation table, then the bones
// placed from those points).
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "prg/draw/pm/plData.h"
#include "prg/system/file/sysFileIds.h"

// faceKind: 0 part-built, 1 ready-made face file, 2 edited face. Kind 3
// (and any larger kind from data) keys like kind 0 with overlay 0 and loads
// the part files of kind 0, so that its resource always becomes ready.
constexpr std::int32_t kPlFacePartBuilt = 0;
constexpr std::int32_t kPlFaceReadyMade = 1;
constexpr std::int32_t kPlFaceEdited = 2;

constexpr std::uint32_t kPlFaceFileBase = sysFileIdIndex(sysFileIdPlFaceBase);

struct plFaceKey {
    std::int32_t kind = 0;
    std::vector<std::int32_t> parts;
    std::int32_t variant = 0;
    std::int32_t overlay = 0;
    std::array<std::int32_t, kPlFaceShapeCount> shape{};
};
plFaceKey plFaceKeyOf(const plData& record);
// Equal kinds, parts and overlays, and then either an edited face or equal
// shapes and variants.
bool plFaceKeyMatches(const plFaceKey& a, const plFaceKey& b);
// Makes the key match no other.
inline void plFaceKeyInvalidate(plFaceKey& key) { key.parts.push_back(-1); }

// Part file tables by variant 0..5.
constexpr std::uint32_t kPlFaceVariants = 6;
extern const std::uint16_t kPlFaceFileA[kPlFaceVariants];
extern const std::uint16_t kPlFaceFileA2[kPlFaceVariants];
extern const std::uint16_t kPlFaceFileB0[kPlFaceVariants];
extern const std::uint16_t kPlFaceFileB6[kPlFaceVariants];
extern const std::uint16_t kPlFaceFileB12[kPlFaceVariants];
extern const std::uint16_t kPlFaceFileB18[kPlFaceVariants];
extern const std::uint16_t kPlFaceFileC[kPlFaceVariants];

// Part flags of a face file request.
constexpr std::uint32_t kPlFaceHeadFile = 1;    // head model from entry 0
constexpr std::uint32_t kPlFaceBaseTex = 2;     // base face texture
constexpr std::uint32_t kPlFaceLayerTex = 4;    // laid over the face texture
constexpr std::uint32_t kPlFaceLastPart = 8;    // finishes the face
constexpr std::uint32_t kPlFaceDeformHead = 16; // head model and deformation table

struct plFaceRequest {
    std::uint32_t flags = 0;
    std::uint32_t file = 0;
    bool operator==(const plFaceRequest&) const = default;
};
// The file requests of a face in the order they start. `b0Exists` tells
// whether the first deformable head file (B0 of variant 0) is in the
// archive. An edited face reads no file. A variant outside 0..5 uses 0.
std::vector<plFaceRequest> plFaceRequests(const plFaceKey& key, bool b0Exists);

// ---- deformation
struct plFacePoint {
    float rest[3] = {};
    float deformed[3] = {};
};
constexpr std::uint32_t kPlFacePointMax = 25;

// Deforms the table block in place (a private copy): each row's deformed
// position is written into its record 1. Answers false, changing nothing,
// when the block's counts or offset do not fit its size. The first 25 rows
// are also returned as points.
bool plFaceDeformTable(std::vector<std::uint8_t>& table, const std::int32_t* shape, std::size_t shapeCount,
                       std::vector<plFacePoint>& points);
// The deformed position of a vertex: the first row whose rest position is
// exactly it; other positions stay.
bool plFaceDeformedVertex(const std::vector<std::uint8_t>& table, const float in[3], float out[3]);

// The bones placed from the points: bone number and its two points.
struct plFaceBoneRule {
    std::uint8_t bone, p, q;
};
constexpr std::uint32_t kPlFaceBoneRules = 17;
extern const plFaceBoneRule kPlFaceBoneTable[kPlFaceBoneRules];
inline bool plFacePerpendicularBone(std::uint32_t bone) { return bone >= 10 && bone <= 13; }

// The mean rule: the bone moves by the mean of its two points' moves.
void plFaceBoneMean(const float old[3], const plFacePoint& p, const plFacePoint& q, float out[3]);
// The perpendicular rule in the (y, z) plane, x kept. Where the rest
// points coincide or the deformed points share their y (the rule would
// divide by zero) the mean rule is used.
void plFaceBonePerpendicular(const float old[3], const plFacePoint& p, const plFacePoint& q, float out[3]);
// The new position of bone rule r's bone; false when a point is missing.
bool plFaceBonePosition(const plFaceBoneRule& r, const std::vector<plFacePoint>& points, const float old[3],
                        float out[3]);
