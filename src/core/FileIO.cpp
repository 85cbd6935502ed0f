// FileIO: POSIX reads and appends on a worker thread; the descriptor is closed on every path.
#include "core/FileIO.h"

#include "core/IOException.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Data {

namespace {

// Reads whole files and appends bytes with blocking POSIX calls, which two coroutines hand to a
// worker and await. The existence, delete and folder methods run directly on the calling thread.
// Failed system calls end in one helper that throws FileNotFoundException for ENOENT and
// IOException for other errors; it takes errno as an argument so that building the message cannot
// change it first.
[[noreturn]] void Fail(char const* step, std::string const& path, int error)
{
    std::string message = std::string(step) + " " + path + ": " + std::strerror(error);
    if (error == ENOENT)
        throw FileNotFoundException(message);
    throw IOException(message);
}

// Sole owner of a descriptor; a copy would close the same number twice, perhaps hitting a file
// opened in between. Close() sets the member to -1 before closing, so the destructor does not try
// again even when that close fails.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : _fd(fd)
    {
    }
    ~Descriptor()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    Descriptor(Descriptor const&) = delete;
    Descriptor& operator=(Descriptor const&) = delete;
    int Get() const { return _fd; }
    // A failed close can lose written data, so writers check it.
    int Close() { return ::close(std::exchange(_fd, -1)); }

private:
    int _fd;
};

std::vector<std::uint8_t> ReadWhole(std::string const& path)
{
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        Fail("open", path, errno);
    struct stat info { };
    if (::fstat(file.Get(), &info) != 0)
        Fail("stat", path, errno);
    // Opening a directory read-only succeeds, so it has to be turned away here.
    if (S_ISDIR(info.st_mode))
        Fail("read", path, EISDIR);
    // The size taken now is the limit: bytes appended during the read are left out, and a reported
    // size of 0 returns an empty vector without reading.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One call may deliver less than asked: 10 bytes can arrive as 4 and then 6. A call
        // interrupted by a signal is repeated.
        auto const n = ::read(file.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Fail("read", path, errno);
        if (n == 0)
            break; // the file shrank meanwhile
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

void Append(std::string const& path, std::vector<std::uint8_t> const& bytes)
{
    // O_APPEND without O_TRUNC keeps existing content, so writing "a" and then "b" leaves "ab".
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (file.Get() < 0)
        Fail("open", path, errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        auto const n = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Bytes written by earlier passes stay in the file when a later one fails.
        if (n < 0)
            Fail("write", path, errno);
        done += static_cast<std::size_t>(n);
    }
    if (file.Close() != 0)
        Fail("close", path, errno);
}

} // namespace

FileIO::FileIO(std::string persistentDataPath, Platform::Async::MainThreadDispatcher& dispatcher)
    : _persistentDataPath(std::move(persistentDataPath))
    , _worker(dispatcher)
{
    // Stopping at one character keeps the root "/" intact, while "/data//" becomes "/data".
    while (_persistentDataPath.size() > 1 && _persistentDataPath.back() == '/')
        _persistentDataPath.pop_back();
}

std::string FileIO::GetPersistentDataPath()
{
    return _persistentDataPath;
}

bool FileIO::Exists(std::string filePath)
{
    std::error_code error;
    return std::filesystem::is_regular_file(filePath, error);
}

void FileIO::Delete(std::string path)
{
    // A file that is already gone counts as deleted.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        Fail("delete", path, errno);
}

bool FileIO::DirectoryExists(std::string path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

void FileIO::CreateDirectory(std::string path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // Checks the error, not the return value, which is also false when the folder already exists.
    if (error)
        throw IOException("create folder " + path + ": " + error.message());
}

Platform::Async::Task<std::vector<std::uint8_t>> FileIO::ReadBytesAsync(std::string filePath)
{
    // Jobs are named locals: g++ 12 mishandles non-trivial temporaries inside co_await expressions.
    auto job = [filePath] { return ReadWhole(filePath); };
    co_return co_await _worker.Run(std::move(job));
}

Platform::Async::Task<void> FileIO::WriteBytesAsync(std::string filePath, std::vector<std::uint8_t> bytes)
{
    // The job owns its path and bytes, so it does not depend on the caller's variables while the
    // worker runs.
    auto job = [filePath, bytes = std::move(bytes)] { Append(filePath, bytes); };
    co_await _worker.Run(std::move(job));
}

} // namespace Data
