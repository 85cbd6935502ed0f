// PlayerPrefs: the engine's key-value preference store (strings and integers), kept in one file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>

namespace Platform::Engine {

class PlayerPrefsException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Values live in memory; Save() writes them all to the file atomically: a temporary file next to
// it is written, flushed to disk and renamed over the old one, so a failed or interrupted save
// leaves the previous contents whole. A key holds one kind of value: setting an integer replaces
// a string of the same key and the other way round; reading the other kind gives the default.
// The store saves itself when destroyed if anything changed. Main thread only.
class PlayerPrefs {
public:
    // The store of the program: "prefs" in the persistent data folder, saved at exit.
    static PlayerPrefs& Default();

    // Reads `file` if it exists; lines it cannot read are skipped.
    explicit PlayerPrefs(std::filesystem::path file);
    PlayerPrefs(PlayerPrefs const&) = delete;
    PlayerPrefs& operator=(PlayerPrefs const&) = delete;
    ~PlayerPrefs();

    void SetString(std::string const& key, std::string value);
    std::string GetString(std::string const& key, std::string const& fallback = {}) const;
    void SetInt(std::string const& key, std::int64_t value);
    std::int64_t GetInt(std::string const& key, std::int64_t fallback = 0) const;
    bool HasKey(std::string const& key) const { return _values.contains(key); }
    void DeleteKey(std::string const& key);
    void DeleteAll();

    // Throws PlayerPrefsException naming the step that failed (open, write, flush, rename).
    void Save();

    std::filesystem::path const& File() const { return _file; }
    std::filesystem::path TempFile() const;

private:
    using Value = std::variant<std::string, std::int64_t>;

    void Load();

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
    bool _dirty = false;
};

} // namespace Platform::Engine
