// A real, fresh temporary folder for one test, removed with everything in it when the object goes.
// Test threads only.
#pragma once

#include <string>
#include <string_view>

namespace MakoTest {

class TempDir {
  public:
    // Creates an empty folder under $TMPDIR (or /tmp). Throws std::runtime_error when it cannot,
    // which fails the test that asked for it.
    TempDir();
    // Removes the folder and everything below it; errors are ignored.
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder's absolute path, without a trailing "/".
    const std::string& path() const { return path_; }
    // path() + "/" + name; name may hold sub-folders ("default/resources.json").
    std::string file(std::string_view name) const;
    // Writes bytes to file(name), byte for byte, creating missing sub-folders; returns the path.
    // Throws std::runtime_error when it cannot.
    std::string write(std::string_view name, std::string_view bytes) const;
    // The whole content of file(name); "" when it does not open.
    std::string read(std::string_view name) const;

  private:
    std::string path_;
};

}  // namespace MakoTest
