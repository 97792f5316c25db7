#pragma once
// A file layer in a temporary folder: the current folder is switched to a
// fresh temporary one holding "img/", "LOCAL" and the kit are set up, and
// the archives are written there with the data builders' writers. Tests
// start the file layer themselves (after writing what they need) and the
// fixture shuts it down.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/pfKitFs.h"
#include "prg/system/file/sysArchive.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileId.h"
#include "prg/system/file/sysFileRequest.h"
#include "prg/system/file/sysFileThread.h"
#include "prg/system/file/sysPatchInfo.h"
#include "support/klvTestWait.h"
#include "tools/lib/klvAfsWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "zq/zqCriModule.h"
#include "zq/zqFileDevice.h"
#include "support/klvTestImgFolder.h"

namespace sysfiletest {

inline std::vector<std::uint8_t> bytesOf(const std::string& text, std::size_t repeat = 1)
{
    std::vector<std::uint8_t> v;
    for (std::size_t i = 0; i < repeat; ++i)
        v.insert(v.end(), text.begin(), text.end());
    return v;
}

inline bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

// The unpacked payload that the fixture stores for an entry.
inline std::vector<std::uint8_t> payloadFor(std::uint32_t kind, std::uint32_t index,
                                            const std::string& language = "")
{
    return bytesOf("kind" + std::to_string(kind) + language + "-entry" + std::to_string(index) +
                       ";",
                   50 + index);
}

// Records the order in which completions happen, across requests.
struct CompletionLog {
    std::mutex lock;
    std::vector<std::string> order;
    void add(const std::string& what)
    {
        std::lock_guard<std::mutex> g(lock);
        order.push_back(what);
    }
    std::vector<std::string> get()
    {
        std::lock_guard<std::mutex> g(lock);
        return order;
    }
    int position(const std::string& what)
    {
        std::lock_guard<std::mutex> g(lock);
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] == what)
                return static_cast<int>(i);
        return -1;
    }
};

// A request that records what its completion operations saw.
class Probe : public sysFileRequest {
public:
    explicit Probe(std::string label = "", CompletionLog* log = nullptr)
        : label(std::move(label)), log(log)
    {
    }
    ~Probe() override { releaseBuffer(); }

    bool onLoaded() override
    {
        thread = std::this_thread::get_id();
        if (falseAnswers > 0) {
            --falseAnswers;
            ++loadedCalls;
            return false;
        }
        if (data)
            got.assign(data, data + dataSize);
        ++loadedCalls;
        if (log)
            log->add(label);
        return true;
    }
    bool onCancelled() override
    {
        thread = std::this_thread::get_id();
        ++cancelledCalls;
        if (log)
            log->add(label + "!");
        return true;
    }

    std::string label;
    CompletionLog* log;
    std::vector<std::uint8_t> got;
    std::thread::id thread;
    std::atomic<int> loadedCalls{0};
    std::atomic<int> cancelledCalls{0};
    std::atomic<int> falseAnswers{0};
};

inline bool isDone(sysFileRequest& r) { return r.readState() == sysFileRequest::kDone; }

class FileLayer : public klvtest::ImgFolderTest {
protected:
    void TearDown() override
    {
        pf::kitFsHoldReads(false);
        ImgFolderTest::TearDown();
    }

    // A data archive of a kind: entry 0 the name directory, entries 1..count
    // the payloads as compressed blocks (odd indices deflated, even stored).
    static void writeArchive(std::uint32_t kind, const std::string& fileName, std::uint32_t count,
                             const std::string& language = "")
    {
        klvtools::AfsArchiveBuilder builder;
        for (std::uint32_t i = 1; i <= count; ++i) {
            std::vector<std::uint8_t> payload = payloadFor(kind, i, language);
            std::vector<std::uint8_t> block = (i % 2) ? klvtools::compressedBlockDeflate(payload)
                                                      : klvtools::compressedBlockStored(payload);
            std::uint32_t index = builder.addFile("data/e" + std::to_string(i) + ".bin", block);
            EXPECT_EQ(index, i);
        }
        ASSERT_TRUE(builder.save("img/" + fileName));
    }

    // Every kind, languages "e" for kinds 2 and 3.
    static void writeAllArchives(std::uint32_t count = 4)
    {
        writeArchive(0, "cv_0.img", count);
        writeArchive(1, "cs.img", count);
        writeArchive(2, "rv_e.img", count, "e");
        writeArchive(3, "rs_e.img", count, "e");
        writeArchive(4, "cv_1.img", count);
    }

    static void start() { sysFileStart(sysFileControlGet()); }

};

}  // namespace sysfiletest
