// HtmlForm: finding a sign-in form and its fields in a page's text.
#include "platform/services/HtmlForm.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace Platform::Services {

namespace {

// Finds the first form with a field named "password" by searching the page's text, without
// building a document tree. FindSignInForm walks from form to form and from input to input, and
// hands the span of each tag to Attributes, which splits it into names and decoded values. The
// searches run on a lower-cased copy while values are cut from the original text, so tags match in
// either case and values keep theirs. Set then changes the collected fields before the form is
// submitted.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The attributes of the tag whose name starts at `from` (just after '<').
std::map<std::string, std::string> Attributes(std::string const& html, std::size_t from, std::size_t end)
{
    std::map<std::string, std::string> attributes;
    std::size_t i = from;
    while (i < end && !std::isspace(static_cast<unsigned char>(html[i])))
        ++i; // the tag name
    while (i < end) {
        while (i < end && (std::isspace(static_cast<unsigned char>(html[i])) || html[i] == '/'))
            ++i;
        std::size_t const nameStart = i;
        while (i < end && html[i] != '=' && !std::isspace(static_cast<unsigned char>(html[i])) && html[i] != '/')
            ++i;
        std::string const name = Lower(html.substr(nameStart, i - nameStart));
        // The name is empty at a stray '=' or at the end of the tag; stepping one character on
        // keeps the loop from standing still.
        if (name.empty()) {
            ++i;
            continue;
        }
        while (i < end && std::isspace(static_cast<unsigned char>(html[i])))
            ++i;
        std::string value;
        if (i < end && html[i] == '=') {
            ++i;
            while (i < end && std::isspace(static_cast<unsigned char>(html[i])))
                ++i;
            if (i < end && (html[i] == '"' || html[i] == '\'')) {
                char const quote = html[i++];
                std::size_t const close = html.find(quote, i);
                // A quote that closes only beyond the tag, or not at all, ends the value at the
                // end of the tag.
                std::size_t const stop = close == std::string::npos || close > end ? end : close;
                value = html.substr(i, stop - i);
                i = stop + 1;
            } else {
                std::size_t const valueStart = i;
                while (i < end && !std::isspace(static_cast<unsigned char>(html[i])))
                    ++i;
                value = html.substr(valueStart, i - valueStart);
            }
        }
        // An attribute without a value, such as a bare "checked", is stored with an empty string
        // so that its presence can be tested. When a name is repeated, emplace keeps the first
        // one.
        attributes.emplace(name, HtmlForm::DecodeEntities(value));
    }
    return attributes;
}

} // namespace

// Overwrites the first field of that name in place, so the submission order is kept; an unknown
// name goes to the end.
void HtmlForm::Set(std::string const& name, std::string const& value)
{
    for (auto& field : fields) {
        if (field.first == name) {
            field.second = value;
            return;
        }
    }
    fields.emplace_back(name, value);
}

std::optional<HtmlForm> HtmlForm::FindSignInForm(std::string const& html)
{
    // Lowering works byte by byte and keeps the length, so an offset found here is valid in html
    // too.
    std::string const lower = Lower(html);
    std::size_t at = 0;
    while ((at = lower.find("<form", at)) != std::string::npos) {
        std::size_t const tagEnd = lower.find('>', at);
        if (tagEnd == std::string::npos)
            return std::nullopt;
        // A form that is never closed reaches to the end of the page.
        std::size_t formEnd = lower.find("</form", tagEnd);
        if (formEnd == std::string::npos)
            formEnd = lower.size();

        HtmlForm form;
        auto const formAttributes = Attributes(html, at + 1, tagEnd);
        if (auto it = formAttributes.find("action"); it != formAttributes.end())
            form.action = it->second;
        if (auto it = formAttributes.find("method"); it != formAttributes.end())
            form.method = Lower(it->second);

        bool hasPassword = false;
        std::size_t input = tagEnd;
        while ((input = lower.find("<input", input)) != std::string::npos && input < formEnd) {
            // When no '>' follows, find gives npos, the largest size_t, so min picks formEnd and
            // the scan stays inside this form.
            std::size_t const inputEnd = std::min(lower.find('>', input), formEnd);
            auto const attributes = Attributes(html, input + 1, inputEnd);
            input = inputEnd;
            auto const name = attributes.find("name");
            // A browser does not submit a field without a name, so it is left out here too.
            if (name == attributes.end() || name->second.empty())
                continue;
            auto const type = attributes.find("type");
            std::string const kind = type == attributes.end() ? "text" : Lower(type->second);
            if (kind == "submit" || kind == "button" || kind == "image" || kind == "reset" || kind == "file")
                continue;
            // Unchecked boxes and radio buttons are not part of a submission.
            if ((kind == "checkbox" || kind == "radio") && !attributes.contains("checked"))
                continue;
            auto const value = attributes.find("value");
            form.fields.emplace_back(name->second, value == attributes.end() ? (kind == "checkbox" ? "on" : "") : value->second);
            // The name decides, not the type: this is the field the sign-in fills in.
            hasPassword = hasPassword || name->second == "password";
        }
        if (hasPassword)
            return form;
        at = formEnd;
    }
    return std::nullopt;
}

// Decodes in a single pass and never rescans its own output, so "&amp;lt;" gives "&lt;" and not
// "<". Whatever is not a known reference is copied as it stands.
std::string HtmlForm::DecodeEntities(std::string const& text)
{
    static std::map<std::string, std::string> const named
        = { { "amp", "&" }, { "lt", "<" }, { "gt", ">" }, { "quot", "\"" }, { "apos", "'" }, { "#39", "'" } };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        std::size_t const semicolon = text.find(';', i);
        // A name has at most nine characters, enough for "#x10FFFF"; an '&' with no semicolon that
        // near is plain text.
        if (semicolon == std::string::npos || semicolon - i > 10) {
            out += text[i];
            continue;
        }
        std::string const name = text.substr(i + 1, semicolon - i - 1);
        if (auto it = named.find(name); it != named.end()) {
            out += it->second;
            i = semicolon;
        } else if (name.size() > 1 && name[0] == '#') {
            bool const hex = name[1] == 'x' || name[1] == 'X';
            char* end = nullptr;
            unsigned long const code = std::strtoul(name.c_str() + (hex ? 2 : 1), &end, hex ? 16 : 10);
            // Trailing non-digits, zero and values above the last Unicode code point are refused:
            // only the '&' is written, and the loop copies the rest as text.
            if (*end != '\0' || code == 0 || code > 0x10FFFF) {
                out += text[i];
                continue;
            }
            // UTF-8 of the code point.
            if (code < 0x80) {
                out += static_cast<char>(code);
            } else if (code < 0x800) {
                // Two bytes, for example 0xE9: 0xC0 | 3 is 0xC3 and 0x80 | 0x29 is 0xA9.
                out += static_cast<char>(0xC0 | (code >> 6));
                out += static_cast<char>(0x80 | (code & 0x3F));
            } else if (code < 0x10000) {
                out += static_cast<char>(0xE0 | (code >> 12));
                out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                out += static_cast<char>(0xF0 | (code >> 18));
                out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
                out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (code & 0x3F));
            }
            // Continues after the reference, as the loop's own increment steps over the semicolon.
            i = semicolon;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace Platform::Services
