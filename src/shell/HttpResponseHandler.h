// HttpResponseHandler: sends the player back to the main menu when the server is in maintenance.
#pragma once

#include "api/IHttpResponseHandler.h"
#include "shell/IScenesController.h"

namespace Runeholm::Injections {

class HttpResponseHandler final : public Runeholm::Data::IHttpResponseHandler {
public:
    explicit HttpResponseHandler(IScenesController& scenesController)
        : _scenesController(scenesController)
    {
    }

    // 503: load "MainMenu" (whose start-up checks the maintenance state again), then fail the
    // request with the 503 status error. Every other status passes.
    void HandleStatusCode(int statusCode, std::string correlationId, Platform::Net::HttpResponseMessage const& fullResponse) override;

private:
    IScenesController& _scenesController;
};

} // namespace Runeholm::Injections
