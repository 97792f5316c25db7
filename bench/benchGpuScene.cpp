// Frames a second of the GL graphics backend at 1280x720: a pitch, 23 boxes
// standing in for the players and the referee, a sphere for the ball and the
// two goal frames, each lit by one directional light, drawn through the
// device layer and presented every frame without waiting for the display.
//
//   bench_gpu_scene [seconds]
//
// It draws on the display in DISPLAY; without one it starts an X server of
// its own (Xvfb), where Mesa's software renderer draws.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/pfGpuGl.h"
#include "platform/pfWindow.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuShader.h"
#include "zq/zqGpuVertex.h"
#include "zq/zqMath.h"

extern char** environ;

namespace {

constexpr std::uint32_t kWidth = 1280, kHeight = 720;

// ---- a display -----------------------------------------------------------------

pid_t gServer = -1;

void stopServer()
{
    if (gServer > 0) {
        kill(gServer, SIGTERM);
        int status = 0;
        waitpid(gServer, &status, 0);
        gServer = -1;
    }
}

bool ownDisplay()
{
    int fds[2];
    if (access("/usr/bin/Xvfb", X_OK) != 0 || pipe(fds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    std::string args[] = {"/usr/bin/Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1920x1080x24"};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(),
                    args[5].data(), args[6].data(), args[7].data(), nullptr};
    const int rc = posix_spawn(&gServer, args[0].c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    char c;
    while (rc == 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (rc != 0 || number.empty())
        return false;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

// ---- row-vector matrices, depth 0..1 ----------------------------------------------

zqMatrix multiply(const zqMatrix& a, const zqMatrix& b)
{
    zqMatrix out;
    zqMatrixMultiply(&out, &a, &b);
    return out;
}

zqMatrix placement(float sx, float sy, float sz, float x, float y, float z)
{
    zqMatrix m;
    zqMatrixIdentity(&m);
    m.m[0][0] = sx;
    m.m[1][1] = sy;
    m.m[2][2] = sz;
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

zqMatrix lookAt(const float eye[3], const float at[3])
{
    float z[3] = {at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]};
    float l = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
    for (float& v : z)
        v /= l;
    // x = up x z with up = (0, 1, 0); y = z x x.
    float x[3] = {z[2], 0.0f, -z[0]};
    l = std::sqrt(x[0] * x[0] + x[2] * x[2]);
    x[0] /= l;
    x[2] /= l;
    const float y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
    zqMatrix m;
    zqMatrixIdentity(&m);
    for (int i = 0; i < 3; ++i) {
        m.m[i][0] = x[i];
        m.m[i][1] = y[i];
        m.m[i][2] = z[i];
    }
    m.m[3][0] = -(x[0] * eye[0] + x[1] * eye[1] + x[2] * eye[2]);
    m.m[3][1] = -(y[0] * eye[0] + y[1] * eye[1] + y[2] * eye[2]);
    m.m[3][2] = -(z[0] * eye[0] + z[1] * eye[1] + z[2] * eye[2]);
    return m;
}

zqMatrix perspective(float fovY, float aspect, float zn, float zf)
{
    zqMatrix m;
    std::memset(&m, 0, sizeof m);
    const float ys = 1.0f / std::tan(fovY / 2.0f);
    m.m[0][0] = ys / aspect;
    m.m[1][1] = ys;
    m.m[2][2] = zf / (zf - zn);
    m.m[2][3] = 1.0f;
    m.m[3][2] = -zn * zf / (zf - zn);
    return m;
}

// ---- meshes ------------------------------------------------------------------------

struct Vertex {
    float x, y, z, nx, ny, nz;
};

struct Mesh {
    std::uint32_t baseVertex, vertices, startIndex, indices;
};

Mesh addBox(std::vector<Vertex>& v, std::vector<std::uint16_t>& idx)
{
    Mesh m{static_cast<std::uint32_t>(v.size()), 24, static_cast<std::uint32_t>(idx.size()), 36};
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& f : n) {
        // Two axes across the face.
        const float a[3] = {f[1] != 0 || f[2] != 0 ? 1.0f : 0.0f, f[0] != 0 ? 1.0f : 0.0f, 0.0f};
        const float b[3] = {f[1] * a[2] - f[2] * a[1], f[2] * a[0] - f[0] * a[2], f[0] * a[1] - f[1] * a[0]};
        const std::uint16_t first = static_cast<std::uint16_t>(v.size() - m.baseVertex);
        for (int k = 0; k < 4; ++k) {
            const float s = (k & 1) ? 0.5f : -0.5f, t = (k & 2) ? 0.5f : -0.5f;
            v.push_back({f[0] * 0.5f + a[0] * s + b[0] * t, f[1] * 0.5f + a[1] * s + b[1] * t,
                         f[2] * 0.5f + a[2] * s + b[2] * t, f[0], f[1], f[2]});
        }
        for (std::uint16_t i : {0, 1, 2, 2, 1, 3})
            idx.push_back(static_cast<std::uint16_t>(first + i));
    }
    return m;
}

Mesh addSphere(std::vector<Vertex>& v, std::vector<std::uint16_t>& idx, int slices, int stacks)
{
    Mesh m{static_cast<std::uint32_t>(v.size()), 0, static_cast<std::uint32_t>(idx.size()), 0};
    for (int i = 0; i <= stacks; ++i) {
        const float phi = 3.14159265f * static_cast<float>(i) / static_cast<float>(stacks);
        for (int j = 0; j <= slices; ++j) {
            const float theta = 6.2831853f * static_cast<float>(j) / static_cast<float>(slices);
            const float x = std::sin(phi) * std::cos(theta), y = std::cos(phi), z = std::sin(phi) * std::sin(theta);
            v.push_back({x * 0.5f, y * 0.5f, z * 0.5f, x, y, z});
        }
    }
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            const auto a = static_cast<std::uint16_t>(i * (slices + 1) + j);
            const auto b = static_cast<std::uint16_t>(a + slices + 1);
            for (std::uint16_t k : {a, b, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 1), b,
                                    static_cast<std::uint16_t>(b + 1)})
                idx.push_back(k);
        }
    m.vertices = static_cast<std::uint32_t>(v.size()) - m.baseVertex;
    m.indices = static_cast<std::uint32_t>(idx.size()) - m.startIndex;
    return m;
}

constexpr const char* kLitVertex =
    "#version 330 core\nuniform vec4 vc[256];\nin vec4 aPosition;\nin vec3 aNormal;\n"
    "out vec4 vColor0;\nout vec2 vTexCoord0;\nvoid main()\n{\n    vec4 p = aPosition;\n"
    "    gl_Position = vec4(dot(p, vc[4]), dot(p, vc[5]), dot(p, vc[6]), dot(p, vc[7]));\n"
    "    vec3 n = normalize(vec3(dot(aNormal, vc[8].xyz), dot(aNormal, vc[9].xyz), dot(aNormal, vc[10].xyz)));\n"
    "    float l = max(dot(n, -vc[12].xyz), 0.0);\n"
    "    vColor0 = vec4(vc[13].rgb * (0.35 + 0.65 * l), 1.0);\n    vTexCoord0 = vec2(0.0);\n}\n";
constexpr const char* kLitPixel =
    "#version 330 core\nin vec4 vColor0;\nin vec2 vTexCoord0;\nout vec4 oColor;\n"
    "void main()\n{\n    oColor = vColor0;\n}\n";

struct Object {
    const Mesh* mesh;
    zqMatrix world;
    float colour[4];
};

}  // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!display || !*display || (driver && std::strcmp(driver, "x11") != 0)) {
        if (!ownDisplay()) {
            std::fprintf(stderr, "bench_gpu_scene: no display and no Xvfb to make one\n");
            return 1;
        }
        std::atexit(stopServer);
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    pf::registerClass("benchGpuScene", &pf::defWindowProc);
    const pf::WindowHandle window = pf::createWindow("benchGpuScene", "KLVGAME benchmark", pf::WsVisible, 0, 0, 0,
                                                     kWidth, kHeight, nullptr);
    pf::GpuGlBackend gl;
    if (window == pf::kNoWindow || !gl.open(window)) {
        std::fprintf(stderr, "bench_gpu_scene: no OpenGL 3.3 context (%s)\n", gl.error().c_str());
        return 1;
    }
    pf::setGpuBackend(&gl);
    zqGpuDisplaySettings.renderWidth = zqGpuDisplaySettings.backBufferWidth = kWidth;
    zqGpuDisplaySettings.renderHeight = zqGpuDisplaySettings.backBufferHeight = kHeight;
    zqGpuDevice().autoDepth = true;
    // A fixed frame rate of its own: presents do not wait for the display.
    zqGpuSetFrameRate(1000.0f);
    if (zqGpuInit(window) != 0 || zqGpuCreateDevice() != 0) {
        std::fprintf(stderr, "bench_gpu_scene: the device could not be made\n");
        return 1;
    }
    zqGpuRestoreDefaultState();

    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    const Mesh box = addBox(vertices, indices);
    const Mesh ball = addSphere(vertices, indices, 24, 16);
    zqGpuVertexBuffer* vb = zqGpuCreateVertexBuffer(0, static_cast<std::uint32_t>(vertices.size() * sizeof(Vertex)));
    zqGpuIndexBuffer* ib = zqGpuCreateIndexBuffer(0, static_cast<std::uint32_t>(indices.size() * 2), pf::kGpuIndex16);
    vb->fill(vertices.data(), static_cast<std::uint32_t>(vertices.size() * sizeof(Vertex)));
    ib->fill(indices.data(), static_cast<std::uint32_t>(indices.size() * 2));
    const zqGpuVertexElement e[] = {{0, 0, zqGpuTypeFloat3, zqGpuSemPosition, 0},
                                    {0, 12, zqGpuTypeFloat3, zqGpuSemNormal, 0}};
    zqGpuVertexFormat* format = zqGpuCreateVertexFormat(e, 2);
    zqGpuVertexShader* vs = zqGpuCreateVertexShader(kLitVertex, static_cast<std::uint32_t>(std::strlen(kLitVertex)));
    zqGpuPixelShader* ps = zqGpuCreatePixelShader(kLitPixel, static_cast<std::uint32_t>(std::strlen(kLitPixel)));
    if (!vb || !ib || !format || !vs || !ps || vs->shader == pf::kGpuNone || ps->shader == pf::kGpuNone) {
        std::fprintf(stderr, "bench_gpu_scene: the scene could not be made (%s)\n", gl.error().c_str());
        return 1;
    }

    // The pitch (105 x 68), 23 bodies, the ball, two goals of two posts and
    // a bar each.
    std::vector<Object> scene;
    scene.push_back({&box, placement(105, 0.2f, 68, 0, -0.1f, 0), {0.15f, 0.55f, 0.2f, 1}});
    for (int i = 0; i < 23; ++i) {
        const float x = -45.0f + static_cast<float>(i % 6) * 18.0f + static_cast<float>(i / 6);
        const float z = -25.0f + static_cast<float>(i / 6) * 16.0f;
        static const float kKits[3][4] = {{0.8f, 0.1f, 0.1f, 1}, {0.1f, 0.2f, 0.8f, 1}, {0.1f, 0.1f, 0.1f, 1}};
        const float* c = kKits[i == 22 ? 2 : i < 11 ? 0 : 1];
        scene.push_back({&box, placement(0.6f, 1.8f, 0.4f, x, 0.9f, z), {c[0], c[1], c[2], 1}});
    }
    scene.push_back({&ball, placement(0.22f, 0.22f, 0.22f, 0, 0.11f, 0), {1, 1, 1, 1}});
    for (float side : {-52.5f, 52.5f}) {
        scene.push_back({&box, placement(0.12f, 2.44f, 0.12f, side, 1.22f, -3.66f), {1, 1, 1, 1}});
        scene.push_back({&box, placement(0.12f, 2.44f, 0.12f, side, 1.22f, 3.66f), {1, 1, 1, 1}});
        scene.push_back({&box, placement(0.12f, 0.12f, 7.44f, side, 2.44f, 0), {1, 1, 1, 1}});
    }

    pf::GpuBackend* b = zqGpuBackendIfDevice();
    const float eye[3] = {0, 35, -70}, at[3] = {0, 0, 0};
    const zqMatrix viewProjection =
        multiply(lookAt(eye, at), perspective(0.8f, static_cast<float>(kWidth) / static_cast<float>(kHeight), 1, 300));
    const float light[4] = {-0.3f, -0.8f, 0.5f, 0};
    zqGpuSetCullMode(0);
    zqGpuSetDepthEnable(1);
    zqGpuSetDepthWrite(1);
    zqGpuSetDepthFunc(7);  // less or equal
    std::uint64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    double elapsed = 0;
    do {
        zqGpuClear(0.3f, 0.45f, 0.7f, 1, 1, 0, 0x3F);
        zqGpuBindVertexShader(vs);
        zqGpuBindPixelShader(ps);
        zqGpu::setStreamSource(0, vb->handle(), 0, sizeof(Vertex));
        zqGpu::setIndices(ib->handle());
        b->setVertexShaderConstantF(12, light, 1);
        // The ball rolls, so that no two frames are alike.
        scene[24].world.m[3][0] = static_cast<float>(frames % 400) * 0.1f - 20.0f;
        for (const Object& o : scene) {
            zqMatrix wvp = multiply(o.world, viewProjection), t, w;
            zqMatrixTranspose(&t, &wvp);
            zqMatrixTranspose(&w, &o.world);
            b->setVertexShaderConstantF(4, &t.m[0][0], 4);
            b->setVertexShaderConstantF(8, &w.m[0][0], 3);
            b->setVertexShaderConstantF(13, o.colour, 1);
            zqGpuDrawIndexed(format, zqGpuTriangleList, o.mesh->vertices, o.mesh->indices, o.mesh->startIndex,
                             static_cast<std::int32_t>(o.mesh->baseVertex));
        }
        zqGpuEndScene();
        b->present();
        zqGpuBeginScene();
        SDL_PumpEvents();
        ++frames;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } while (elapsed < seconds);

    std::printf("renderer: %s\n", gl.renderer().c_str());
    std::printf("scene: %zu lit meshes a frame at %ux%u\n", scene.size(), kWidth, kHeight);
    std::printf("frames a second: %.1f (%llu frames in %.2f s)\n", static_cast<double>(frames) / elapsed,
                static_cast<unsigned long long>(frames), elapsed);
    zqGpu::setStreamSource(0, pf::kGpuNone, 0, 0);
    zqGpu::setIndices(pf::kGpuNone);
    zqGpuBindVertexShader(nullptr);
    zqGpuBindPixelShader(nullptr);
    format->release();
    vs->release();
    ps->release();
    vb->release();
    ib->release();
    zqGpuShutdown();
    pf::setGpuBackend(nullptr);
    return 0;
}
