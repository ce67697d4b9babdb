// Whole-file reads with POSIX calls: any thread (the image loader reads binary files).
#include "platform/desktop/DesktopFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

// Reads the whole regular file at path into out, which ends up holding exactly the bytes read.
// False (and out empty) when the file does not open, is not a regular file or a read fails.
template <typename Buffer>
bool readWholeFile(const std::string& path, Buffer& out) {
    out.clear();
    // O_NONBLOCK so that a named pipe does not wait for a writer; it is then refused as not a
    // regular file. Reads of regular files ignore the flag.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    // A folder opens too, and its reported size means nothing; only regular files are read.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return false;
    }
    out.resize(static_cast<std::size_t>(info.st_size));
    std::size_t total = 0;
    while (total < out.size()) {
        const ssize_t n = read(fd, out.data() + total, out.size() - total);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            close(fd);
            out.clear();
            return false;
        }
        if (n == 0) {
            // The file shrank since fstat: keep what was really there.
            break;
        }
        total += static_cast<std::size_t>(n);
    }
    close(fd);
    out.resize(total);
    return true;
}

}  // namespace

DesktopFiles::DesktopFiles(std::string resourceRoot) : resourceRoot_(std::move(resourceRoot)) {}

void DesktopFiles::setResourceRoot(std::string resourceRoot) {
    resourceRoot_ = std::move(resourceRoot);
}

std::string DesktopFiles::resourcePath(const std::string& name) const {
    return resourceRoot_ + name;
}

std::string DesktopFiles::readTextFile(const std::string& name) const {
    std::string text;
    readWholeFile(resourcePath(name), text);
    return text;
}

std::vector<std::uint8_t> DesktopFiles::readBinaryFile(const std::string& name) const {
    std::vector<std::uint8_t> bytes;
    readWholeFile(resourcePath(name), bytes);
    return bytes;
}

bool DesktopFiles::fileExists(const std::string& path) const {
    // O_NONBLOCK so that a named pipe answers at once instead of waiting for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    close(fd);
    return true;
}
