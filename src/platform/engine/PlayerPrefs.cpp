// PlayerPrefs: the preference file's format, reading and atomic saving.
#include "platform/engine/PlayerPrefs.h"

#include "platform/engine/Application.h"
#include "platform/text/LineEscape.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace Platform::Engine {

// The file: a header line, then one entry per line, "s<TAB>key<TAB>value" or "i<TAB>key<TAB>number",
// with backslash, tab, newline and carriage return escaped in keys and values.
namespace {

// Reads and writes the preference file and keeps the in-memory map in step with it. The
// constructor loads the file, getters and setters work on the map alone, and the shared _dirty
// flag records whether the map has changes not yet saved. Save builds the whole text in memory and
// replaces the file through a temporary one; the destructor calls it when _dirty is still set.
// Failure and WriteAll serve Save, turning failed system calls into exceptions that name the step
// and path.
constexpr char const* kHeader = "runeholm-prefs 1";

std::string Failure(char const* step, std::filesystem::path const& path, int error)
{
    return std::string("PlayerPrefs: ") + step + " \"" + path.string() + "\" failed: " + std::strerror(error);
}

// write may accept fewer bytes than asked, so the loop continues from the first unwritten byte; a
// call interrupted by a signal is simply repeated.
void WriteAll(int fd, std::string const& data, std::filesystem::path const& path)
{
    std::size_t done = 0;
    while (done < data.size()) {
        auto const written = ::write(fd, data.data() + done, data.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw PlayerPrefsException(Failure("write", path, errno));
        }
        done += static_cast<std::size_t>(written);
    }
}

} // namespace

// The static is built on the first call, so the file is not read before someone asks for the
// store.
PlayerPrefs& PlayerPrefs::Default()
{
    static PlayerPrefs prefs(Application::PersistentDataPath() / "prefs");
    return prefs;
}

PlayerPrefs::PlayerPrefs(std::filesystem::path file)
    : _file(std::move(file))
{
    Load();
}

PlayerPrefs::~PlayerPrefs()
{
    if (!_dirty)
        return;
    // An exception leaving a destructor would end the program, so a failed save is only reported
    // on stderr.
    try {
        Save();
    } catch (std::exception const& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
}

std::filesystem::path PlayerPrefs::TempFile() const
{
    auto temp = _file;
    temp += ".tmp";
    return temp;
}

// Fills _values directly rather than through the setters, so loading does not mark the store
// dirty. When a key occurs twice, the later readable line wins.
void PlayerPrefs::Load()
{
    std::ifstream in(_file, std::ios::binary);
    if (!in)
        return;
    std::string line;
    // An empty file or a different header leaves the store empty; the next successful Save then
    // replaces that file.
    if (!std::getline(in, line) || line != kHeader)
        return;
    while (std::getline(in, line)) {
        auto const first = line.find('\t');
        auto const second = first == std::string::npos ? first : line.find('\t', first + 1);
        // The type must be exactly one character, so the first tab has to be at index 1. In
        // "i<TAB>volume<TAB>7" the tabs are at 1 and 8: the key is the 6 characters from index 2,
        // the value starts at 9.
        if (second == std::string::npos || first != 1)
            continue;
        auto key = Platform::Text::UnescapeLine(std::string_view(line).substr(2, second - 2));
        auto value = std::string_view(line).substr(second + 1);
        if (!key)
            continue;
        if (line[0] == 's') {
            if (auto text = Platform::Text::UnescapeLine(value))
                _values[*key] = std::move(*text);
        } else if (line[0] == 'i') {
            std::int64_t number = 0;
            auto const [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
            // The number must fill the whole value: "12x" stops early and the entry is skipped.
            if (error == std::errc() && end == value.data() + value.size())
                _values[*key] = number;
        }
    }
}

void PlayerPrefs::SetString(std::string const& key, std::string value)
{
    _values[key] = std::move(value);
    _dirty = true;
}

std::string PlayerPrefs::GetString(std::string const& key, std::string const& fallback) const
{
    auto found = _values.find(key);
    if (found == _values.end())
        return fallback;
    auto const* text = std::get_if<std::string>(&found->second);
    return text ? *text : fallback;
}

void PlayerPrefs::SetInt(std::string const& key, std::int64_t value)
{
    _values[key] = value;
    _dirty = true;
}

std::int64_t PlayerPrefs::GetInt(std::string const& key, std::int64_t fallback) const
{
    auto found = _values.find(key);
    if (found == _values.end())
        return fallback;
    auto const* number = std::get_if<std::int64_t>(&found->second);
    return number ? *number : fallback;
}

void PlayerPrefs::DeleteKey(std::string const& key)
{
    // The erase stands first because || short-circuits: with _dirty tested first, a store already
    // changed would never delete the key.
    _dirty = _values.erase(key) > 0 || _dirty;
}

void PlayerPrefs::DeleteAll()
{
    // Must look at the map before it is cleared; emptying an already empty store needs no save.
    _dirty = _dirty || !_values.empty();
    _values.clear();
}

void PlayerPrefs::Save()
{
    std::string data = std::string(kHeader) + "\n";
    for (auto const& [key, value] : _values) {
        if (auto const* text = std::get_if<std::string>(&value))
            data += "s\t" + Platform::Text::EscapeLine(key) + "\t" + Platform::Text::EscapeLine(*text) + "\n";
        else
            data += "i\t" + Platform::Text::EscapeLine(key) + "\t" + std::to_string(std::get<std::int64_t>(value)) + "\n";
    }

    auto const temp = TempFile();
    // O_TRUNC discards what an interrupted save may have left behind, and mode 0600 gives a newly
    // created file to its owner alone.
    int const fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw PlayerPrefsException(Failure("open", temp, errno));
    try {
        WriteAll(fd, data, temp);
        // The data must be on disk before the rename, or a crash could leave the new name pointing
        // at incomplete contents.
        if (::fsync(fd) != 0)
            throw PlayerPrefsException(Failure("flush", temp, errno));
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        // Keeps the error of close, since unlink may overwrite errno before the message is built.
        int const error = errno;
        ::unlink(temp.c_str());
        throw PlayerPrefsException(Failure("close", temp, error));
    }
    if (::rename(temp.c_str(), _file.c_str()) != 0) {
        int const error = errno;
        ::unlink(temp.c_str());
        throw PlayerPrefsException(Failure("rename", temp, error));
    }
    // Make the rename itself durable.
    if (int const dir = ::open(_file.parent_path().empty() ? "." : _file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // Reached only after the rename succeeded; a failed save leaves the flag set, so the
    // destructor tries again.
    _dirty = false;
}

} // namespace Platform::Engine
