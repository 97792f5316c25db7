/*
 * Builds the table of effect shader records, turns the enabled ones into the shared shader set,
 * and finds shaders and constants in that set by id and output mode. The record table is made
 * once, on first use; shaderBuildSharedSet must run before selections or named constants have any
 * effect. shaderSetEffectView stores clip distances and transposed matrices that the grass,
 * stadium, billboard and depth setters read later, so it comes before them for each view.
 * Constants travel two ways: by number through the shared set, or straight to vertex registers
 * through the backend.
 */
#include "zq/zqEffect.h"

#include "platform/pfGpuBackend.h"
#include "zq/zqCameraView.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuShader.h"
#include "zq/zqGpuVertex.h"

shaderViewValues gShaderView;
// 65535 matches no id tested in shaderSetStadiumObjectConstants, so until real ids are stored here
// that function uploads the clip distances alone.
std::uint32_t gShaderEffectVertexId = 65535;
std::uint32_t gShaderEffectPixelId = 65535;
shaderEffectValues gShaderEffectValues;
zqGpuVertexFormat* shaderEffectVertexFormats[shaderEffectVertexFormatCount] = {};

namespace {

constexpr std::uint32_t O = shaderAliasOwn;
constexpr std::uint32_t N = shaderAliasNone;

// Order matters in these name lists: the setters address a constant by its position. For grass, 0
// is the matrix set by shaderSetSolidGrassMatrix and 1 the distance set in
// shaderSelectVertexShader.
const char* const kGrassVs[] = {"WorldViewProj", "shClipDist"};
const char* const kGrassPs[] = {"PreRenderScale"};
const char* const kFill[] = {"FillColor"};
const char* const kBlur[] = {"FullScreenBlurAlpha"};
const char* const kColorAdjust[] = {"ColorAdjustScale", "shCaContParam"};
const char* const kFog[] = {"FogParameter", "FogColor"};
const char* const kAtmos[] = {"DepthAtmosParam"};
const char* const kDepth[] = {"DepthParam"};
const char* const kBlurFar[] = {"DepthParam", "DepthBlurFar_TexOffset"};
const char* const kBlurNear[] = {"DepthParam", "BlurNearTextureSizeInverse"};
const char* const kBlurNear2[] = {"BlurNearTextureSizeInverse"};
const char* const kBlurNearHV[] = {"BlurNearLowLimit", "BlurNearTextureSizeInverse"};
const char* const kBlurBlend[] = {"DepthBlurNear_BlendParam"};

// Stage 0 marks a vertex program and 1 a pixel program. The count is given by hand and must equal
// the length of the names array; records without constants pass nullptr and 0.
shaderRecord rec(std::uint32_t id, std::uint32_t stage, std::uint32_t a0, std::uint32_t a1, std::uint32_t a2,
                 std::uint32_t a3, const char* base, const char* source, const char* entry,
                 const char* const* names, std::uint32_t count)
{
    shaderRecord r;
    r.id = id;
    r.stage = stage;
    r.alias[0] = a0;
    r.alias[1] = a1;
    r.alias[2] = a2;
    r.alias[3] = a3;
    r.baseName = base;
    r.sourceFile = source;
    r.entryPoint = entry;
    r.constantNames = names;
    r.constantCount = count;
    return r;
}

// The stadium object keys by id offset: vertex 1024.. and pixel 1036.. use
// the first twelve, vertex 1048.. the eight four-component ones.
const char* const kStadiumKeys[20] = {"p",     "pc",     "pt",     "pct",   "p_f",    "pc_f",    "pt_f",
                                      "pct_f", "pn_f",   "pnc_f",  "pnt_f", "pnct_f", "pw",     "pwc",
                                      "pwt",   "pwct",   "pw_f",   "pwc_f", "pwt_f",  "pwct_f"};
// Runs parallel to kStadiumKeys: the same index must give the same suffix in both, because one
// index picks the name and the macros of a record.
const char* const kStadiumNames[20] = {
    "shpsStadiumObj_p",     "shpsStadiumObj_pc",     "shpsStadiumObj_pt",    "shpsStadiumObj_pct",
    "shpsStadiumObj_p_f",   "shpsStadiumObj_pc_f",   "shpsStadiumObj_pt_f",  "shpsStadiumObj_pct_f",
    "shpsStadiumObj_pn_f",  "shpsStadiumObj_pnc_f",  "shpsStadiumObj_pnt_f", "shpsStadiumObj_pnct_f",
    "shpsStadiumObj_pw",    "shpsStadiumObj_pwc",    "shpsStadiumObj_pwt",   "shpsStadiumObj_pwct",
    "shpsStadiumObj_pw_f",  "shpsStadiumObj_pwc_f",  "shpsStadiumObj_pwt_f", "shpsStadiumObj_pwct_f"};

// The macros of a key: one per input, in the order p/pw, n, c, t, _f.
void stadiumMacros(const char* key, shaderRecord* r)
{
    // Macros are stored as name and value pairs, so n moves by two per input. The longest key,
    // pnct_f, adds five pairs and fills entries 0 to 9.
    std::uint32_t n = 0;
    auto add = [&](const char* name) {
        r->macros[n++] = name;
        r->macros[n++] = "1";
    };
    // For example pwct_f is cut to pwct, the pw prefix gives the XYZW macro, and the remaining ct
    // adds colour and texture coordinates; the fog macro comes last.
    const std::string k = key;
    const std::size_t fog = k.find("_f");
    const std::string inputs = fog == std::string::npos ? k : k.substr(0, fog);
    if (inputs.rfind("pw", 0) == 0)
        add("SHPS_VSINPUT_XYZW");
    else
        add("SHPS_VSINPUT_XYZ");
    // Skips two characters for pw and one for p, leaving only the optional input letters to
    // search.
    const std::string rest = inputs.substr(inputs.rfind("pw", 0) == 0 ? 2 : 1);
    if (rest.find('n') != std::string::npos)
        add("SHPS_VSINPUT_NORMAL");
    if (rest.find('c') != std::string::npos)
        add("SHPS_VSINPUT_COLOR");
    if (rest.find('t') != std::string::npos)
        add("SHPS_VSINPUT_ST");
    if (fog != std::string::npos)
        add("SHPS_ENABLE_FOG");
}

// The groups hold raw pointers into the vectors beside them, so the vectors must not grow once the
// constructor has ended, and a copied Tables would still point into the vectors of its source.
struct Tables {
    std::vector<shaderRecord> grass, post, stadium, dof, bill;
    shaderEffectGroup groups[shaderEffectGroupCount];

    Tables()
    {
        grass.push_back(rec(256, 0, O, N, N, N, "shpsSolidGrass", "shpsSolidGrass.vsh", "vs_main", kGrassVs, 2));
        grass.push_back(rec(257, 1, O, N, N, N, "shpsSolidGrass", "shpsSolidGrass.vsh", "ps_main", kGrassPs, 1));

        const char* pe = "shpsPostEffect.vsh";
        post.push_back(rec(512, 0, O, N, N, N, "shpsPeThrough_xyz", pe, "vs_through_xyz", nullptr, 0));
        post.push_back(rec(513, 0, O, N, N, N, "shpsPeThrough_xyzw_st", pe, "vs_through_xyzw_st", nullptr, 0));
        post.push_back(rec(514, 1, O, N, N, N, "shpsPeThrough_xyzw_st", pe, "fs_through_xyzw_st", nullptr, 0));
        post.push_back(rec(515, 1, O, N, N, N, "shpsPeFill", pe, "fs_fill", kFill, 1));
        post.push_back(rec(516, 1, O, N, N, N, "shpsPeFill2", pe, "fs_fill2", kFill, 1));
        post.push_back(rec(517, 1, O, N, N, N, "shpsPeFill3", pe, "fs_fill3", kFill, 1));
        post.push_back(rec(518, 1, O, N, N, N, "shpsPeFill4", pe, "fs_fill4", kFill, 1));
        post.push_back(rec(519, 0, O, N, N, N, "shpsPeFullscreen_blur", pe, "vs_fullscreen_blur", nullptr, 0));
        post.push_back(rec(520, 1, O, N, N, N, "shpsPeFullscreen_blur", pe, "fs_fullscreen_blur", kBlur, 1));
        post.push_back(rec(521, 1, O, N, N, N, "shpsPeCapture", pe, "fs_capture", nullptr, 0));
        post.push_back(rec(522, 1, O, N, N, N, "shpsPeColorAdjust", pe, "fs_color_adjust", kColorAdjust, 2));

        const char* so = "shpsStadiumObj.vsh";
        // Index i ties id, name and key together: i = 9 gives vertex id 1033 with key pnc_f, and
        // in the next loop pixel id 1045 with the same key.
        for (std::uint32_t i = 0; i < 12; ++i) {
            stadium.push_back(rec(1024 + i, 0, O, O, O, O, kStadiumNames[i], so, "vs_main", nullptr, 0));
            // The record is completed right after its push, while back() still refers to it; a
            // later push may move the vector's storage.
            stadiumMacros(kStadiumKeys[i], &stadium.back());
        }
        for (std::uint32_t i = 0; i < 12; ++i) {
            // Keys 4 to 11 are those ending in _f. Their pixel ids, 1040 to 1047, are the range
            // for which shaderSetStadiumObjectConstants sets the two fog vectors.
            const bool fog = i >= 4;
            stadium.push_back(
                rec(1036 + i, 1, O, O, O, O, kStadiumNames[i], so, "ps_main", fog ? kFog : nullptr, fog ? 2 : 0));
            stadiumMacros(kStadiumKeys[i], &stadium.back());
        }
        for (std::uint32_t i = 0; i < 8; ++i) {
            stadium.push_back(rec(1048 + i, 0, O, O, O, O, kStadiumNames[12 + i], so, "vs_main", nullptr, 0));
            stadiumMacros(kStadiumKeys[12 + i], &stadium.back());
        }

        // The crowd: billboards opened towards the camera and ribbons, one
        // pixel program for both.
        const char* cr = "shpsCrowd.vsh";
        // These ids follow the billboard light's numerically, but the records belong to the
        // stadium group and so share its enable mask of 0.
        stadium.push_back(rec(16386, 0, O, N, N, N, "shpsCrowdBillboard", cr, "vs_billboard", nullptr, 0));
        stadium.push_back(rec(16387, 1, O, N, N, N, "shpsCrowd", cr, "ps_main", nullptr, 0));
        stadium.push_back(rec(16388, 0, O, N, N, N, "shpsCrowdRibbon", cr, "vs_ribbon", nullptr, 0));

        const char* dp = "shpsPostEffectDof.vsh";
        dof.push_back(rec(2048, 1, O, N, N, N, "shpsDepthAtmosphere", dp, "fs_depth_atmosphere", kAtmos, 1));
        dof.push_back(rec(2049, 1, O, N, N, N, "shpsDepthMerge", dp, "fs_depth_merge", kDepth, 1));
        dof.push_back(rec(2050, 1, O, N, N, N, "shpsDepthBlurFar", dp, "fs_depth_blur_far", kBlurFar, 2));
        dof.push_back(rec(2051, 1, O, N, N, N, "shpsDepthBlurNear", dp, "fs_depth_blur_near", kBlurNear, 2));
        dof.push_back(rec(2052, 1, O, N, N, N, "shpsDepthBlurNear2", dp, "fs_depth_blur_near2", kBlurNear2, 1));
        dof.push_back(rec(2053, 1, O, N, N, N, "shpsDepthBlurNearH", dp, "fs_depth_blur_near_h", kBlurNearHV, 2));
        dof.push_back(rec(2054, 1, O, N, N, N, "shpsDepthBlurNearV", dp, "fs_depth_blur_near_v", kBlurNearHV, 2));
        dof.push_back(
            rec(2055, 1, O, N, N, N, "shpsDepthBlurNearBlend", dp, "fs_depth_blur_near_blend", kBlurBlend, 1));

        const char* bl = "shpsBillboardLight.vsh";
        bill.push_back(rec(16384, 0, O, N, N, N, "shpsBillLight", bl, "vs_bill_light", nullptr, 0));
        bill.push_back(rec(16385, 1, O, N, N, N, "shpsBillLight", bl, "fs_bill_light", kFog, 2));

        // Filled last, since data() and size() are final only after every push. The third value is
        // the enable mask tested in shaderEnabledEffectRecords.
        groups[0] = {grass.data(), std::uint32_t(grass.size()), 0x20000u};
        groups[1] = {post.data(), std::uint32_t(post.size()), 0u};
        groups[2] = {stadium.data(), std::uint32_t(stadium.size()), 0u};
        groups[3] = {dof.data(), std::uint32_t(dof.size()), 1u};
        groups[4] = {bill.data(), std::uint32_t(bill.size()), 0x8000u};
    }
};

const Tables& tables()
{
    // Constructed on the first call and kept until program exit, so record pointers handed out
    // through shaderEffectGroups stay valid.
    static const Tables t;
    return t;
}

// Modes 1 to 3 as they are, any other as 0.
std::uint32_t lookupMode()
{
    // Pixel shaders and constants look up mode 4, say, as 0, whereas shaderSelectVertexShader
    // returns null for modes above 3.
    const std::uint32_t m = shaderOutputMode();
    return (m >= 1 && m <= 3) ? m : 0;
}

}  // namespace

const shaderEffectGroup* shaderEffectGroups() { return tables().groups; }

std::vector<shaderRecord> shaderEnabledEffectRecords(std::uint32_t featureMask)
{
    std::vector<shaderRecord> out;
    for (std::uint32_t g = 0; g < shaderEffectGroupCount; ++g) {
        const shaderEffectGroup& group = shaderEffectGroups()[g];
        // One shared bit is enough. With a feature mask of 0x8001 the grass group, which needs
        // 0x20000, is skipped and the other four are kept.
        if (group.enableMask != 0 && (group.enableMask & featureMask) == 0)
            continue;
        out.insert(out.end(), group.records, group.records + group.count);
    }
    return out;
}

void shaderBuildSharedSet()
{
    // Without a manager the mask is 0, which leaves the post effect and stadium groups, the two
    // with an enable mask of 0.
    const std::uint32_t mask = gShaderManager ? gShaderManager->config.featureMask : 0;
    const std::vector<shaderRecord> records = shaderEnabledEffectRecords(mask);
    // Deleting a null pointer does nothing, so the first build and a rebuild take the same path.
    delete gShaderSharedSet;
    gShaderSharedSet = new shaderSet();
    // The record array is a local that ends with this function; the set must not keep pointers
    // into the array itself.
    gShaderSharedSet->buildFromRecords(records.data(), std::uint32_t(records.size()));
}

zqGpuShader* shaderSelectVertexShader(std::uint32_t id)
{
    if (!gShaderSharedSet)
        return nullptr;
    const std::uint32_t mode = shaderOutputMode();
    if (mode == 0)
        return gShaderSharedSet->findVertexShader(0, id);
    if (mode > 3)
        return nullptr;
    zqGpuShader* shader = gShaderSharedSet->findVertexShader(mode, id);
    // Selecting the grass shader in modes 1 to 3 also loads the far clip distance into its
    // constant 1, so the view values must be current by then. Mode 0 has returned above without
    // this step.
    if (id == shaderIdSolidGrassVs) {
        if (zqGpuShaderConstant* c = gShaderSharedSet->findConstant(mode, id, 1))
            c->setFloat(gShaderView.clip.y);
    }
    return shader;
}

zqGpuShader* shaderSelectPixelShader(std::uint32_t id)
{
    // Forget what the cache holds so that the caller's next set reaches the
    // device.
    if (zqGpuBindings.pixelShader != pf::kGpuNone) {
        zqGpuBindings.pixelShader = pf::kGpuNone;
        zqGpuInvalidateShaderCaches();
    }
    if (!gShaderSharedSet)
        return nullptr;
    return gShaderSharedSet->findPixelShader(lookupMode(), id);
}

zqGpuShaderConstant* shaderEffectConstant(std::uint32_t id, std::uint32_t n)
{
    // The setters below rely on this null result: with no shared set they quietly do nothing, so
    // they may be called before the build.
    if (!gShaderSharedSet)
        return nullptr;
    return gShaderSharedSet->findConstant(lookupMode(), id, n);
}

void shaderSetSolidGrassMatrix(const zqMatrix* m)
{
    // The matrix is passed on as given, with no transposition here, unlike the matrices kept in
    // gShaderView.
    if (zqGpuShaderConstant* c = shaderEffectConstant(shaderIdSolidGrassVs, 0))
        c->setMatrix(m);
}

void shaderSetEffectFloat(std::uint32_t id, float value)
{
    // Reaches constant 0 only; an effect's later constants need a setter that takes n.
    if (zqGpuShaderConstant* c = shaderEffectConstant(id, 0))
        c->setFloat(value);
}

void shaderSetEffectVector(std::uint32_t id, std::uint32_t n, const zqVec4* v)
{
    if (zqGpuShaderConstant* c = shaderEffectConstant(id, n))
        c->setVector(v);
}

void shaderSetEffectVectorArray(std::uint32_t id, std::uint32_t n, const zqVec4* v, std::uint32_t count)
{
    if (zqGpuShaderConstant* c = shaderEffectConstant(id, n))
        c->setVectorArray(v, count);
}

// ---- vertex formats ----------------------------------------------------------------

const shaderEffectFormatDesc shaderEffectFormatDescs[shaderEffectVertexFormatCount] = {
    {1, {{0, 2, 16}}},
    {2, {{0, 2, 16}, {12, 18, 19}}},
    {2, {{0, 2, 16}, {12, 1, 22}}},
    {3, {{0, 2, 16}, {12, 18, 19}, {16, 1, 22}}},
    {2, {{0, 2, 16}, {12, 2, 18}}},
    {3, {{0, 2, 16}, {12, 2, 18}, {24, 18, 19}}},
    {3, {{0, 2, 16}, {12, 2, 18}, {24, 1, 22}}},
    {4, {{0, 2, 16}, {12, 2, 18}, {24, 18, 19}, {28, 1, 22}}},
    {1, {{0, 3, 16}}},
    {2, {{0, 3, 16}, {16, 1, 22}}},
    {3, {{0, 3, 16}, {16, 18, 19}, {20, 1, 22}}},
    {2, {{0, 3, 16}, {16, 3, 22}}},
};

void shaderCreateEffectVertexFormats()
{
    for (std::uint32_t i = 0; i < shaderEffectVertexFormatCount; ++i) {
        // Slots already filled are kept, so a repeated call creates only what is absent and does
        // not overwrite a live format.
        if (shaderEffectVertexFormats[i])
            continue;
        const shaderEffectFormatDesc& d = shaderEffectFormatDescs[i];
        zqGpuVertexElement elements[4];
        // At most four elements are described per format, matching the local array. Offsets are
        // narrowed to 8 bits, which holds for this table, whose largest is 28.
        for (std::uint32_t e = 0; e < d.count; ++e)
            elements[e] = {0, std::uint8_t(d.elements[e].offset), d.elements[e].type, d.elements[e].semantic, 0};
        shaderEffectVertexFormats[i] = zqGpuCreateVertexFormat(elements, d.count);
    }
}

void shaderReleaseEffectVertexFormats()
{
    // The loop variable is a reference to the slot, so the null written below lands in the array
    // and lets shaderCreateEffectVertexFormats fill it again.
    for (zqGpuVertexFormat*& f : shaderEffectVertexFormats) {
        if (f)
            f->release();
        f = nullptr;
    }
}

// ---- view values and constants -------------------------------------------------------

void shaderSetEffectView(cameraView* view)
{
    // A null view leaves the values of the previous view in place.
    if (!view)
        return;
    view->update();
    gShaderView.clip = {view->nearDistance, view->farDistance, 0.0f, 0.0f};
    zqMatrixTranspose(&gShaderView.viewT, &view->getView());
    zqMatrixTranspose(&gShaderView.projectionT, &view->getProjectionD3D());
    zqMatrixTranspose(&gShaderView.invViewT, &view->getInvView());
    zqMatrix vp;
    const zqMatrix v = view->getView();
    // View comes first and projection second, and only the finished product is transposed;
    // swapping the factors would give a different matrix.
    zqMatrixMultiply(&vp, &v, &view->getProjectionD3D());
    zqMatrixTranspose(&gShaderView.viewProjectionT, &vp);
}

namespace {

void vertexRegisters(std::uint32_t first, const float* values, std::uint32_t count)
{
    // Without a backend the upload is skipped. The count is in registers of four floats: 1 for a
    // vector, 4 for a matrix.
    if (pf::GpuBackend* b = pf::gpuBackend())
        b->setVertexShaderConstantF(first, values, count);
}

// Lets a vector be read as four consecutive floats, which depends on x, y, z and w lying next to
// each other in zqVec4.
const float* floats(const zqVec4& v) { return &v.x; }

}  // namespace

void shaderSetStadiumObjectConstants()
{
    vertexRegisters(12, floats(gShaderView.clip), 1);
    const std::uint32_t vs = gShaderEffectVertexId;
    // These are the stadium vertex ids whose key has no c, such as 1026 for pt and 1054 for pwt_f;
    // they get the object colour in register 22. A new key without c must be added here as well.
    static const std::uint32_t kUncoloured[] = {1024, 1026, 1028, 1030, 1032, 1034, 1048, 1050, 1052, 1054};
    for (std::uint32_t id : kUncoloured)
        if (vs == id)
            vertexRegisters(22, floats(gShaderEffectValues.objectColour), 1);
    // Ids 1032 to 1035 are the keys with a normal, pn_f to pnct_f. Their three vectors go to
    // registers 13, 14 and 18, which are not consecutive, hence separate uploads.
    if (vs >= 1032 && vs <= 1035) {
        vertexRegisters(13, floats(gShaderEffectValues.litObject[0]), 1);
        vertexRegisters(14, floats(gShaderEffectValues.litObject[1]), 1);
        vertexRegisters(18, floats(gShaderEffectValues.litObject[2]), 1);
    }
    const std::uint32_t ps = gShaderEffectPixelId;
    if (ps >= 1040 && ps <= 1047) {
        shaderSetEffectVector(ps, 0, &gShaderEffectValues.fog[0]);
        shaderSetEffectVector(ps, 1, &gShaderEffectValues.fog[1]);
    }
}

void shaderSetBillboardLightConstants()
{
    // The stored matrices are already transposed and go up as they are, view in registers 0 to 3
    // and projection in 4 to 7. The caller must have set the view first.
    vertexRegisters(0, &gShaderView.viewT.m[0][0], 4);
    vertexRegisters(4, &gShaderView.projectionT.m[0][0], 4);
    shaderSetEffectVector(shaderIdBillLightPs, 0, &gShaderEffectValues.billboardLight[0]);
    shaderSetEffectVector(shaderIdBillLightPs, 1, &gShaderEffectValues.billboardLight[1]);
}

// ---- depth of field --------------------------------------------------------------------

shaderDepthEffectValues gShaderDepthEffect;

namespace {

// Where the view's near plane and its depth span fall in a range; an empty
// range gives zero rather than dividing by it.
zqVec4 rangeVector(const float* range)
{
    // Worked example: near 1, far 101 and range 11 to 61 give width 50 and the vector (-0.2, 2).
    // For a depth t from 0 at near to 1 at far, -0.2 + 2t is 0 at distance 11 and 1 at distance
    // 61.
    const float width = range[1] - range[0];
    if (width == 0.0f)
        return {0.0f, 0.0f, 0.0f, 0.0f};
    const float nearDistance = gShaderView.clip.x, farDistance = gShaderView.clip.y;
    return {(nearDistance - range[0]) / width, (farDistance - nearDistance) / width, 0.0f, 0.0f};
}

}  // namespace

void shaderSetDepthEffectConstants()
{
    const shaderDepthEffectValues& d = gShaderDepthEffect;
    const zqVec4 focus = rangeVector(d.focus);
    const zqVec4 atmosphere = rangeVector(d.atmosphere);
    const std::uint32_t id = d.shaderId;
    // Cases 0x800 to 0x807 are record ids 2048 to 2055. The constant numbers in each case must
    // follow the order of that record's name list.
    switch (id) {
    case 0x800:
        shaderSetEffectVector(id, 0, &atmosphere);
        break;
    case 0x801:
        shaderSetEffectVector(id, 0, &focus);
        break;
    case 0x802: {
        zqVec4 offsets[6];
        // Three steps to each side without a zero step. A blurStep of (1, 1, 0, 0) gives offsets
        // from (-3, -3, 0, 0) to (3, 3, 0, 0).
        const float steps[6] = {-3.0f, -2.0f, -1.0f, 1.0f, 2.0f, 3.0f};
        for (int i = 0; i < 6; ++i)
            offsets[i] = {d.blurStep.x * steps[i], d.blurStep.y * steps[i], d.blurStep.z * steps[i],
                          d.blurStep.w * steps[i]};
        shaderSetEffectVector(id, 0, &focus);
        shaderSetEffectVectorArray(id, 1, offsets, 6);
        break;
    }
    case 0x803:
        shaderSetEffectVector(id, 0, &focus);
        shaderSetEffectVector(id, 1, &d.textureSizeInverse);
        break;
    case 0x804:
        shaderSetEffectVector(id, 0, &d.textureSizeInverse);
        break;
    case 0x805:
    // Both ids use the kBlurNearHV name list, so one case serves the two; the low limit travels in
    // x.
    case 0x806: {
        const zqVec4 low{d.nearLowLimit, 0.0f, 0.0f, 0.0f};
        shaderSetEffectVector(id, 0, &low);
        shaderSetEffectVector(id, 1, &d.textureSizeInverse);
        break;
    }
    case 0x807:
        shaderSetEffectVector(id, 0, &d.nearBlend);
        break;
    // Reached for the initial shaderId of 0, for example, which leaves all constants untouched.
    default:
        break;
    }
}
