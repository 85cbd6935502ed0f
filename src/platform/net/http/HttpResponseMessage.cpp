// HttpResponseMessage: its text form for the log.
#include "platform/net/http/HttpResponseMessage.h"

namespace Platform::Net {

std::string HttpResponseMessage::ToString() const
{
    std::string text = "StatusCode: " + std::to_string(StatusCode) + ", ReasonPhrase: '" + ReasonPhrase + "', Version: " + Version
        + ", Content: " + std::to_string(Content.Bytes().size()) + " bytes, ";
    AppendHeaderText(text, Headers, nullptr);
    return text;
}

} // namespace Platform::Net
