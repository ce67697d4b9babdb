// The game's persistent strings on Linux: one JSON file in the user's data folder, read once and
// replaced atomically on every save. Main thread only.
#pragma once

#include <map>
#include <string>

// Keys and values are byte strings, kept byte for byte (UTF-8, newlines, quotes, backslashes,
// control characters and even bytes that are not UTF-8), except that neither may hold a NUL byte:
// a save with one is refused with a log line. The file is a JSON object of string members, printed
// formatted, so a player can read it.
//
// Every save writes the whole object to a temporary file in the same folder, flushes it to disk,
// renames it over the store file and flushes the folder: a crash or kill at any moment leaves
// either the old or the new file, never a broken one. A damaged store file (cut short, stray bytes,
// a member that is not a string) is renamed aside with a time-stamped suffix and logged with one
// line; the store keeps every string member read before the damage and writes them back at once.
class KeyValueFileStore {
  public:
    // The store file's name inside its folder.
    static constexpr const char* kFileName = "settings.json";
    // Set to a folder, this environment variable replaces the user's data folder (tests, portable
    // installs).
    static constexpr const char* kDataDirVariable = "RUNA_DATA_DIR";

    // Reads folder/settings.json once; a missing file is an empty store. The folder is created on
    // the first save. An empty folder keeps the values in memory only, with one log line.
    explicit KeyValueFileStore(std::string folder);

    // Stores value under key, in memory and on disk before returning. False, with a log line,
    // when the file could not be replaced (the value is still kept in memory for this run) or when
    // key or value holds a NUL byte (nothing changes then).
    bool save(const std::string& key, const std::string& value);
    // The value stored under key; "" when none was ever saved.
    std::string load(const std::string& key) const;

    // folder/settings.json.
    std::string filePath() const;

    // The game's data folder from the environment: $RUNA_DATA_DIR when set, else
    // $XDG_DATA_HOME/runa when that is an absolute path, else ~/.local/share/runa. Empty when
    // no home folder is known.
    static std::string defaultFolder();
    // The same from given values; null or empty means unset.
    static std::string defaultFolder(const char* dataDir, const char* xdgDataHome,
                                     const char* home);

  private:
    void loadFile();
    bool writeFile() const;

    std::string folder_;
    std::map<std::string, std::string> values_;
};
