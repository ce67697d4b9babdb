// The key-value store's file: read once, written through atomically. Main thread only.
#include "platform/desktop/KeyValueFileStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include <cjson/cJSON.h>

#include "engine/core/Log.h"
#include "platform/desktop/DesktopFiles.h"

namespace {

constexpr const char* kTemporaryInfix = ".tmp-";

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

bool isJsonWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// One JSON value at `at` (leading white space skipped); null, with `at` unchanged, when none parses
// there. On success `at` moves past the value.
JsonPtr parseValueAt(const std::string& text, std::size_t& at) {
    const char* end = nullptr;
    JsonPtr value(cJSON_ParseWithLengthOpts(text.data() + at, text.size() - at, &end, false),
                  cJSON_Delete);
    if (value) {
        at = static_cast<std::size_t>(end - text.data());
    }
    return value;
}

void skipWhitespace(const std::string& text, std::size_t& at) {
    while (at < text.size() && isJsonWhitespace(text[at])) {
        ++at;
    }
}

// Reads a store file member by member: a JSON object whose members are strings. Members whose
// value is not a string are passed over; the first of two members with the same key wins. Reading
// stops at the first damage (a cut, stray bytes, a NUL byte), keeping the members before it.
// True when the whole text was a store file, nothing damaged or passed over.
bool readStore(const std::string& text, std::map<std::string, std::string>& values) {
    // cJSON's strings end at a NUL byte, and the store never writes one: the text ends there.
    const std::string readable = text.substr(0, text.find('\0'));
    bool whole = readable.size() == text.size();
    std::size_t at = 0;
    skipWhitespace(readable, at);
    if (at == readable.size() || readable[at] != '{') {
        return false;
    }
    ++at;
    skipWhitespace(readable, at);
    // An empty object, "{}" or "{ }", is a whole store with nothing in it.
    bool closed = at < readable.size() && readable[at] == '}';
    if (closed) {
        ++at;
    }
    while (!closed) {
        const JsonPtr key = parseValueAt(readable, at);
        skipWhitespace(readable, at);
        if (!cJSON_IsString(key.get()) || at == readable.size() || readable[at] != ':') {
            return false;
        }
        ++at;
        const JsonPtr value = parseValueAt(readable, at);
        if (!value) {
            return false;
        }
        if (cJSON_IsString(value.get())) {
            values.emplace(key->valuestring, value->valuestring);
        } else {
            whole = false;
        }
        skipWhitespace(readable, at);
        if (at == readable.size() || (readable[at] != ',' && readable[at] != '}')) {
            return false;
        }
        closed = readable[at++] == '}';
    }
    skipWhitespace(readable, at);
    return whole && at == readable.size();
}

// The formatted JSON text of the values; "" when memory runs out.
std::string printStore(const std::map<std::string, std::string>& values) {
    JsonPtr root(cJSON_CreateObject(), cJSON_Delete);
    if (!root) {
        return std::string();
    }
    for (const auto& [key, value] : values) {
        if (cJSON_AddStringToObject(root.get(), key.c_str(), value.c_str()) == nullptr) {
            return std::string();
        }
    }
    char* printed = cJSON_Print(root.get());
    if (printed == nullptr) {
        return std::string();
    }
    std::string text(printed);
    cJSON_free(printed);
    text.push_back('\n');
    return text;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool syncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

// Replaces folder/name with bytes so that, whatever happens, the path holds either its old
// content or the new one in full: the bytes go to a temporary file beside it, reach the disk,
// and a rename swaps it in; the folder's entry is then flushed too. On failure errno tells why.
bool replaceFileAtomically(const std::string& folder, const std::string& name,
                           const std::string& bytes) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string temporary = folder + "/" + name + kTemporaryInfix + "XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = writeAll(fd, bytes) && fsync(fd) == 0;
    int failure = ok ? 0 : errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && rename(temporary.c_str(), (folder + "/" + name).c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        unlink(temporary.c_str());
        errno = failure;
        return false;
    }
    return syncFolder(folder);
}

// Temporary files left by a save that was killed before its rename.
void removeStaleTemporaries(const std::string& folder) {
    const std::string prefix = std::string(KeyValueFileStore::kFileName) + kTemporaryInfix;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) {
            unlinkat(dirfd(dir), entry->d_name, 0);
        }
    }
    closedir(dir);
}

// Renames a damaged store file to path + ".corrupt-<date>-<time>" (plus "-N" when that name is
// taken) and returns the new name; "" when the rename fails.
std::string setAside(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".corrupt-" + stamp;
    std::string target = base;
    struct stat info {};
    for (int n = 2; lstat(target.c_str(), &info) == 0; ++n) {
        target = base + "-" + std::to_string(n);
    }
    return rename(path.c_str(), target.c_str()) == 0 ? target : std::string();
}

}  // namespace

KeyValueFileStore::KeyValueFileStore(std::string folder) : folder_(std::move(folder)) {
    if (folder_.empty()) {
        Mako::printLog("[KeyValueStore] no data folder; values are kept only until the game ends");
        return;
    }
    loadFile();
}

std::string KeyValueFileStore::filePath() const {
    return folder_ + "/" + kFileName;
}

void KeyValueFileStore::loadFile() {
    removeStaleTemporaries(folder_);
    const std::string path = filePath();
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        // No file yet: nothing was ever saved.
        return;
    }
    if (readStore(DesktopFiles().readTextFile(path), values_)) {
        return;
    }
    const std::string kept = setAside(path);
    if (kept.empty()) {
        // The damaged file stays where it is; the values read from it live until the next save.
        Mako::printLog(
            "[KeyValueStore] %s is damaged and cannot be moved aside (%s); %zu values read from "
            "it",
            path.c_str(), std::strerror(errno), values_.size());
        return;
    }
    if (values_.empty()) {
        Mako::printLog("[KeyValueStore] %s does not parse; kept as %s, starting from empty values",
                       path.c_str(), kept.c_str());
        return;
    }
    Mako::printLog("[KeyValueStore] %s is damaged; kept as %s, %zu values read from it",
                   path.c_str(), kept.c_str(), values_.size());
    // Written back at once, so that the next launch finds them even if this one never saves.
    writeFile();
}

bool KeyValueFileStore::save(const std::string& key, const std::string& value) {
    if (key.find('\0') != std::string::npos || value.find('\0') != std::string::npos) {
        Mako::printLog("[KeyValueStore] not saved: the key or value of \"%s\" holds a NUL byte",
                       key.c_str());
        return false;
    }
    values_[key] = value;
    if (folder_.empty()) {
        return false;
    }
    return writeFile();
}

std::string KeyValueFileStore::load(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
}

bool KeyValueFileStore::writeFile() const {
    const std::string text = printStore(values_);
    if (text.empty()) {
        Mako::printLog("[KeyValueStore] cannot save %s: out of memory", filePath().c_str());
        return false;
    }
    if (!replaceFileAtomically(folder_, kFileName, text)) {
        Mako::printLog("[KeyValueStore] cannot save %s: %s", filePath().c_str(),
                       std::strerror(errno));
        return false;
    }
    return true;
}

std::string KeyValueFileStore::defaultFolder() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        // Start-up, main thread: nothing else calls getpwuid at the same time.
        const passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    return defaultFolder(std::getenv(kDataDirVariable), std::getenv("XDG_DATA_HOME"), home);
}

std::string KeyValueFileStore::defaultFolder(const char* dataDir, const char* xdgDataHome,
                                             const char* home) {
    constexpr const char* kGameFolder = "runa";
    if (dataDir != nullptr && dataDir[0] != '\0') {
        return dataDir;
    }
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return std::string(xdgDataHome) + "/" + kGameFolder;
    }
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/" + kGameFolder;
    }
    return std::string();
}
