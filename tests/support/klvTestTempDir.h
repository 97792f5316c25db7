#pragma once
// Temporary folders and small file helpers for the file tests.
#include <stdlib.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <string>

namespace klvtest {

// A fresh folder below /tmp, removed with everything in it at the end.
struct TempDir {
    TempDir()
    {
        char pattern[] = "/tmp/klv_test_XXXXXX";
        const char* made = ::mkdtemp(pattern);
        path = made ? made : "";
    }
    ~TempDir()
    {
        if (path.empty())
            return;
        // Read-only files and folders made by a test must go too.
        std::string command = "chmod -R u+w '" + path + "' 2>/dev/null; rm -rf '" + path + "'";
        (void)std::system(command.c_str());
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

// n bytes of a repeating, position-dependent letter pattern.
inline std::string pattern(std::size_t n)
{
    std::string s(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return s;
}

inline void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace klvtest
