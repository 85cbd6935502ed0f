// Base64 and Base64url, written out so that decoding is strict and allocation-free per byte.
#include "platform/crypto/Base64.h"

#include "platform/crypto/CryptoError.h"

#include <array>

namespace Platform::Crypto {

namespace {

// Turns bytes into Base64 text and back, in the standard and the URL-safe alphabet. Both encoders
// share Encode and differ in the alphabet and in whether they pad. Both decoders settle padding by
// their own rule first, then pass the bare text to DecodeUnpadded, which looks each character up
// in a reverse table built at compile time. Failures throw CryptoError under the step name the
// decoder passed down.
constexpr std::string_view standardAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view urlAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr std::int8_t invalid = -1;

// Maps a character code to its 6-bit value: in the standard table 'A' gives 0 and '/' gives 63.
// Everything else stays invalid, '=' included, so padding in the middle of a text is refused as an
// invalid character.
constexpr std::array<std::int8_t, 256> ReverseOf(std::string_view alphabet)
{
    std::array<std::int8_t, 256> table {};
    table.fill(invalid);
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<std::uint8_t>(alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr auto standardReverse = ReverseOf(standardAlphabet);
constexpr auto urlReverse = ReverseOf(urlAlphabet);

std::string Encode(ByteView bytes, std::string_view alphabet, bool pad)
{
    std::string out;
    // Rounds up to whole groups of four: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t const n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        out += alphabet[n & 63];
    }
    std::size_t const rest = bytes.size() - i;
    // One byte left gives two characters, the second filled up with four zero bits: 0x4D becomes
    // indexes 19 and 16, "TQ".
    if (rest == 1) {
        std::uint32_t const n = bytes[i] << 16;
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        if (pad)
            out += "==";
    } else if (rest == 2) {
        std::uint32_t const n = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        if (pad)
            out += '=';
    }
    return out;
}

// Decodes unpadded text (length not 1 mod 4) whose characters all come from the alphabet.
Bytes DecodeUnpadded(std::string_view text, std::array<std::int8_t, 256> const& reverse, char const* step)
{
    if (text.size() % 4 == 1)
        throw CryptoError(step, "length " + std::to_string(text.size()) + " cannot be Base64");
    Bytes out;
    out.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t accumulator = 0;
    int bits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
        auto const value = reverse[static_cast<std::uint8_t>(text[i])];
        if (value == invalid)
            throw CryptoError(step, "invalid character at offset " + std::to_string(i));
        accumulator = (accumulator << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        // "TQ" reaches 12 bits with the value 1232; the top 8 are 77 (0x4D) and 4 zero bits
        // remain. "TR" would leave 1 behind and be refused after the loop.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(accumulator >> bits));
            accumulator &= (1u << bits) - 1;
        }
    }
    // Leftover bits must be zero, or two texts would decode to the same bytes.
    if (accumulator != 0)
        throw CryptoError(step, "non-zero trailing bits");
    return out;
}

std::string_view StripPadding(std::string_view text, char const* step)
{
    std::size_t padding = 0;
    while (padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    if (padding > 2)
        throw CryptoError(step, "too much padding");
    return text.substr(0, text.size() - padding);
}

} // namespace

std::string Base64Encode(ByteView bytes)
{
    return Encode(bytes, standardAlphabet, true);
}

Bytes Base64Decode(std::string_view text)
{
    constexpr char const* step = "Base64 decode";
    if (text.size() % 4 != 0)
        throw CryptoError(step, "length " + std::to_string(text.size()) + " is not a multiple of 4");
    auto const body = StripPadding(text, step);
    if (body.size() % 4 == 1)
        throw CryptoError(step, "misplaced padding");
    return DecodeUnpadded(body, standardReverse, step);
}

std::string Base64UrlEncode(ByteView bytes)
{
    return Encode(bytes, urlAlphabet, false);
}

Bytes Base64UrlDecode(std::string_view text)
{
    constexpr char const* step = "Base64url decode";
    auto body = text;
    // Only text ending in '=' must fill whole groups: "TQ" and "TQ==" both decode, "TQ=" does not.
    if (!text.empty() && text.back() == '=') {
        if (text.size() % 4 != 0)
            throw CryptoError(step, "padded length " + std::to_string(text.size()) + " is not a multiple of 4");
        body = StripPadding(text, step);
    }
    return DecodeUnpadded(body, urlReverse, step);
}

} // namespace Platform::Crypto
