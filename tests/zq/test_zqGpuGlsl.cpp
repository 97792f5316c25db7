// Every GLSL source the device layer generates compiles: the default vertex
// shader of each predefined vertex format and the two default pixel shaders,
// checked with the reference GLSL compiler (glslang-tools).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "zq/zqGpuVertex.h"

TEST(GpuGlsl, DefaultShadersCompile)
{
    ASSERT_EQ(std::system("glslangValidator --version > /dev/null 2>&1"), 0)
        << "glslangValidator is missing (scripts/deps.sh installs glslang-tools)";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("klv_glsl_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // One run of the compiler over every source; it names the stage after
    // the file's extension and fails when any of them does not compile.
    std::string command = "glslangValidator";
    auto add = [&](const std::string& name, const char* source) {
        ASSERT_NE(source, nullptr) << name;
        const std::filesystem::path file = dir / name;
        std::ofstream(file) << source;
        command += " \"" + file.string() + "\"";
    };
    for (std::uint32_t i = 1; i <= 24; ++i)
        add("format" + std::to_string(i) + ".vert", zqGpuDefaultVertexShaderSource(i));
    add("plain.frag", zqGpuDefaultPixelShaderSource(false));
    add("textured.frag", zqGpuDefaultPixelShaderSource(true));
    const std::filesystem::path log = dir / "compile.log";
    const int answer = std::system((command + " > \"" + log.string() + "\" 2>&1").c_str());
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(answer, 0) << text;
    std::filesystem::remove_all(dir);
}
