// File access: appends, whole reads, failures, and work that runs off the main thread and resumes on it.
#include "core/FileIO.h"
#include "core/IOException.h"
#include "platform/async/RunSync.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <latch>
#include <thread>

using namespace Data;
using Platform::Async::MainThreadDispatcher;
using Platform::Async::RunSync;
using Platform::Async::Task;
using Bytes = std::vector<std::uint8_t>;

// File work is started as tasks that run on a worker thread and come back through the dispatcher
// to the thread that waits. The fixture hides this behind Run, so a test reads like synchronous
// code and sees a task's exception as an ordinary throw. Exists, Delete and the folder calls
// return directly and need no Run. The WorkerThread tests below use that mechanism without files.
class FileIOTest : public ::testing::Test {
protected:
    TempFolder folder;
    MainThreadDispatcher dispatcher;
    // Declared last because its initializer uses both folder and dispatcher. The added separator
    // is what the persistent path test expects to see removed.
    FileIO io { folder.Path().string() + "/", dispatcher };

    // RunSync is given the dispatcher because the task resumes through it on this very thread; a
    // plain blocking wait would leave that work undone. The limit is ten seconds.
    template<typename T> T Run(Task<T> task) { return RunSync(std::move(task), std::chrono::seconds(10), dispatcher); }
};

TEST_F(FileIOTest, WritesAppendAndReadsReturnTheWholeFile)
{
    auto const path = (folder / "bundle").string();
    Run(io.WriteBytesAsync(path, { 1, 2, 3 }));
    Run(io.WriteBytesAsync(path, { 4, 5, 6, 7 }));
    EXPECT_EQ(Run(io.ReadBytesAsync(path)), (Bytes { 1, 2, 3, 4, 5, 6, 7 }));
    EXPECT_TRUE(io.Exists(path));
    io.Delete(path);
    EXPECT_FALSE(io.Exists(path));
}

TEST_F(FileIOTest, AnEmptyFileReadsAsNoBytes)
{
    auto const path = (folder / "empty").string();
    // Opening and at once closing the stream leaves a file of zero bytes.
    std::ofstream { path };
    EXPECT_TRUE(Run(io.ReadBytesAsync(path)).empty());
}

TEST_F(FileIOTest, FailuresNameTheStepAndPath)
{
    auto const missing = (folder / "missing").string();
    try {
        Run(io.ReadBytesAsync(missing));
        FAIL() << "read a missing file";
    } catch (FileNotFoundException const& e) {
        EXPECT_NE(std::string(e.what()).find("open " + missing), std::string::npos) << e.what();
    }
    EXPECT_THROW(Run(io.ReadBytesAsync(folder.Path().string())), IOException);
    // Writing does not create missing parent folders; that takes a CreateDirectory call first.
    EXPECT_THROW(Run(io.WriteBytesAsync((folder / "no/such/folder/file").string(), { 1 })), IOException);
    // Deleting what is not there counts as done, while a folder in the file's place is an error.
    EXPECT_NO_THROW(io.Delete(missing));
    EXPECT_THROW(io.Delete(folder.Path().string()), IOException) << "a folder is not a file";
}

TEST_F(FileIOTest, FoldersAreCreatedWithTheirParents)
{
    auto const nested = (folder / "a/b/c").string();
    EXPECT_FALSE(io.DirectoryExists(nested));
    io.CreateDirectory(nested);
    EXPECT_TRUE(io.DirectoryExists(nested));
    EXPECT_FALSE(io.Exists(nested)) << "a folder is not a file";
    EXPECT_EQ(io.GetPersistentDataPath(), folder.Path().string()) << "no trailing separator";
}

TEST(WorkerThread, RunsJobsOffTheMainThreadAndResumesOnIt)
{
    MainThreadDispatcher dispatcher;
    Platform::Async::WorkerThread worker(dispatcher);
    auto const main = std::this_thread::get_id();
    auto const ids = RunSync(
        [](Platform::Async::WorkerThread& w, std::thread::id) -> Task<std::pair<std::thread::id, std::thread::id>> {
            // The job's id is taken on the worker and the next one after the await, so the pair
            // shows both sides of the switch.
            auto const jobThread = co_await w.Run([] { return std::this_thread::get_id(); });
            co_return std::pair { jobThread, std::this_thread::get_id() };
        }(worker, main),
        std::chrono::seconds(10), dispatcher);
    EXPECT_NE(ids.first, main);
    EXPECT_EQ(ids.second, main);
}

TEST(WorkerThread, AJobsExceptionIsRethrownAtTheAwait)
{
    MainThreadDispatcher dispatcher;
    Platform::Async::WorkerThread worker(dispatcher);
    EXPECT_THROW(RunSync(worker.Run([]() -> int { throw IOException("disk gone"); }), std::chrono::seconds(10), dispatcher), IOException);
}

TEST(WorkerThread, AnAwaiterDestroyedMidJobIsNotResumed)
{
    MainThreadDispatcher dispatcher;
    Platform::Async::WorkerThread worker(dispatcher);
    std::latch release(1);
    bool resumed = false;
    {
        // The closure is gone after this statement while the coroutine lives on, so its inputs are
        // passed as parameters, which are kept in the coroutine frame, and not as captures. The
        // job's own capture refers to the latch outside.
        auto outer = [](Platform::Async::WorkerThread& w, std::latch& gate, bool& flag) -> Task<void> {
            co_await w.Run([&gate] { gate.wait(); });
            flag = true;
        }(worker, release, resumed);
        outer.await_suspend(std::noop_coroutine()).resume(); // start it; it now waits on the job
    } // destroyed while the job is still blocked
    // The gate opens after the task is destroyed, so the job is certain to finish with nobody left
    // to resume.
    release.count_down();
    // Waits until the finished job has posted to the dispatcher, and Drain then runs that work.
    // Without both steps the flag would be false simply because nothing had been tried.
    ASSERT_TRUE(dispatcher.WaitForWork(std::chrono::seconds(10)));
    dispatcher.Drain();
    EXPECT_FALSE(resumed);
}
