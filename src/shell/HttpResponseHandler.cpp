// HttpResponseHandler: the maintenance status.
#include "shell/HttpResponseHandler.h"

#include "api/exceptions/HttpStatusCodeException.h"

namespace Runeholm::Injections {

// Turns a 503 answer into a scene switch followed by an exception, so the caller's request ends
// there, while other statuses return untouched.
void HttpResponseHandler::HandleStatusCode(
    int statusCode, std::string correlationId, Platform::Net::HttpResponseMessage const& fullResponse)
{
    if (statusCode != 503)
        return;
    // The scene is requested before the throw, as nothing after the throw would run.
    _scenesController.LoadScene("MainMenu");
    throw ::Data::Exceptions::HttpStatusCodeException(503, "503", std::move(correlationId), fullResponse);
}

} // namespace Runeholm::Injections
