// Whole-file reads under the game's resource root and the existence test, on Linux files.
// readBinaryFile runs on the image loader thread, the rest on the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The shell's file operations. The shell passes the application's resource root (the same root
// Mako::App::resourcePath prepends) at construction or through setResourceRoot before any loader
// thread starts; the root is only read afterwards, so the loader thread needs no lock.
class DesktopFiles {
  public:
    explicit DesktopFiles(std::string resourceRoot = std::string());

    // Replaces the root. Main thread, before the loader threads start. Give an absolute root
    // ending in "/": names are appended to it as they are, with no separator added.
    void setResourceRoot(std::string resourceRoot);
    const std::string& resourceRoot() const { return resourceRoot_; }

    // The root followed directly by name, as Mako::App::resourcePath builds it.
    std::string resourcePath(const std::string& name) const;

    // The file's bytes, unchanged (carriage returns kept). "" when it does not open, is not a
    // regular file or cannot be read; no message.
    std::string readTextFile(const std::string& name) const;
    // The file's bytes: exactly those read, never padding. Empty when it does not open, is not a
    // regular file or cannot be read; an empty file gives an empty vector without a read.
    std::vector<std::uint8_t> readBinaryFile(const std::string& name) const;
    // Whether path, used as given (a relative path is taken from the process's working folder,
    // not the resource root), opens for reading.
    bool fileExists(const std::string& path) const;

  private:
    std::string resourceRoot_;
};
