#pragma once
// The shader manager: loads the shader pack of the graphics quality level
// at start-up, builds the shared shader set (post effects, grass, stadium
// objects, depth of field, billboard lights) and one program for every
// technique of the catalogue, and answers look-ups of a shader id's shaders
// and constants for the current output mode. Nothing is compiled on this
// road: every shader comes from the pack. Main (device) thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class zqGpuShader;
class zqGpuShaderConstant;
class zqShaderProgram;

// ---- macro lists -------------------------------------------------------------------

constexpr std::uint32_t shaderMacroMax = 32;

// Names and values alternate. The strings belong to whoever filled the
// list (static texts, or a technique's own copies).
struct shaderMacroList {
    const char* entries[shaderMacroMax] = {};
    std::uint32_t count = 0;

    void clear();
    // Copies a static list up to its first null or empty string, at most 32.
    void assign(const char* const* list);
    // Copies the other list's entries after the used ones; beyond 32 they
    // are dropped.
    void append(const shaderMacroList& other);
    // Appends one name/value pair; a string that does not fit is dropped.
    void appendPair(const char* name, const char* value);
    // Entries 0 and 1 become the pair, the count 2, the rest null.
    void setPair(const char* name, const char* value);
};

// ---- records -----------------------------------------------------------------------

// Alias codes of a record, per output mode.
constexpr std::uint32_t shaderAliasOwn = 0;
constexpr std::uint32_t shaderAliasNone = 1;
constexpr std::uint32_t shaderAliasMode0 = 2;

struct shaderRecord {
    std::uint32_t id = 0;
    std::uint32_t stage = 0;  // 0 vertex, 1 pixel
    std::uint32_t alias[4] = {};
    const char* baseName = nullptr;
    const char* sourceFile = nullptr;
    const char* entryPoint = nullptr;
    const char* const* constantNames = nullptr;
    std::uint32_t constantCount = 0;
    // Ends at the first null or empty string; at most 32.
    const char* macros[shaderMacroMax] = {};
};

// One shader of a technique as the pack holds it: the file name and the
// macros that its source was built with.
struct shaderCompileRecord {
    std::uint32_t value0 = 0;
    std::uint32_t value1 = 0;
    std::string sourceFile;
    std::string entryPoint;
    std::string fileName;
    std::vector<std::string> macros;  // at most 32 strings
};

// ---- output variants ---------------------------------------------------------------

struct shaderOutputVariant {
    std::uint32_t kind;
    const char* suffix;
    const char* macroName;   // null: no macros
    const char* macroValue;
};

constexpr std::uint32_t shaderOutputVariantCount = 3;
extern const shaderOutputVariant shaderOutputVariants[shaderOutputVariantCount];

// The macros of a compile record for one variant: the input macros, the
// eight base macros, then the variant's, cut at 32.
std::vector<std::string> shaderVariantMacros(const std::vector<std::string>& macros,
                                             const char* const* baseMacros,
                                             const shaderOutputVariant& variant);
// A file name with the variant suffix before its extension: the extension
// starts at the first "." that does not begin a leading "./" or "../";
// without one the suffix is appended.
std::string shaderVariantFileName(const std::string& name, const char* suffix);

// Vertex and pixel profile and the value of SHADER_VERSION by quality level.
struct shaderProfiles {
    const char* vertexProfile;
    const char* pixelProfile;
    const char* version;
};
shaderProfiles shaderProfilesOf(int quality);
// The eight base macro strings (four pairs) of a stage at a quality level.
void shaderBaseMacros(int quality, bool pixel, const char* out[8]);

// ---- shader sets -------------------------------------------------------------------

// The constant objects of one shader, in the order of its record's names;
// a name the shader lacks leaves a null object.
struct shaderConstantTable {
    std::vector<std::unique_ptr<zqGpuShaderConstant>> constants;
    std::uint32_t count() const { return std::uint32_t(constants.size()); }
};

struct shaderSetEntry {
    zqGpuShader* vertexShader = nullptr;  // one reference
    zqGpuShader* pixelShader = nullptr;   // one reference
    std::unique_ptr<shaderConstantTable> table;
    std::uint32_t alias = 0;
};

constexpr std::uint32_t shaderSetEmpty = 0;
constexpr std::uint32_t shaderSetPrograms = 1;
constexpr std::uint32_t shaderSetMaps = 2;

class shaderSet {
public:
    shaderSet();
    ~shaderSet();
    shaderSet(const shaderSet&) = delete;
    shaderSet& operator=(const shaderSet&) = delete;

    // Fills the four maps from the records (see shaderManager.cpp).
    void buildFromRecords(const shaderRecord* records, std::uint32_t n);
    // The shader of the entry the alias chase finds, or null.
    zqGpuShader* findVertexShader(std::uint32_t mode, std::uint32_t id) const;
    zqGpuShader* findPixelShader(std::uint32_t mode, std::uint32_t id) const;
    // Constant object n of that entry's table, or null.
    zqGpuShaderConstant* findConstant(std::uint32_t mode, std::uint32_t id, std::uint32_t n) const;
    // The entry the chase finds (null when none).
    const shaderSetEntry* find(std::uint32_t mode, std::uint32_t id) const;

    std::uint32_t kind = shaderSetEmpty;
    zqShaderProgram* programs[4] = {};
    // A null value stands for an id whose shader could not be made.
    std::map<std::uint32_t, std::unique_ptr<shaderSetEntry>> maps[4];
};

// Number of live shader sets.
extern std::uint32_t shaderSetLiveCount;

// ---- the pack ----------------------------------------------------------------------

struct shaderPackEntry {
    std::uint8_t flag = 0;
    bool hasName = false;  // false for an empty entry
    std::string name;
    const std::uint8_t* bytecode = nullptr;
    std::uint32_t size = 0;
};

// One read of a pack file. The game binds it to its file threads; tests
// give it bytes directly.
class shaderPackFile {
public:
    virtual ~shaderPackFile() = default;
    // 7 once the read is over (done or failed).
    virtual std::int32_t state() = 0;
    virtual bool failed() = 0;
    // The loaded block (valid while the request lives), and its size.
    virtual const std::uint8_t* data() = 0;
    virtual std::uint32_t size() = 0;
    // Called when the pack is freed: true when the request may be deleted
    // now, false while the read still runs (asked again later).
    virtual bool finish() = 0;
};

// Starts the read of an archive file id; null when it cannot be started.
using shaderPackOpener = std::unique_ptr<shaderPackFile> (*)(std::uint32_t fileId);

struct shaderPackRequest {
    std::unique_ptr<shaderPackFile> file;
    bool parsed = false;
};

struct shaderPack {
    std::vector<shaderPackRequest> requests;
    std::vector<shaderPackEntry> entries;
    std::uint32_t total = 0;
    // Names that were asked for and missing, each reported once.
    std::vector<std::string> missing;
};

// Reads a pack block into entries (each non-empty entry points into the
// block). Every offset, size and name is checked against the block; a
// damaged block gives no entries and answers false.
bool shaderPackParse(const std::uint8_t* block, std::size_t size, std::vector<shaderPackEntry>* out);
// The first entry whose name equals `name` byte for byte, or null.
const shaderPackEntry* shaderPackFind(const shaderPack* pack, const char* name);
// The same; a name not in the pack is reported once through the log.
const shaderPackEntry* shaderPackFindOrReport(shaderPack* pack, const char* name);

// Archive file id of the pack by quality level.
std::uint32_t shaderPackFileId(int quality, bool recentNvidiaDriver);

// ---- the manager -------------------------------------------------------------------

struct shaderManagerConfig {
    int quality = 2;
    // Quality feature mask AND device capabilities: bit 0 builds the depth
    // output variants; the effect groups test their enable masks on it.
    std::uint32_t featureMask = 0xFFFFFFFFu;
    bool recentNvidiaDriver = false;
    // How long start-up waits for the pack before it gives up.
    std::uint32_t packTimeoutMs = 60000;
};

// The quality feature mask of a level, as the start-up checks set it
// before the device masks them.
std::uint32_t shaderQualityFeatureMask(int quality);

class shaderManager {
public:
    explicit shaderManager(const shaderManagerConfig& config);
    ~shaderManager();
    shaderManager(const shaderManager&) = delete;
    shaderManager& operator=(const shaderManager&) = delete;

    // One start-up step per call (main thread, once a frame).
    void update();
    // Shut-down; true when done, false to be asked again.
    bool canEnd();

    void setUpMacros();
    bool loadPack();
    void build();

    shaderManagerConfig config;
    const char* vertexProfile = nullptr;
    const char* pixelProfile = nullptr;
    const char* vertexBaseMacros[8] = {};
    const char* pixelBaseMacros[8] = {};
    std::uint32_t packStep = 0;
    std::uint32_t outputMode = 0;
    std::uint8_t depthVariants = 0;
    std::unique_ptr<shaderPack> pack;
    std::uint32_t stepTime = 0;
    std::uint32_t startupStep = 0;
    std::uint8_t ready = 0;
    // Set when start-up cannot go on (the pack did not arrive in time or
    // could not be read); `error` says why.
    std::uint8_t failed = 0;
    std::string error;
    bool ended = false;
};

// The one manager (null when none).
extern shaderManager* gShaderManager;
// Creates the manager and stores it in the global.
shaderManager* shaderManagerCreate(const shaderManagerConfig& config);
// Deletes the global manager after its shut-down (tests and the game's end).
void shaderManagerDestroy();
// Moves the pack step from 0 to 1; nothing otherwise.
void shaderManagerStart(shaderManager* manager);
// The output mode of the manager, 0 without one.
std::uint32_t shaderOutputMode();

// The opener that pack reads go through (set by the game at boot).
void shaderSetPackOpener(shaderPackOpener opener);
// Where the manager's messages go (standard error by default).
using shaderLogSink = void (*)(const char* message);
void shaderSetLogSink(shaderLogSink sink);
void shaderLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The shared set, made by the build step.
extern shaderSet* gShaderSharedSet;

// ---- global shader values ----------------------------------------------------------

struct shaderGlobalValues {
    float hemisphereColours[2][4] = {{0, 0, 0, 1}, {0, 0, 0, 1}};
    float playerDetail = 1.0f;
    float depthOffsetScale = 0.0f;
    float normalBlendWeights[7] = {};
    std::uint32_t normalBlendIndex = 0;
    float grassBlendScale[4] = {1, 1, 1, 1};
    float stadiumColourScale[4] = {1, 1, 1, 1};
    float reflectionColourScale[4] = {1, 1, 1, 1};
};
extern shaderGlobalValues gShaderValues;
void shaderSetHemisphereColours(float r0, float g0, float b0, float a0, float r1, float g1, float b1,
                                float a1);
