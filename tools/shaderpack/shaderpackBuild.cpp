/*
 * Gathers the shaders a quality level asks for and serialises them into one block. packEntries
 * walks two sources, the enabled effect records and then the technique catalogue, and feeds both
 * through one Collector, which merges equal requests and reports clashes. Both sides build on the
 * same base macros, so a name reached from each can match. packBytes then turns the collected
 * entries into shader objects and a pack.
 */
#include <map>
#include <memory>

#include "tools/lib/klvShaderPackWriter.h"
#include "tools/lib/klvShaderWriter.h"
#include "tools/shaderpack/shaderpack.h"
#include "zq/zqEffect.h"
#include "zq/zqShaderManager.h"
#include "zq/zqTechnique.h"

namespace shaderpack {

namespace {

// Appends to a list it does not own and maps each name to a position in it; positions, unlike
// pointers, stay valid when the vector grows. The list must be empty at the start, as the index
// is.
class Collector {
public:
    Collector(std::vector<Entry>* out, std::string* error) : out(out), error(error) {}

    bool add(const std::string& name, std::uint32_t stage, const std::string& source, const std::string& entryPoint,
             const std::vector<std::string>& macros)
    {
        const auto it = index.find(name);
        if (it != index.end()) {
            const Entry& e = (*out)[it->second];
            // An equal request is met by the earlier entry, without building the object again.
            // Macros compare in order, so the same pairs in another order count as a clash.
            if (e.stage == stage && e.sourceFile == source && e.entryPoint == entryPoint && e.macros == macros)
                return true;
            *error = "two shaders are named \"" + name + "\"";
            return false;
        }
        Entry e;
        e.name = name;
        e.stage = stage;
        e.sourceFile = source;
        e.entryPoint = entryPoint;
        e.macros = macros;
        e.object = makeObject(stage, source, entryPoint, macros);
        index[name] = out->size();
        out->push_back(std::move(e));
        return true;
    }

private:
    std::vector<Entry>* out;
    std::string* error;
    std::map<std::string, std::size_t> index;
};

}  // namespace

bool packEntries(int quality, std::vector<Entry>* out, std::string* error)
{
    out->clear();
    // A local text lets the caller pass a null error, and being empty it also means that nothing
    // has failed so far.
    std::string failure;
    Collector c(out, &failure);
    const std::uint32_t mask = shaderQualityFeatureMask(quality);
    const char* vertexBase[8];
    const char* pixelBase[8];
    shaderBaseMacros(quality, false, vertexBase);
    shaderBaseMacros(quality, true, pixelBase);

    // The shared set: as its build asks for them.
    const std::vector<shaderRecord> records = shaderEnabledEffectRecords(mask);
    for (const shaderOutputVariant& variant : shaderOutputVariants) {
        // Variants of a kind other than 0 are built only when bit 0 of the feature mask is set.
        if (variant.kind != 0 && !(mask & 1u))
            continue;
        for (const shaderRecord& r : records) {
            // A record aliased for this kind gets no entry under its own name.
            if (r.alias[variant.kind] != shaderAliasOwn)
                continue;
            const std::string name =
                std::string(r.baseName) + variant.suffix + (r.stage == 0 ? ".pc.vso" : ".pc.pso");
            std::vector<std::string> macros;
            // An empty string ends the list just as a null does, even in the place of a value.
            for (std::uint32_t i = 0; i < shaderMacroMax && r.macros[i] && r.macros[i][0]; ++i)
                macros.emplace_back(r.macros[i]);
            macros = shaderVariantMacros(macros, r.stage == 0 ? vertexBase : pixelBase, variant);
            // Leaves just the record loop. The failure text stays set, which keeps the catalogue
            // loop from starting and makes the result false.
            if (!c.add(name, r.stage, r.sourceFile, r.entryPoint, macros))
                break;
        }
    }

    // The catalogue: every technique's records, as its program asks for them.
    std::unique_ptr<shaderTechnique*[]> catalogue(new shaderTechnique*[shaderCatalogueSlots]());
    // The array starts out zeroed, so a slot the build leaves alone reads as null and is skipped
    // below.
    shaderCatalogueBuild(quality, catalogue.get());
    for (std::uint32_t s = 0; s < shaderCatalogueSlots && failure.empty(); ++s) {
        const shaderTechnique* t = catalogue[s];
        if (!t)
            continue;
        for (int stage = 0; stage < 2; ++stage) {
            const auto& list = stage == 0 ? t->vertexRecords() : t->pixelRecords();
            for (const shaderCompileRecord& r : list) {
                const std::string name = shaderVariantFileName(r.fileName, shaderOutputVariants[0].suffix);
                const auto macros =
                    shaderVariantMacros(r.macros, stage == 0 ? vertexBase : pixelBase, shaderOutputVariants[0]);
                if (!c.add(name, std::uint32_t(stage), r.sourceFile, r.entryPoint, macros))
                    break;
            }
        }
    }
    // Reached on success and failure alike, since the loops above break rather than return. The
    // unique_ptr frees the array of pointers, not the techniques they point to.
    shaderCatalogueDestroy(catalogue.get());
    if (!failure.empty()) {
        if (error)
            *error = failure;
        // A failed run hands back no partial list.
        out->clear();
        return false;
    }
    return true;
}

std::vector<std::uint8_t> packBytes(int quality, std::string* error)
{
    std::vector<Entry> entries;
    if (!packEntries(quality, &entries, error))
        return {};
    std::vector<klvtools::ShaderPackItem> items;
    items.reserve(entries.size());
    for (const Entry& e : entries)
        items.push_back({e.name, klvtools::writeShaderObject(e.object)});
    return klvtools::writeShaderPack(items);
}

}  // namespace shaderpack
