// JsonSerializer: model to JSON text and back, with the lenient reading rules of Binder.
#pragma once

#include "platform/json/Binder.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Json {

class JsonSerializer {
public:
    // Compact text; members in declaration order, absent values written as null.
    template<typename T> static std::string Serialize(T const& value)
    {
        Writer out;
        Binder<T>::Write(out, value);
        return out.Take();
    }

    // No result for an empty text, the literal null, text that is not JSON or a value of the wrong
    // shape; every error met (the parser's, or each skipped member's) is appended to `errors`.
    template<typename T> static std::optional<T> Deserialize(std::string_view text, std::vector<JsonError>& errors)
    {
        auto document = ParseDocument(text, errors);
        if (!document)
            return std::nullopt;
        return FromValue<T>(*document, errors);
    }

    template<typename T> static std::optional<T> FromValue(Value const& document, std::vector<JsonError>& errors)
    {
        if (document.IsNull())
            return std::nullopt;
        ReadContext context(errors);
        T result {};
        try {
            Binder<T>::Read(document, result, context);
        } catch (ConversionError const& error) {
            context.Fail(error.what());
            return std::nullopt;
        }
        return result;
    }

    // The document, or nothing (with the parser's error recorded) when the text is not JSON;
    // blank text gives nothing and records no error.
    static std::optional<Value> ParseDocument(std::string_view text, std::vector<JsonError>& errors);
};

} // namespace Platform::Json
