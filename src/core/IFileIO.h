// IFileIO: the few file operations the client needs, with whole-file reads and appends off the main thread.
#pragma once

#include "platform/async/Task.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Data {

class IFileIO {
public:
    virtual ~IFileIO() = default;

    // The persistent data folder, without a trailing separator.
    virtual std::string GetPersistentDataPath() = 0;
    virtual bool Exists(std::string filePath) = 0;
    // Deleting a file that does not exist does nothing.
    virtual void Delete(std::string path) = 0;
    virtual bool DirectoryExists(std::string path) = 0;
    // Creates the folder and any missing parents.
    virtual void CreateDirectory(std::string path) = 0;
    // The whole file; FileNotFoundException when it is missing, IOException when unreadable.
    virtual Platform::Async::Task<std::vector<std::uint8_t>> ReadBytesAsync(std::string filePath) = 0;
    // Appends to the file, creating it when missing (delete it first to replace it).
    virtual Platform::Async::Task<void> WriteBytesAsync(std::string filePath, std::vector<std::uint8_t> bytes) = 0;
};

} // namespace Data
