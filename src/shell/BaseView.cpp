// BaseView: forwarding to the engine and the popups.
#include "shell/BaseView.h"

#include "platform/engine/Engine.h"
#include "shell/ErrorManager.h"
#include "shell/InfoManager.h"
#include "shell/UIBlocker.h"

namespace UI {

// Passes each view's requests on to the engine or to a shared popup or blocker instance. Where no
// such instance exists, the message or blocking request is silently dropped, so a view can call
// these without checking first.
void BaseView::LoadScene(std::string name)
{
    GetEngine().LoadScene(name);
}

void BaseView::ShowError(std::string message, std::string header)
{
    if (auto* errors = ErrorManager::Instance())
        errors->Error(message, header);
}

void BaseView::ShowInfo(std::string message)
{
    if (auto* info = InfoManager::Instance())
        info->Info(message);
}

void BaseView::StartLoadingAnimation()
{
    if (auto* blocker = UIBlocker::Instance())
        blocker->HardBlock(true);
}

void BaseView::StopLoadingAnimation()
{
    if (auto* blocker = UIBlocker::Instance())
        blocker->HardBlock(false);
}

void BaseView::StartRoutine(Platform::Engine::Routine routine)
{
    // The qualified name reaches the engine's version; unqualified, this override would call
    // itself.
    Component::StartRoutine(std::move(routine));
}

} // namespace UI
