// TempFolder: a fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

// Gives a test its own empty directory, named from process id and a counter, and deletes it on
// destruction. Copying is barred because two owners would delete the same folder.
class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<int> counter { 0 };
        _path = std::filesystem::temp_directory_path() / ("runeholm-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A folder left by an earlier process with the same id would otherwise leak old files in.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() { std::filesystem::remove_all(_path); }
    TempFolder(TempFolder const&) = delete;
    TempFolder& operator=(TempFolder const&) = delete;

    std::filesystem::path const& Path() const { return _path; }
    std::filesystem::path operator/(std::string const& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};
