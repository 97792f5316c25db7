/*
 * Each override turns its arguments into one line of text, appends it to a shared log and then
 * passes the same arguments to the GL backend, so noting does not change what gets drawn. A line
 * is the call's name followed by its arguments, separated by spaces. `canonicalCalls` depends on
 * that layout: it splits a line into words and finds a handle by its position. To compare two
 * devices, run the same scene on both, pass each log through `canonicalCalls` and compare the
 * resulting lists.
 */
#pragma once
// A GL backend that also notes the device work that reaches it (clears,
// draws, states, shaders, streams, textures and constant registers) in the
// recording device's words, so that a scene drawn on GL and on the
// recording device can be compared call by call. Handles differ between
// the two devices: `canonicalCalls` numbers them in order of first use.
#include <cstdarg>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/pfGpuGl.h"

namespace klvtest {

// The overrides call the base by its qualified name. An unqualified call would dispatch back to
// the override and recurse without end.
class NotedGl : public pf::GpuGlBackend {
public:
    // Lines in call order, with raw handles. Nothing here empties it, so a test that wants one
    // scene alone has to clear it first.
    std::vector<std::string> noted;

    // The attribute's 2 and 3 count the hidden `this` as argument 1, so the compiler can check
    // each format against its values.
    void note(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        // vsnprintf cuts a longer line to 255 characters and the terminator, which is ample for
        // the few numbers passed here. Constant arrays can be far longer and go through
        // `noteValues`.
        char line[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(line, sizeof line, format, args);
        va_end(args);
        noted.emplace_back(line);
    }
    // Builds the line in a string, so its length has no fixed limit. Floats are printed with %g,
    // which keeps six significant digits: values that differ only beyond those give equal lines.
    template <class T>
    void noteValues(const char* name, std::uint32_t first, const T* v, std::uint32_t n)
    {
        std::string text = std::string(name) + " " + std::to_string(first);
        // A null `v` leaves just the name and the first register.
        for (std::uint32_t k = 0; v && k < n; ++k) {
            char s[32];
            if constexpr (std::is_same_v<T, float>)
                std::snprintf(s, sizeof s, " %g", static_cast<double>(v[k]));
            else
                std::snprintf(s, sizeof s, " %d", v[k]);
            text += s;
        }
        noted.push_back(std::move(text));
    }

    std::uint32_t clear(std::uint32_t flags, std::uint32_t colour, float z, std::uint32_t stencil) override
    {
        note("Clear %u 0x%08x %g %u", flags, colour, static_cast<double>(z), stencil);
        return GpuGlBackend::clear(flags, colour, z, stencil);
    }
    std::uint32_t drawPrimitive(std::uint32_t type, std::uint32_t start, std::uint32_t count) override
    {
        note("DrawPrimitive %u %u %u", type, start, count);
        return GpuGlBackend::drawPrimitive(type, start, count);
    }
    std::uint32_t drawIndexedPrimitive(std::uint32_t type, std::int32_t base, std::uint32_t minIndex,
                                       std::uint32_t vertices, std::uint32_t start, std::uint32_t count) override
    {
        note("DrawIndexedPrimitive %u %d %u %u %u %u", type, base, minIndex, vertices, start, count);
        return GpuGlBackend::drawIndexedPrimitive(type, base, minIndex, vertices, start, count);
    }
    std::uint32_t drawPrimitiveUP(std::uint32_t type, std::uint32_t count, const void* data,
                                  std::uint32_t stride) override
    {
        // The vertex data itself is not noted, so two draws that differ only in their vertices
        // give the same line.
        note("DrawPrimitiveUP %u %u %u", type, count, stride);
        return GpuGlBackend::drawPrimitiveUP(type, count, data, stride);
    }
    void setRenderState(std::uint32_t state, std::uint32_t value) override
    {
        note("SetRenderState %u %u", state, value);
        GpuGlBackend::setRenderState(state, value);
    }
    void setTexture(std::uint32_t sampler, pf::GpuHandle texture) override
    {
        note("SetTexture %u %u", sampler, texture);
        GpuGlBackend::setTexture(sampler, texture);
    }
    void setSamplerState(std::uint32_t sampler, std::uint32_t state, std::uint32_t value) override
    {
        note("SetSamplerState %u %u %u", sampler, state, value);
        GpuGlBackend::setSamplerState(sampler, state, value);
    }
    void setVertexShader(pf::GpuHandle shader) override
    {
        note("SetVertexShader %u", shader);
        GpuGlBackend::setVertexShader(shader);
    }
    void setPixelShader(pf::GpuHandle shader) override
    {
        note("SetPixelShader %u", shader);
        GpuGlBackend::setPixelShader(shader);
    }
    void setVertexDeclaration(pf::GpuHandle declaration) override
    {
        note("SetVertexDeclaration %u", declaration);
        GpuGlBackend::setVertexDeclaration(declaration);
    }
    void setStreamSource(std::uint32_t stream, pf::GpuHandle buffer, std::uint32_t offset,
                         std::uint32_t stride) override
    {
        note("SetStreamSource %u %u %u %u", stream, buffer, offset, stride);
        GpuGlBackend::setStreamSource(stream, buffer, offset, stride);
    }
    void setIndices(pf::GpuHandle buffer) override
    {
        note("SetIndices %u", buffer);
        GpuGlBackend::setIndices(buffer);
    }
    void setVertexShaderConstantF(std::uint32_t first, const float* v, std::uint32_t count4) override
    {
        // `count4` counts registers of four values: first 10 and count4 2 note "10" and then eight
        // values.
        noteValues("SetVertexShaderConstantF", first, v, count4 * 4);
        GpuGlBackend::setVertexShaderConstantF(first, v, count4);
    }
    void setVertexShaderConstantI(std::uint32_t first, const std::int32_t* v, std::uint32_t count4) override
    {
        noteValues("SetVertexShaderConstantI", first, v, count4 * 4);
        GpuGlBackend::setVertexShaderConstantI(first, v, count4);
    }
    void setVertexShaderConstantB(std::uint32_t first, const std::int32_t* v, std::uint32_t count) override
    {
        // A boolean register holds one value, so the count is not multiplied by four.
        noteValues("SetVertexShaderConstantB", first, v, count);
        GpuGlBackend::setVertexShaderConstantB(first, v, count);
    }
    void setPixelShaderConstantF(std::uint32_t first, const float* v, std::uint32_t count4) override
    {
        // The line holds at most 256 values, or 64 registers, while the backend still gets the
        // full count: with count4 70, 256 of the 280 values are noted.
        noteValues("SetPixelShaderConstantF", first, v, count4 * 4 < 256 ? count4 * 4 : 256);
        GpuGlBackend::setPixelShaderConstantF(first, v, count4);
    }
    void setPixelShaderConstantI(std::uint32_t first, const std::int32_t* v, std::uint32_t count4) override
    {
        noteValues("SetPixelShaderConstantI", first, v, count4 * 4 < 256 ? count4 * 4 : 256);
        GpuGlBackend::setPixelShaderConstantI(first, v, count4);
    }
    void setPixelShaderConstantB(std::uint32_t first, const std::int32_t* v, std::uint32_t count) override
    {
        noteValues("SetPixelShaderConstantB", first, v, count < 256 ? count : 256);
        GpuGlBackend::setPixelShaderConstantB(first, v, count);
    }
};

// The calls of a log that NotedGl notes, with every resource handle replaced
// by its number in order of first use among resources of its kind (0 stays
// "none").
inline std::vector<std::string> canonicalCalls(const std::vector<std::string>& calls)
{
    // The field of a call that holds a handle, and its kind of resource.
    struct HandleField {
        const char* call;
        // Index of the word in the split line, where the call's name is word 0.
        int field;
        // Prefix of the new name and key of its numbering. Vertex and pixel shaders share 's', and
        // vertex and index buffers share 'b', so each pair draws from one sequence.
        char kind;
    };
    static const HandleField kFields[] = {{"SetTexture", 2, 't'},        {"SetVertexShader", 1, 's'},
                                          {"SetPixelShader", 1, 's'},    {"SetVertexDeclaration", 1, 'd'},
                                          {"SetStreamSource", 2, 'b'},   {"SetIndices", 1, 'b'}};
    // Calls that carry no handle and pass through with their words unchanged. A call in neither
    // table is dropped, so a log may hold other calls without upsetting the comparison.
    static const char* const kKept[] = {"Clear", "DrawPrimitive", "DrawIndexedPrimitive", "DrawPrimitiveUP",
                                        "SetRenderState", "SetSamplerState", "SetVertexShaderConstantF",
                                        "SetVertexShaderConstantI", "SetVertexShaderConstantB",
                                        "SetPixelShaderConstantF", "SetPixelShaderConstantI",
                                        "SetPixelShaderConstantB"};
    // Lives for the whole log, so a handle keeps its number from its first use to the last line.
    // Each call of the function starts again at 1.
    std::map<char, std::map<std::string, int>> numbers;
    std::vector<std::string> out;
    for (const std::string& line : calls) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;)
            words.push_back(w);
        if (words.empty())
            continue;
        bool kept = false;
        for (const char* k : kKept)
            kept = kept || words[0] == k;
        for (const HandleField& f : kFields) {
            // A handle call too short to have its field is not kept.
            if (words[0] != f.call || words.size() <= std::size_t(f.field))
                continue;
            kept = true;
            std::string& h = words[std::size_t(f.field)];
            if (h != "0") {
                auto& table = numbers[f.kind];
                // The size is read before the insertion, so a new handle gets the next number,
                // while emplace leaves a known one as it was. Textures 17, 5, 17 become t1, t2,
                // t1.
                const auto it = table.emplace(h, int(table.size()) + 1).first;
                h = std::string(1, f.kind) + std::to_string(it->second);
            }
        }
        if (!kept)
            continue;
        // Joining with single spaces also evens out any difference in spacing between the two
        // logs.
        std::string joined;
        for (const std::string& w : words)
            joined += (joined.empty() ? "" : " ") + w;
        out.push_back(std::move(joined));
    }
    return out;
}

}  // namespace klvtest
