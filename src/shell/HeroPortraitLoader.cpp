// HeroPortraitLoader: download, unpack and decode off the main thread, then register and announce.
#include "shell/HeroPortraitLoader.h"

#include "api/AssetBundleReader.h"
#include "core/CustomLogger.h"
#include "platform/async/Spawn.h"
#include "platform/ui/SpriteLibrary.h"
#include "shell/GameState.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace UI {

using LoggerUtils::CustomLogger;

namespace {

struct DecodedBundle {
    std::vector<std::pair<std::string, Platform::Ui::Bitmap>> Pictures;
    std::vector<std::string> Failures; // one line per picture left out
};

// Runs on the worker thread: touches nothing but its arguments.
DecodedBundle Decode(std::vector<std::uint8_t> const& bytes, Platform::Ui::IImageDecoder const& decoder)
{
    DecodedBundle decoded;
    for (auto& entry : Data::AssetBundleReader::Read(bytes)) {
        try {
            decoded.Pictures.emplace_back(entry.Name, decoder.Decode(entry.Data));
        } catch (std::exception const& failure) {
            decoded.Failures.push_back(entry.Name + ": " + failure.what());
        }
    }
    return decoded;
}

// A coroutine that starts at once and stays suspended at its end, so that its owner destroys its
// frame whether it finished or not; destroying it mid-way destroys the awaited task's frames too.
struct OwnedRun {
    struct promise_type {
        OwnedRun get_return_object() noexcept { return { std::coroutine_handle<promise_type>::from_promise(*this) }; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept { }
        void unhandled_exception() noexcept { Platform::Async::ReportFailure(std::current_exception()); }
    };
    std::coroutine_handle<promise_type> handle;
};

OwnedRun Drive(Platform::Async::Task<void> task)
{
    co_await std::move(task);
}

} // namespace

HeroPortraitLoader::~HeroPortraitLoader()
{
    if (_running)
        _running.destroy();
}

HeroPortraitLoader::HeroPortraitLoader(std::unique_ptr<Data::Repositories::IImagesRepository> images,
    std::shared_ptr<Platform::Ui::IImageDecoder const> decoder, Platform::Async::MainThreadDispatcher& dispatcher)
    : _images(std::move(images))
    , _decoder(std::move(decoder))
    , _worker(std::make_shared<Platform::Async::WorkerThread>(dispatcher))
{
}

void HeroPortraitLoader::LoadOnce(GameState& state)
{
    if (_loadedFor == &state)
        return;
    _loadedFor = &state;
    // The previous player's load, finished or not, is not needed any more.
    if (_running)
        std::exchange(_running, {}).destroy();
    _running = Drive(Load(&state)).handle;
}

Platform::Async::Task<void> HeroPortraitLoader::Load(Platform::Engine::Ref<GameState> state)
{
    return Run(_images, _decoder, _worker, std::move(state));
}

Platform::Async::Task<void> HeroPortraitLoader::Run(std::shared_ptr<Data::Repositories::IImagesRepository> images,
    std::shared_ptr<Platform::Ui::IImageDecoder const> decoder, std::shared_ptr<Platform::Async::WorkerThread> worker,
    Platform::Engine::Ref<GameState> state)
{
    DecodedBundle decoded;
    try {
        auto const bytes = std::make_shared<std::vector<std::uint8_t> const>(co_await images->GetHeroImagesAssetBundle());
        // Named, not a temporary in the co_await expression: g++ 12 mishandles those.
        auto job = [bytes, decoder] { return Decode(*bytes, *decoder); };
        decoded = co_await worker->Run(std::move(job));
    } catch (std::exception const& failure) {
        CustomLogger::LogError(std::string("Hero portraits not loaded, cards keep their template picture: ") + failure.what());
        co_return;
    }
    if (decoded.Pictures.empty() && !decoded.Failures.empty())
        CustomLogger::LogError("Hero portraits not loaded, cards keep their template picture: no picture of the bundle could be read");
    for (auto const& line : decoded.Failures)
        CustomLogger::LogWarning("Hero portrait left out: " + line);
    auto* target = state.Get();
    if (!target || decoded.Pictures.empty())
        co_return;
    auto& library = Platform::Ui::SpriteLibrary::Instance();
    std::vector<Platform::Ui::Sprite> icons;
    icons.reserve(decoded.Pictures.size());
    for (auto& [name, bitmap] : decoded.Pictures) {
        library.Register(name, std::move(bitmap));
        icons.push_back(Platform::Ui::Sprite::Named(name));
    }
    CustomLogger::Log("Hero portraits loaded: " + std::to_string(icons.size()));
    target->SetHeroIcons(std::move(icons));
}

} // namespace UI
