// UIBlocker: swallows input while animated widgets move (soft block) or a request runs (hard block).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace UI {

class FadeContent;
class ButtonScr;
class Slide;
class SwipeContent;

// One live instance (a second logs "More than one UIBlocker!" and destroys its object). Each frame,
// while soft-blocked and not hard-blocked, it drops the widgets that stopped moving, list by list
// (fades, buttons, slides, sockets, carousels), stopping at the first list that is still busy;
// when all are empty the soft block ends and CallOnUnblock runs. Hard blocks are not counted.
class UIBlocker final : public Platform::Engine::Cloneable<UIBlocker> {
public:
    // A multicast callback without arguments; Add returns the key Remove takes.
    class UnblockFunc {
    public:
        std::uint64_t Add(std::function<void()> callback);
        void Remove(std::uint64_t key) { _callbacks.erase(key); }
        void Clear() { _callbacks.clear(); }
        bool IsSet() const { return !_callbacks.empty(); }
        void Invoke() const;

    private:
        std::map<std::uint64_t, std::function<void()>> _callbacks;
        std::uint64_t _next = 1;
    };

    Platform::Engine::Ref<Platform::Engine::GameObject> Blocker;
    Platform::Engine::Ref<Platform::Engine::GameObject> ForHardBlock;
    std::vector<Platform::Engine::Ref<FadeContent>> FadeContentList;
    std::vector<Platform::Engine::Ref<ButtonScr>> ButtonScrList;
    std::vector<Platform::Engine::Ref<Slide>> SlideList;
    std::vector<Platform::Engine::Ref<Platform::Engine::Component>> FieldSocketList;
    std::vector<Platform::Engine::Ref<SwipeContent>> SwipeContentList;
    bool IsBlocked = false;
    bool IsHardBlocked = false;
    UnblockFunc CallOnUnblock;

    static UIBlocker* Instance();

    // A widget that is not moving is ignored.
    void Hook(FadeContent& widget);
    void Hook(ButtonScr& widget);
    void Hook(Slide& widget);
    void Hook(SwipeContent& widget);
    // A board socket: any component implementing IBlockingWidget.
    void Hook(Platform::Engine::Component& socket);
    void HardBlock(bool Flag);

    void RemapReferences(Platform::Engine::CloneMap const& map) override
    {
        map.Remap(Blocker);
        map.Remap(ForHardBlock);
    }

protected:
    void Awake() override;
    void LateUpdate(double dt) override;

private:
    void Block();
};

} // namespace UI
