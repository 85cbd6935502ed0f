// HeroPortraitLoader: fetches the hero picture bundle once per signed-in player and gives its portraits to GameState.
#pragma once

#include "api/IImagesRepository.h"
#include "platform/async/Task.h"
#include "platform/async/WorkerThread.h"
#include "platform/engine/Ref.h"
#include "platform/ui/IImageDecoder.h"

#include <coroutine>
#include <memory>

namespace UI {

class GameState;

// A project-wide single instance: the City asks it on every start, and it loads only for a
// GameState it has not loaded for yet (a new sign-in makes a new GameState). The load runs in the
// background: the download through the repository (with its entity-tag cache), the unpacking and
// decoding on a worker thread, the registration of the pictures and GameState::SetHeroIcons on
// the main thread. A failure (no answer, a damaged bundle) is logged and leaves HeroIcons empty, so
// cards keep their template picture; a single picture that does not decode is left out.
//
// The load LoadOnce starts belongs to the loader (a new one replaces it, the loader's end stops
// it); it only touches the state if that is still alive when the pictures are ready.
class HeroPortraitLoader {
public:
    HeroPortraitLoader(std::unique_ptr<Data::Repositories::IImagesRepository> images,
        std::shared_ptr<Platform::Ui::IImageDecoder const> decoder, Platform::Async::MainThreadDispatcher& dispatcher);
    HeroPortraitLoader(HeroPortraitLoader const&) = delete;
    HeroPortraitLoader& operator=(HeroPortraitLoader const&) = delete;
    // An unfinished load goes with the loader: its download is cancelled, its decoding not waited for.
    ~HeroPortraitLoader();

    // Starts the load for this state unless one was started for it already; returns at once.
    void LoadOnce(GameState& state);
    // The load for this state, whatever was loaded before; it does not fail (failures are logged).
    Platform::Async::Task<void> Load(Platform::Engine::Ref<GameState> state);

private:
    static Platform::Async::Task<void> Run(std::shared_ptr<Data::Repositories::IImagesRepository> images,
        std::shared_ptr<Platform::Ui::IImageDecoder const> decoder, std::shared_ptr<Platform::Async::WorkerThread> worker,
        Platform::Engine::Ref<GameState> state);

    std::shared_ptr<Data::Repositories::IImagesRepository> _images;
    std::shared_ptr<Platform::Ui::IImageDecoder const> _decoder;
    std::shared_ptr<Platform::Async::WorkerThread> _worker;
    Platform::Engine::Ref<GameState> _loadedFor;
    std::coroutine_handle<> _running; // the frame of the load LoadOnce started, destroyed by us
};

} // namespace UI
