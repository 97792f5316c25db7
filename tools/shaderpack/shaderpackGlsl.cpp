// The GLSL sources of the game's shaders. Every shader is one body below,
// chosen by its source file and entry point, behind the #defines of its
// macros. Registers follow the shader object conventions
// (zq/zqShaderObject.h): vertex floats vc[], pixel floats pc[], pixel
// samplers ps<n>.
//
// All model shaders pass the same varyings whatever their vertex layout,
// so that any vertex shader of a technique links with its pixel shader.
#include <map>
#include <string>

#include "tools/shaderpack/shaderpack.h"

namespace shaderpack {

namespace {

using Constants = std::vector<zqShaderObjectConstant>;

zqShaderObjectConstant floatReg(const char* name, std::uint16_t reg, std::uint16_t count = 1, bool matrix = false)
{
    zqShaderObjectConstant c;
    c.name = name;
    c.registerSet = kZqRegisterFloat4;
    c.registerIndex = reg;
    c.registerCount = count;
    c.columns = 4;
    c.matrixRows = matrix;
    return c;
}

zqShaderObjectConstant sampler(const char* name, std::uint16_t reg)
{
    zqShaderObjectConstant c;
    c.name = name;
    c.registerSet = kZqRegisterSampler;
    c.registerIndex = reg;
    c.registerCount = 1;
    c.columns = 1;
    return c;
}

// ---- model techniques ----------------------------------------------------------------

// Vertex registers of the model shaders. The fixed-register techniques set
// the material's ambient and diffuse colour at c10 and c11 too, but the rest
// where their routines write it: the texture transform's two rows at c2,
// the ambient light at c4, the two parallel lights' directions at c6 and c7
// and colours at c8 and c9, the view-projection at c14 and a palette of up
// to 25 bones from c18. They set no fog, clip or pixel registers.
//
// Every lit model sums the diffuse part of both parallel light slots: the
// place's key light and its fill light. The player techniques leave the
// ambient term out, so a side the key light does not reach takes its light
// from the fill alone; an empty slot has colour 0 and adds nothing.
const char* const kModelVertex = R"(
uniform vec4 vc[256];
#if KLV_FIXED_REGISTERS
#define R_TEXROWS 2
#define R_AMBIENTLIGHT 4
#define R_LIGHTDIR 6
#define R_LIGHTCOL 8
#define R_AMBIENT 10
#define R_DIFFUSE 11
#define R_VIEWPROJ 14
#define R_BONES 18
#define MAX_BONES 25
#ifndef SH_DISABLE_FOG
#define SH_DISABLE_FOG 1
#endif
#else
#define R_VIEWPROJ 0
#define R_TEXMATRIX 4
#define R_AMBIENT 10
#define R_DIFFUSE 11
#define R_LIGHTDIR 12
#define R_AMBIENTLIGHT 14
#define R_FOG 15
#define R_CLIP 16
#define R_DEPTHOFFSET 17
#define R_HEMI 18
#define R_DETAIL 20
#define R_LIGHTCOL 21
#define R_OBJECTVIEW 24
#define R_BONES 32
#define MAX_BONES 64
#endif

in vec4 aPosition;
in vec3 aNormal;
#if KLV_NORMALMAP
in vec4 aTangent;
#endif
#if KLV_VCOLOR
in vec4 aColor0;
#endif
#if NUM_BONEINDEX > 0
in vec4 aBlendWeight;
in vec4 aBlendIndices;
#endif
#if NUM_TEXCOORD > 0
in vec2 aTexCoord0;
#endif
#if NUM_TEXCOORD > 1
in vec2 aTexCoord1;
#endif
#if NUM_TEXCOORD > 2
in vec2 aTexCoord2;
#endif
#if NUM_TEXCOORD > 3
in vec2 aTexCoord3;
#endif

out vec4 vColor;
out vec4 vTex01;
out vec4 vTex23;
out vec3 vNormal;
out vec4 vTangent;
out vec3 vView;
out float vFog;

// A matrix set through its constant: register k holds column k, so a row
// vector p times the matrix is four dot products.
vec4 rowTransform(int r, vec4 p)
{
    return p * mat4(vc[r], vc[r + 1], vc[r + 2], vc[r + 3]);
}

// A bone of the palette: three registers, the first three columns of its
// matrix (the fourth is 0, 0, 0, 1).
vec3 bonePoint(int r, vec4 p)
{
    return vec3(dot(p, vc[r]), dot(p, vc[r + 1]), dot(p, vc[r + 2]));
}

vec3 boneDirection(int r, vec3 d)
{
    return vec3(dot(d, vc[r].xyz), dot(d, vc[r + 1].xyz), dot(d, vc[r + 2].xyz));
}

void main()
{
    vec4 p = vec4(aPosition.xyz, 1.0);
    vec3 n = aNormal;
#if KLV_NORMALMAP
    vec3 tg = aTangent.xyz;
#endif
#if NUM_BONEINDEX > 0
    vec4 sp = vec4(0.0);
    vec3 sn = vec3(0.0);
#if KLV_NORMALMAP
    vec3 st = vec3(0.0);
#endif
    float used = 0.0;
    for (int i = 0; i < NUM_BONEINDEX; ++i) {
        // The last weight is what the others leave.
        float w = (i == NUM_BONEINDEX - 1) ? 1.0 - used : aBlendWeight[i];
        used += w;
        int bone = R_BONES + 3 * clamp(int(aBlendIndices[i]), 0, MAX_BONES - 1);
        sp += vec4(w * bonePoint(bone, p), 0.0);
        sn += w * boneDirection(bone, n);
#if KLV_NORMALMAP
        st += w * boneDirection(bone, tg);
#endif
    }
    p = vec4(sp.xyz, 1.0);
    n = sn;
#if KLV_NORMALMAP
    tg = st;
#endif
#else
    // A rigid mesh: the first bone of its palette places it.
    p = vec4(bonePoint(R_BONES, p), 1.0);
    n = boneDirection(R_BONES, n);
#if KLV_NORMALMAP
    tg = boneDirection(R_BONES, tg);
#endif
#endif
    vec4 clip = rowTransform(R_VIEWPROJ, p);
#ifdef SH_DEPTH_OFFSET
    clip.z -= vc[R_DEPTHOFFSET].x * clip.w;
#endif
#ifdef SH_ENABLE_ST_FIXDEPTH
    clip.z = clip.w * 0.9999;
#endif
    gl_Position = clip;

    n = normalize(n + vec3(0.0, 0.0, 1e-6));
    vNormal = n;
#if KLV_NORMALMAP
    vTangent = vec4(normalize(tg + vec3(1e-6, 0.0, 0.0)), aTangent.w);
#else
    vTangent = vec4(1.0, 0.0, 0.0, 1.0);
#endif
    vView = -p.xyz;

    vec4 colour = vc[R_DIFFUSE];
#if KLV_VCOLOR
    colour *= aColor0;
#endif
#if defined(DISABLE_LIGHTS)
    vec3 light = vec3(1.0);
#else
    vec3 light = vec3(0.0);
    for (int i = 0; i < 2; ++i) {
        float lambert = max(dot(n, -normalize(vc[R_LIGHTDIR + i].xyz + vec3(0.0, 1e-6, 0.0))), 0.0);
        light += vc[R_LIGHTCOL + i].rgb * lambert;
    }
#if !defined(SH_DISABLE_AMBIENT) || SH_DISABLE_AMBIENT == 0
    light += vc[R_AMBIENTLIGHT].rgb * vc[R_AMBIENT].rgb;
#endif
#ifdef SH_ENABLE_PARALLEL_HEMISPHERE
    float up = n.y * 0.5 + 0.5;
    light += mix(vc[R_HEMI + 1].rgb, vc[R_HEMI].rgb, up);
#endif
#endif
#ifdef SH_ENABLE_PLAYERDETAIL
    light *= vc[R_DETAIL].x;
#endif
    vColor = vec4(colour.rgb * light, colour.a);

    vec2 t0 = vec2(0.0);
    vec2 t1 = vec2(0.0);
    vec2 t2 = vec2(0.0);
    vec2 t3 = vec2(0.0);
#if NUM_TEXCOORD > 0
    t0 = aTexCoord0;
#endif
#if NUM_TEXCOORD > 1
    t1 = aTexCoord1;
#else
    t1 = t0;
#endif
#if NUM_TEXCOORD > 2
    t2 = aTexCoord2;
#else
    t2 = t1;
#endif
#if NUM_TEXCOORD > 3
    t3 = aTexCoord3;
#else
    t3 = t2;
#endif
    // The texture matrix moves coordinates by its translation row, the
    // fourth, as the material animations and the slots' offsets write it.
#if KLV_FIXED_REGISTERS
    t0 = vec2(dot(vec4(t0, 0.0, 1.0), vc[R_TEXROWS]), dot(vec4(t0, 0.0, 1.0), vc[R_TEXROWS + 1]));
#elif defined(NUM_TEXMATRIX)
    t0 = rowTransform(R_TEXMATRIX, vec4(t0, 0.0, 1.0)).xy;
#endif
    vTex01 = vec4(t0, t1);
    vTex23 = vec4(t2, t3);
#if defined(SH_DISABLE_FOG)
    vFog = 1.0;
#else
    // Fog parameter: x start, y 1 / (end - start).
    vFog = clamp(1.0 - (length(p.xyz) - vc[R_FOG].x) * vc[R_FOG].y, 0.0, 1.0);
#endif
}
)";

Constants modelVertexConstants()
{
    return {floatReg("mViewProj", 0, 4, true),        floatReg("TextureMatrix", 4, 4, true),
            floatReg("MaterialAmbient", 10),          floatReg("MaterialDiffuse", 11),
            floatReg("ParallelLightDir", 12, 2),      floatReg("ParallelLightDiffuse", 21, 2),
            floatReg("AmbientLightCol", 14),          floatReg("FogParameter", 15),
            floatReg("shClipDist", 16),               floatReg("shDepthOffset", 17),
            floatReg("shHemiSphereColor", 18, 2),     floatReg("shPlayerDetail", 20),
            floatReg("mObjectView", 24, 4, true),     floatReg("mLocalViewArray", 32, 192, true)};
}

const char* const kModelPixel = R"(
uniform vec4 pc[224];
uniform sampler2D ps0;
uniform sampler2D ps1;
uniform sampler2D ps2;
uniform sampler2D ps3;
uniform sampler2D ps4;
uniform sampler2D ps5;
uniform sampler2D ps6;
uniform sampler2D ps7;
#define R_SPECULAR 0
#define R_FOGCOLOR 1
#define R_COLORSCALE 2
#define R_GRASSBLEND 3
#define R_MULTITEX 4
#define R_NORMALBLEND 5
#define R_TEXMUL 6
#define R_LIGHTDIR 7
#define R_LIGHTSPEC 8
#define R_SHADOW 9
#define R_MAPSELECT 10

in vec4 vColor;
in vec4 vTex01;
in vec4 vTex23;
in vec3 vNormal;
in vec4 vTangent;
in vec3 vView;
in float vFog;
out vec4 oColor;

// The depth output of the depth child's scene: the view depth (the clip w)
// as a 24-bit fraction of 1024 units, red the high byte, green the middle,
// blue the low byte, so that 8-bit targets keep it and point sampling reads
// it back exactly. The child clears to red 1, the far end.
vec4 klvDepthColour()
{
    float v = clamp((1.0 / gl_FragCoord.w) / 1024.0, 0.0, 1.0) * 16777215.0;
    float hi = floor(v / 65536.0);
    v -= hi * 65536.0;
    float mid = floor(v / 256.0);
    float lo = floor(v - mid * 256.0);
    return vec4(hi, mid, lo, 255.0) / 255.0;
}

// Layer n over the colour so far, by blend kind: 1 over, 2 multiply,
// 3 add, any other keeps the colour.
vec4 blendLayer(vec4 base, vec4 layer, int kind)
{
    if (kind == 1)
        return vec4(mix(base.rgb, layer.rgb, layer.a), base.a);
    if (kind == 2)
        return base * layer;
    if (kind == 3)
        return vec4(base.rgb + layer.rgb * layer.a, base.a);
    return base;
}

void main()
{
    vec4 c = vColor;
#if defined(SHCNF_TEXBLEND2)
    const int blend2 = SHCNF_TEXBLEND2;
#else
    const int blend2 = 1;
#endif
#if defined(SHCNF_TEXBLEND3)
    const int blend3 = SHCNF_TEXBLEND3;
#else
    const int blend3 = 1;
#endif
#if NUM_TEXCOORD > 0
#if !defined(NUM_COLORTEX) || NUM_COLORTEX > 0
    c *= texture(ps0, vTex01.xy);
#endif
#if defined(NUM_COLORTEX) && NUM_COLORTEX > 1
    c = blendLayer(c, texture(ps1, vTex01.zw) * pc[R_MULTITEX].x, blend2);
#elif defined(SHCNF_TEXBLEND2)
    c = blendLayer(c, texture(ps1, vTex01.zw), blend2);
#endif
#if defined(NUM_COLORTEX) && NUM_COLORTEX > 2
    c = blendLayer(c, texture(ps2, vTex23.xy) * pc[R_MULTITEX].y, blend3);
#elif defined(SHCNF_TEXBLEND3)
    c = blendLayer(c, texture(ps2, vTex23.xy), blend3);
#endif
#if defined(NUM_COLORTEX) && NUM_COLORTEX > 3
#ifdef SH_ENABLE_ST_GRASS_ALBEDOS
    c.rgb = mix(c.rgb, texture(ps3, vTex23.zw).rgb * pc[R_GRASSBLEND].rgb, pc[R_GRASSBLEND].a);
#else
    c = blendLayer(c, texture(ps3, vTex23.zw), 2);
#endif
#endif
#endif
    vec3 n = normalize(vNormal + vec3(0.0, 0.0, 1e-6));
#if KLV_NORMALMAP && NUM_TEXCOORD > 0
    vec3 t = normalize(vTangent.xyz + vec3(1e-6, 0.0, 0.0));
    vec3 b = cross(n, t) * vTangent.w;
    vec3 m = texture(ps4, vTex01.xy).xyz * 2.0 - 1.0;
#ifdef SH_ENABLE_NORMALBLEND
    vec3 m2 = texture(ps7, vTex01.xy).xyz * 2.0 - 1.0;
    m = mix(m, m2, pc[R_NORMALBLEND].x);
#endif
    n = normalize(m.x * t + m.y * b + m.z * n);
#endif
#if !defined(SH_DISABLE_SPEMAP) && !defined(DISABLE_LIGHTS) && !KLV_FIXED_REGISTERS
    vec3 l = -normalize(pc[R_LIGHTDIR].xyz + vec3(0.0, 1e-6, 0.0));
    vec3 v = normalize(vView + vec3(0.0, 0.0, 1e-6));
#ifdef SH_ENABLE_BLINN
    float s = pow(max(dot(n, normalize(l + v)), 0.0), max(pc[R_SPECULAR].w, 1.0));
#else
    float s = pow(max(dot(reflect(-l, n), v), 0.0), max(pc[R_SPECULAR].w, 1.0));
#endif
#if NUM_TEXCOORD > 0
    // MapSelect: x ambient occlusion, y specular map present.
    if (pc[R_MAPSELECT].y > 0.5)
        s *= texture(ps6, vTex01.xy).r;
#endif
    // The highlight of the strongest light, in that light's specular colour.
    c.rgb += pc[R_SPECULAR].rgb * pc[R_LIGHTSPEC].rgb * s;
#endif
#if (defined(SHCNF_SM2_ENABLE_AOMAP) || (SHADER_VERSION >= 0x30)) && !defined(SH_DISABLE_AOMAP) && NUM_TEXCOORD > 0 && !KLV_FIXED_REGISTERS
    if (pc[R_MAPSELECT].x > 0.5)
        c.rgb *= texture(ps5, vTex01.xy).r;
#endif
#ifdef SH_ENABLE_COLORSCALE
    c.rgb *= pc[R_COLORSCALE].rgb;
#endif
#if defined(SHCNF_HAIR) && !KLV_FIXED_REGISTERS
    c.a *= pc[R_TEXMUL].a;
#endif
#ifdef SH_OUTPUT_SHADOW
    c = vec4(pc[R_SHADOW].rgb, pc[R_SHADOW].a * c.a);
#endif
#if !KLV_FIXED_REGISTERS
    c.rgb = mix(pc[R_FOGCOLOR].rgb, c.rgb, vFog);
#endif
#if defined(SH_OUTPUT_DEPTH)
    oColor = klvDepthColour();
#elif defined(SH_OUTPUT_DEPTHTEX)
    if (c.a < 0.5)
        discard;
    oColor = klvDepthColour();
#else
    oColor = c;
#endif
}
)";

Constants fixedVertexConstants()
{
    return {floatReg("TextureMatrix", 2, 2),          floatReg("AmbientLightCol", 4),
            floatReg("ParallelLightDir", 6, 2),       floatReg("ParallelLightDiffuse", 8, 2),
            floatReg("MaterialAmbient", 10),          floatReg("MaterialDiffuse", 11),
            floatReg("mViewProj", 14, 4, true),       floatReg("mLocalViewArray", 18, 75, true)};
}

Constants modelPixelConstants()
{
    return {floatReg("MaterialSpecular", 0),    floatReg("FogColor", 1),
            floatReg("shColorScale", 2),        floatReg("shStGrassBlendScale", 3),
            floatReg("shMultiTexParam", 4),     floatReg("shNormalBlendFactor", 5),
            floatReg("TexMulCol", 6),           floatReg("ParallelLightDir", 7),
            floatReg("ParallelLightSpecular", 8), floatReg("shShadowColor", 9),
            floatReg("MapSelect", 10),
            // The colour layers bind in order to BaseSampler, ColorSampler0,
            // ColorSampler1 and ColorSampler2; no body samples an
            // environment map.
            sampler("BaseSampler", 0),          sampler("ColorSampler0", 1),
            sampler("ColorSampler1", 2),        sampler("ColorSampler2", 3),
            sampler("SamplerNormal", 4),        sampler("SamplerAO", 5),
            sampler("SamplerSpe", 6),           sampler("shSamplerNormalBlend", 7)};
}

// ---- effect shaders ------------------------------------------------------------------

// Programs 256 and 257: the ground mesh of the shadow projector. The
// vertex stage takes the mesh through WorldViewProj (the view's view and
// projection) and hands on the clip position; the pixel stage looks the
// shadow image up where that position falls in the shadow child's wider
// picture (PreRenderScale: its margin scale) and fades it by the band's
// texture on stage 1.
const char* const kGroundShadow = R"(
#if IS_PS
uniform vec4 pc[224];
uniform sampler2D ps0;
uniform sampler2D ps1;
in vec2 vTex;
in vec4 vClip;
out vec4 oColor;
void main()
{
#if defined(SH_OUTPUT_DEPTH) || defined(SH_OUTPUT_DEPTHTEX)
    // The ground under the shadow gave the depth picture its depth already.
    discard;
#endif
    vec2 ndc = vClip.xy / vClip.w;
    vec2 uv = vec2(ndc.x, -ndc.y) * 0.5 / max(pc[0].xy, vec2(1e-6)) + 0.5;
    float shadow = texture(ps0, uv).a * texture(ps1, vTex).a;
    oColor = vec4(0.0, 0.0, 0.0, shadow);
}
#else
uniform vec4 vc[256];
in vec4 aPosition;
in vec2 aTexCoord0;
out vec2 vTex;
out vec4 vClip;
void main()
{
    vec4 p = vec4(aPosition.xyz, 1.0);
    // c0..c3: the matrix's columns (written transposed), so that each
    // component is the position times one column.
    vClip = vec4(dot(p, vc[0]), dot(p, vc[1]), dot(p, vc[2]), dot(p, vc[3]));
    gl_Position = vClip;
    vTex = aTexCoord0;
}
#endif
)";

// The crowd (16386 to 16388). Billboards: aPosition.xyz the cell's centre,
// aPosition.w its colour packed as 1 + r/2^8 + g/2^16 + b/2^24,
// aTexCoord0.xy the texture coordinate and .zw the corner (+-1, +-1),
// opened along the camera's right (c4) and up (c5) axes by the half sizes
// in c6. Ribbons: position, vertex colour, texture coordinate. c0..c3: the
// world-view-projection as the stadium-object programs take it.
const char* const kCrowd = R"(
#if IS_PS
uniform sampler2D ps0;
in vec4 vColor;
in vec2 vTex;
out vec4 oColor;
void main()
{
    oColor = texture(ps0, vTex) * vColor;
}
#else
uniform vec4 vc[256];
in vec4 aPosition;
in vec4 aTexCoord0;
#if KLV_CROWD_RIBBON
in vec4 aColor0;
#endif
out vec4 vColor;
out vec2 vTex;
void main()
{
#if KLV_CROWD_RIBBON
    vec4 p = vec4(aPosition.xyz, 1.0);
    vColor = aColor0;
#else
    vec3 centre = aPosition.xyz;
    vec3 corner = vc[4].xyz * (aTexCoord0.z * vc[6].x) + vc[5].xyz * (aTexCoord0.w * vc[6].y);
    vec4 p = vec4(centre + corner, 1.0);
    // Unpacked a byte at a time; every step is exact in 32-bit floats.
    float f = (aPosition.w - 1.0) * 256.0;
    float r = floor(f);
    f = (f - r) * 256.0;
    float g = floor(f);
    float b = floor((f - g) * 256.0 + 0.5);
    vColor = vec4(vec3(r, g, b) / 255.0, 1.0);
#endif
    vTex = aTexCoord0.xy;
    gl_Position = mat4(vc[0], vc[1], vc[2], vc[3]) * p;
}
#endif
)";

const char* const kPostEffectVertex = R"(
in vec4 aPosition;
#if KLV_ENTRY_XYZW_ST || KLV_ENTRY_BLUR
in vec2 aTexCoord0;
#endif
out vec2 vTex;
out vec4 vBlur01;
out vec4 vBlur23;
uniform vec4 vc[256];
void main()
{
#if KLV_ENTRY_XYZ
    gl_Position = vec4(aPosition.xyz, 1.0);
    vTex = vec2(0.0);
#else
    gl_Position = aPosition;
    vTex = aTexCoord0;
#endif
#if KLV_ENTRY_BLUR
    // Four taps around the pixel; vc[0].xy is the size of one texel.
    vBlur01 = vec4(vTex - vc[0].xy, vTex + vec2(vc[0].x, -vc[0].y));
    vBlur23 = vec4(vTex + vec2(-vc[0].x, vc[0].y), vTex + vc[0].xy);
#else
    vBlur01 = vec4(vTex, vTex);
    vBlur23 = vec4(vTex, vTex);
#endif
}
)";

const char* const kPostEffectPixel = R"(
uniform vec4 pc[224];
uniform sampler2D ps0;
uniform sampler2D ps1;
uniform sampler2D ps2;
uniform sampler2D ps3;
in vec2 vTex;
in vec4 vBlur01;
in vec4 vBlur23;
out vec4 oColor;
void main()
{
#if KLV_ENTRY_THROUGH
    oColor = texture(ps0, vTex);
#elif KLV_ENTRY_FILL
    vec4 c = pc[0];
#if KLV_FILL_LAYERS > 1
    c *= texture(ps0, vTex);
#endif
#if KLV_FILL_LAYERS > 2
    c *= texture(ps1, vTex);
#endif
#if KLV_FILL_LAYERS > 3
    c *= texture(ps2, vTex);
#endif
    oColor = c;
#elif KLV_ENTRY_BLUR
    vec4 c = texture(ps0, vBlur01.xy) + texture(ps0, vBlur01.zw) + texture(ps0, vBlur23.xy) +
             texture(ps0, vBlur23.zw);
    oColor = vec4(c.rgb * 0.25, pc[0].a);
#elif KLV_ENTRY_CAPTURE
    // The copy of the capture layers, opaque: what other screens show of a
    // capture must not let through what lies behind it. Read-backs take the
    // target's own byte order, so nothing is swapped here.
    oColor = vec4(texture(ps0, vTex).rgb, 1.0);
#else
    // Colour adjust: scale, then contrast around the middle grey.
    vec4 c = texture(ps0, vTex) * pc[0];
    c.rgb = (c.rgb - 0.5) * pc[1].x + 0.5 + pc[1].y;
    oColor = clamp(c, 0.0, 1.0);
#endif
}
)";

const char* const kStadiumObj = R"(
#if defined(SHPS_VSINPUT_ST)
#define KLV_TEX 1
#else
#define KLV_TEX 0
#endif
#if IS_PS
uniform vec4 pc[224];
uniform sampler2D ps0;
in vec4 vColor;
in vec2 vTex;
in float vFog;
out vec4 oColor;
// The depth output of the depth child's scene: the view depth (the clip w)
// as a 24-bit fraction of 1024 units, red the high byte, green the middle,
// blue the low byte, so that 8-bit targets keep it and point sampling reads
// it back exactly. The child clears to red 1, the far end.
vec4 klvDepthColour()
{
    float v = clamp((1.0 / gl_FragCoord.w) / 1024.0, 0.0, 1.0) * 16777215.0;
    float hi = floor(v / 65536.0);
    v -= hi * 65536.0;
    float mid = floor(v / 256.0);
    float lo = floor(v - mid * 256.0);
    return vec4(hi, mid, lo, 255.0) / 255.0;
}
void main()
{
    vec4 c = vColor;
#if KLV_TEX
    c *= texture(ps0, vTex);
#endif
#ifdef SHPS_ENABLE_FOG
    // FogParameter: x start, y 1 / (end - start); FogColor.
    c.rgb = mix(pc[1].rgb, c.rgb, vFog);
#endif
#if defined(SH_OUTPUT_DEPTH)
    oColor = klvDepthColour();
#elif defined(SH_OUTPUT_DEPTHTEX)
    if (c.a < 0.5)
        discard;
    oColor = klvDepthColour();
#else
    oColor = c;
#endif
}
#else
uniform vec4 vc[256];
#ifdef SHPS_VSINPUT_XYZW
in vec4 aPosition;
#else
in vec3 aPosition;
#endif
#ifdef SHPS_VSINPUT_NORMAL
in vec3 aNormal;
#endif
#ifdef SHPS_VSINPUT_COLOR
in vec4 aColor0;
#endif
#if KLV_TEX
in vec2 aTexCoord0;
#endif
out vec4 vColor;
out vec2 vTex;
out float vFog;
void main()
{
#ifdef SHPS_VSINPUT_XYZW
    vec4 p = aPosition;
#else
    vec4 p = vec4(aPosition, 1.0);
#endif
    // c0..c3 the object's world-view-projection (rows), c12 the clip vector.
    gl_Position = mat4(vc[0], vc[1], vc[2], vc[3]) * p;
#ifdef SHPS_VSINPUT_COLOR
    vec4 c = aColor0;
#else
    vec4 c = vc[22];
#endif
#ifdef SHPS_VSINPUT_NORMAL
    // c13 light direction, c14 light colour, c18 ambient.
    float l = max(dot(normalize(aNormal + vec3(0.0, 1e-6, 0.0)), -vc[13].xyz), 0.0);
    c.rgb *= vc[14].rgb * l + vc[18].rgb;
#endif
    vColor = c;
#if KLV_TEX
    vTex = aTexCoord0;
#else
    vTex = vec2(0.0);
#endif
    float depth = gl_Position.w / max(vc[12].y, 1.0);
    vFog = clamp(1.0 - depth, 0.0, 1.0);
}
#endif
)";

// The depth-of-field and depth atmosphere programs (2048..2055). The depth
// picture on ps1 holds the view depth as a 24-bit fraction of 1024 units
// (red high byte, green middle, blue low; see the depth output above).
//
// 2048 atmosphere: DepthAtmosParam = (near start, far end) of the 256-texel
//      curve on ps2, read at the texel of the pixel's depth. Each texel's
//      byte over 127 is a factor (127 leaves the picture as it is): alpha
//      the contrast about middle grey, red the red channel, green the blue
//      channel (the curve writes it as the mirror of red, so that a warm
//      near range turns the far range blue and the other way round).
// 2049 merge: DepthParam = (near, far) of the depth-of-field curve on ps2
//      (its alpha: 0.5 sharp, below in front of the focus, above behind).
//      Writes the picture with that value in alpha.
// 2051 near blur: the 2 x 2 mean of the merge at half size; alpha the
//      largest near amount of the four, max(0.5 - curve, 0), 0..0.5.
// 2052 the same again to quarter size.
// 2053 / 2054 five taps along x / y; alpha the larger of their mean and
//      BlurNearLowLimit times the largest of them, so that the horizontal
//      pass spreads the near blur past an object's edge.
// 2055 near blend: the blurred colour with alpha = amount x scale + bias
//      (DepthBlurNear_BlendParam), blended over the picture by alpha.
// 2050 far blur: seven taps along DepthBlurFar_TexOffset spread over up to
//      three texels by the far amount (curve - 0.5) x 2 of the centre, each
//      tap weighted by its own far amount so that sharp things in front do
//      not bleed into the blur; alpha stays the centre's curve value.
const char* const kDof = R"(
uniform vec4 pc[224];
uniform sampler2D ps0;
uniform sampler2D ps1;
uniform sampler2D ps2;
in vec2 vTex;
out vec4 oColor;
float depthAt(vec2 t)
{
    vec3 b = floor(texture(ps1, t).rgb * 255.0 + 0.5);
    return (b.r * 65536.0 + b.g * 256.0 + b.b) * (1024.0 / 16777215.0);
}
// Where a depth falls on a 256-texel curve spanning the range r.
vec2 curveAt(float z, vec2 r)
{
    float u = (z - r.x) / max(r.y - r.x, 1e-6);
    return vec2((clamp(u, 0.0, 1.0) * 255.0 + 0.5) / 256.0, 0.5);
}
float nearAmount(vec4 c) { return max(0.5 - c.a, 0.0); }
float farAmount(vec4 c) { return clamp((c.a - 0.5) * 2.0, 0.0, 1.0); }
void main()
{
#if KLV_ENTRY_ATMOSPHERE
    vec4 c = texture(ps0, vTex);
    vec4 k = texture(ps2, curveAt(depthAt(vTex), pc[0].xy)) * (255.0 / 127.0);
    vec3 v = (c.rgb - 0.5) * k.a + 0.5;
    oColor = vec4(clamp(v * vec3(k.r, 1.0, k.g), 0.0, 1.0), c.a);
#elif KLV_ENTRY_MERGE
    float curve = texture(ps2, curveAt(depthAt(vTex), pc[0].xy)).a;
    oColor = vec4(texture(ps0, vTex).rgb, curve);
#elif KLV_ENTRY_BLUR_NEAR || KLV_ENTRY_BLUR_NEAR2
#if KLV_ENTRY_BLUR_NEAR
    vec2 o = pc[1].xy * 0.5;
#else
    vec2 o = pc[0].xy * 0.5;
#endif
    vec4 t0 = texture(ps0, vTex + vec2(-o.x, -o.y));
    vec4 t1 = texture(ps0, vTex + vec2(o.x, -o.y));
    vec4 t2 = texture(ps0, vTex + vec2(-o.x, o.y));
    vec4 t3 = texture(ps0, vTex + vec2(o.x, o.y));
#if KLV_ENTRY_BLUR_NEAR
    float a = max(max(nearAmount(t0), nearAmount(t1)), max(nearAmount(t2), nearAmount(t3)));
#else
    float a = max(max(t0.a, t1.a), max(t2.a, t3.a));
#endif
    oColor = vec4((t0.rgb + t1.rgb + t2.rgb + t3.rgb) * 0.25, a);
#elif KLV_ENTRY_BLUR_NEAR_H || KLV_ENTRY_BLUR_NEAR_V
#if KLV_ENTRY_BLUR_NEAR_H
    vec2 step = vec2(pc[1].x, 0.0);
#else
    vec2 step = vec2(0.0, pc[1].y);
#endif
    vec4 sum = vec4(0.0);
    float most = 0.0;
    for (int i = -2; i <= 2; ++i) {
        vec4 t = texture(ps0, vTex + step * float(i));
        sum += t;
        most = max(most, t.a);
    }
    sum *= 0.2;
    oColor = vec4(sum.rgb, max(sum.a, pc[0].x * most));
#elif KLV_ENTRY_BLUR_FAR
    vec4 centre = texture(ps0, vTex);
    vec2 o = pc[1].xy * farAmount(centre);
    vec3 sum = centre.rgb;
    float weight = 1.0;
    for (int i = 1; i <= 3; ++i) {
        vec4 a = texture(ps0, vTex + o * float(i));
        vec4 b = texture(ps0, vTex - o * float(i));
        sum += a.rgb * farAmount(a) + b.rgb * farAmount(b);
        weight += farAmount(a) + farAmount(b);
    }
    oColor = vec4(sum / weight, centre.a);
#else
    vec4 blur = texture(ps0, vTex);
    oColor = vec4(blur.rgb, clamp(blur.a * pc[0].x + pc[0].y, 0.0, 1.0));
#endif
}
)";

const char* const kBillLight = R"(
#if IS_PS
uniform vec4 pc[224];
uniform sampler2D ps0;
in vec4 vColor;
in vec2 vTex;
in float vDepth;
out vec4 oColor;
void main()
{
#if defined(SH_OUTPUT_DEPTH) || defined(SH_OUTPUT_DEPTHTEX)
    // Glows are not surfaces: they leave the depth picture alone.
    discard;
#endif
    vec4 c = texture(ps0, vTex) * vColor;
    float fog = clamp((vDepth - pc[0].x) * pc[0].y, 0.0, 1.0);
    oColor = vec4(c.rgb * (1.0 - fog) + pc[1].rgb * fog * c.a, c.a);
}
#else
uniform vec4 vc[256];
in vec4 aPosition;
in vec4 aColor0;
in vec2 aTexCoord0;
out vec4 vColor;
out vec2 vTex;
out float vDepth;
void main()
{
    // c0..c3 the view, c4..c7 the projection (transposed rows).
    vec4 v = mat4(vc[0], vc[1], vc[2], vc[3]) * vec4(aPosition.xyz, 1.0);
    gl_Position = mat4(vc[4], vc[5], vc[6], vc[7]) * v;
    vColor = aColor0;
    vTex = aTexCoord0;
    vDepth = -v.z;
}
#endif
)";

struct Body {
    const char* text;
    Constants constants;
    std::vector<std::string> defines;  // extra name/value pairs
};

Constants namedFloats(std::initializer_list<const char*> names, std::uint16_t first = 0)
{
    Constants out;
    std::uint16_t r = first;
    for (const char* n : names)
        out.push_back(floatReg(n, r++));
    return out;
}

// Whether the macros build for the low level, whose techniques all draw
// through the fixed-register routines.
bool lowLevel(const std::vector<std::string>& macros)
{
    for (std::size_t i = 0; i + 1 < macros.size(); i += 2)
        if (macros[i] == "SHADER_VERSION")
            return macros[i + 1] == "0x11";
    return false;
}

Body bodyOf(std::uint32_t stage, const std::string& source, const std::string& entry,
            const std::vector<std::string>& macros)
{
    if (source.rfind("shmsPlayer_", 0) == 0 || source.rfind("shmsStadium_", 0) == 0) {
        const bool normal = source.find("_normal") != std::string::npos;
        const bool colour = source.find("diffuse") != std::string::npos;
        const bool fixed = lowLevel(macros);
        Body b{stage == 0 ? kModelVertex : kModelPixel,
               stage == 1 ? (fixed ? Constants{} : modelPixelConstants())
                          : (fixed ? fixedVertexConstants() : modelVertexConstants()),
               {"KLV_NORMALMAP", normal ? "1" : "0", "KLV_VCOLOR", colour ? "1" : "0", "KLV_FIXED_REGISTERS",
                fixed ? "1" : "0"}};
        return b;
    }
    if (source == "shpsSolidGrass.vsh") {
        if (stage == 0)
            return {kGroundShadow, {floatReg("WorldViewProj", 0, 4, true), floatReg("shClipDist", 4)}, {}};
        return {kGroundShadow, {floatReg("PreRenderScale", 0), sampler("BaseSampler", 0)}, {}};
    }
    if (source == "shpsCrowd.vsh") {
        if (stage == 1)
            return {kCrowd, {sampler("BaseSampler", 0)}, {}};
        return {kCrowd, {floatReg("WorldViewProj", 0, 4, true), floatReg("CameraRight", 4), floatReg("CameraUp", 5),
                         floatReg("CornerScale", 6)},
                {"KLV_CROWD_RIBBON", entry == "vs_ribbon" ? "1" : "0"}};
    }
    if (source == "shpsPostEffect.vsh") {
        if (stage == 0) {
            if (entry == "vs_through_xyz")
                return {kPostEffectVertex, {}, {"KLV_ENTRY_XYZ", "1"}};
            if (entry == "vs_fullscreen_blur")
                return {kPostEffectVertex, {floatReg("BlurTexelSize", 0)}, {"KLV_ENTRY_BLUR", "1"}};
            return {kPostEffectVertex, {}, {"KLV_ENTRY_XYZW_ST", "1"}};
        }
        if (entry == "fs_through_xyzw_st")
            return {kPostEffectPixel, {}, {"KLV_ENTRY_THROUGH", "1"}};
        if (entry.rfind("fs_fill", 0) == 0) {
            const std::string layers = entry == "fs_fill" ? "1" : entry.substr(7);
            return {kPostEffectPixel, {floatReg("FillColor", 0)}, {"KLV_ENTRY_FILL", "1", "KLV_FILL_LAYERS", layers}};
        }
        if (entry == "fs_fullscreen_blur")
            return {kPostEffectPixel, {floatReg("FullScreenBlurAlpha", 0)}, {"KLV_ENTRY_BLUR", "1"}};
        if (entry == "fs_capture")
            return {kPostEffectPixel, {}, {"KLV_ENTRY_CAPTURE", "1"}};
        return {kPostEffectPixel, namedFloats({"ColorAdjustScale", "shCaContParam"}), {"KLV_ENTRY_ADJUST", "1"}};
    }
    if (source == "shpsStadiumObj.vsh") {
        if (stage == 0)
            return {kStadiumObj, {floatReg("WorldViewProj", 0, 4, true)}, {}};
        return {kStadiumObj, namedFloats({"FogParameter", "FogColor"}), {}};
    }
    if (source == "shpsPostEffectDof.vsh") {
        static const std::map<std::string, std::pair<const char*, std::vector<const char*>>> kEntries = {
            {"fs_depth_atmosphere", {"KLV_ENTRY_ATMOSPHERE", {"DepthAtmosParam"}}},
            {"fs_depth_merge", {"KLV_ENTRY_MERGE", {"DepthParam"}}},
            {"fs_depth_blur_far", {"KLV_ENTRY_BLUR_FAR", {"DepthParam", "DepthBlurFar_TexOffset"}}},
            {"fs_depth_blur_near", {"KLV_ENTRY_BLUR_NEAR", {"DepthParam", "BlurNearTextureSizeInverse"}}},
            {"fs_depth_blur_near2", {"KLV_ENTRY_BLUR_NEAR2", {"BlurNearTextureSizeInverse"}}},
            {"fs_depth_blur_near_h", {"KLV_ENTRY_BLUR_NEAR_H", {"BlurNearLowLimit", "BlurNearTextureSizeInverse"}}},
            {"fs_depth_blur_near_v", {"KLV_ENTRY_BLUR_NEAR_V", {"BlurNearLowLimit", "BlurNearTextureSizeInverse"}}},
            {"fs_depth_blur_near_blend", {"KLV_ENTRY_BLUR_BLEND", {"DepthBlurNear_BlendParam"}}},
        };
        const auto it = kEntries.find(entry);
        Body b{kDof, {}, {}};
        if (it != kEntries.end()) {
            b.defines = {it->second.first, "1"};
            std::uint16_t r = 0;
            for (const char* n : it->second.second)
                b.constants.push_back(floatReg(n, r++));
        }
        return b;
    }
    if (source == "shpsBillboardLight.vsh") {
        if (stage == 0)
            return {kBillLight, {}, {}};
        return {kBillLight, namedFloats({"FogParameter", "FogColor"}), {}};
    }
    // No body of ours: a shader that draws nothing visible, so the pack
    // still holds every name.
    return {stage == 0 ? "in vec4 aPosition;\nvoid main() { gl_Position = aPosition; }\n"
                       : "out vec4 oColor;\nvoid main() { oColor = vec4(0.0); }\n",
            {},
            {}};
}

}  // namespace

zqShaderObjectDesc makeObject(std::uint32_t stage, const std::string& sourceFile, const std::string& entryPoint,
                              const std::vector<std::string>& macros)
{
    Body body = bodyOf(stage, sourceFile, entryPoint, macros);
    std::string text = "#version 330 core\n";
    text += "// " + sourceFile + " " + entryPoint + "\n";
    auto define = [&text](const std::string& name, const std::string& value) {
        text += "#define " + name + " " + value + "\n";
    };
    for (std::size_t i = 0; i + 1 < macros.size(); i += 2)
        define(macros[i], macros[i + 1]);
    for (std::size_t i = 0; i + 1 < body.defines.size(); i += 2)
        define(body.defines[i], body.defines[i + 1]);
    // Counts the body tests in #if, when the macros do not give them.
    text += "#ifndef NUM_BONEINDEX\n#define NUM_BONEINDEX 0\n#endif\n";
    text += "#ifndef NUM_TEXCOORD\n#define NUM_TEXCOORD 1\n#endif\n";
    text += "#ifndef IS_PS\n#define IS_PS " + std::string(stage == 1 ? "1" : "0") + "\n#endif\n";
    text += "#ifndef SHADER_VERSION\n#define SHADER_VERSION 0x30\n#endif\n";
    text += "#ifndef KLV_NORMALMAP\n#define KLV_NORMALMAP 0\n#endif\n";
    text += "#ifndef KLV_VCOLOR\n#define KLV_VCOLOR 0\n#endif\n";
    text += "#ifndef KLV_FIXED_REGISTERS\n#define KLV_FIXED_REGISTERS 0\n#endif\n";
    text += body.text;
    zqShaderObjectDesc d;
    d.stage = stage;
    d.source = std::move(text);
    d.constants = std::move(body.constants);
    return d;
}

}  // namespace shaderpack
