// Files read whole with the standard library, stored strings in a map. Files on any thread.
#include "tests/support/TestPlatform.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace MakoTest {
namespace {

// One template serves both text and bytes, since both are built from the char stream's range.
template <typename Bytes>
Bytes readWhole(const std::string& path) {
    std::error_code error;
    // The error_code overload does not throw. A missing path or a folder gives an empty result.
    if (!std::filesystem::is_regular_file(path, error)) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TestPlatform::TestPlatform(std::string resourceRoot) : resourceRoot_(std::move(resourceRoot)) {}

std::string TestPlatform::readTextFile(const std::string& name) {
    return readWhole<std::string>(resourceRoot_ + name);
}

std::vector<std::uint8_t> TestPlatform::readBinaryFile(const std::string& name) {
    return readWhole<std::vector<std::uint8_t>>(resourceRoot_ + name);
}

// Unlike the readers, this uses the path as given, without resourceRoot_ in front.
bool TestPlatform::fileExists(const std::string& path) {
    return access(path.c_str(), R_OK) == 0;
}

// Saving a key again overwrites its old value.
void TestPlatform::keyValueSave(const std::string& key, const std::string& value) {
    values_[key] = value;
}

// A key that was never saved loads as an empty string.
std::string TestPlatform::keyValueLoad(const std::string& key) {
    const auto found = values_.find(key);
    return found != values_.end() ? found->second : std::string();
}

}  // namespace MakoTest
