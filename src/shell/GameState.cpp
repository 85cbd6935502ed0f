// GameState: the newest instance wins and keeps its object across scene loads.
#include "shell/GameState.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

namespace UI {

namespace {
Platform::Engine::Ref<GameState> instance;
} // namespace

GameState* GameState::Instance() { return instance.Get(); }

void GameState::Awake()
{
    if (auto* old = instance.Get(); old && old != this && !old->GetGameObject().IsDestroyed())
        GetEngine().Destroy(old->GetGameObject());
    instance = this;
}

void GameState::Start() { GetEngine().DontDestroyOnLoad(GetGameObject()); }

} // namespace UI
