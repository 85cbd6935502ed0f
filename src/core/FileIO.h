// FileIO: IFileIO on the local file system, with its reads and writes on a worker thread.
#pragma once

#include "core/IFileIO.h"
#include "platform/async/WorkerThread.h"
#include "platform/engine/Application.h"

namespace Data {

// Asynchronous operations run on the instance's own worker thread, one at a time in the order they
// were started, and resume on the main thread. The other operations run where they are called.
class FileIO final : public IFileIO {
public:
    // `persistentDataPath` is usually Application::PersistentDataPath(); completions are posted to `dispatcher`.
    FileIO(std::string persistentDataPath, Platform::Async::MainThreadDispatcher& dispatcher);

    std::string GetPersistentDataPath() override;
    bool Exists(std::string filePath) override;
    void Delete(std::string path) override;
    bool DirectoryExists(std::string path) override;
    void CreateDirectory(std::string path) override;
    Platform::Async::Task<std::vector<std::uint8_t>> ReadBytesAsync(std::string filePath) override;
    Platform::Async::Task<void> WriteBytesAsync(std::string filePath, std::vector<std::uint8_t> bytes) override;

private:
    std::string _persistentDataPath;
    Platform::Async::WorkerThread _worker;
};

} // namespace Data
