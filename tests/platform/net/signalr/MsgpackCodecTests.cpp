// MsgpackCodec and MsgpackValue: byte-exact encoding, decoding of every width, refusals of bad input.
#include "platform/net/signalr/HubProtocolError.h"
#include "platform/net/signalr/MsgpackCodec.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using Platform::Net::HubProtocolError;
using Platform::Net::MsgpackCodec;
using Platform::Net::MsgpackTypeError;
using Platform::Net::MsgpackValue;
using TestSupport::HexBytes;
using TestSupport::ToHex;

namespace {

// Each row is checked in both directions, so its bytes must be the exact form that Encode chooses,
// not just one that Decode accepts.
struct ValueCase {
    char const* name;
    MsgpackValue value;
    char const* bytes;
};

} // namespace

TEST(MsgpackCodec, EncodesEachKindInItsShortestFormAndDecodesItBack)
{
    // The numbers sit where a narrower form no longer fits. 200 is above 127 and takes cc with one
    // byte; -200 is below -128, so it takes d1 and two bytes, 65536 - 200 = 0xff38. The Cyrillic
    // word has four letters but its prefix a8 counts eight UTF-8 bytes.
    ValueCase const cases[] = {
        { "nil", MsgpackValue(), "c0" },
        { "true", MsgpackValue(true), "c3" },
        { "false", MsgpackValue(false), "c2" },
        { "fixint", MsgpackValue(5), "05" },
        { "negative fixint", MsgpackValue(-1), "ff" },
        { "uint8", MsgpackValue(200), "cc c8" },
        { "int16", MsgpackValue(-200), "d1 ff 38" },
        { "uint32", MsgpackValue(70000), "ce 00 01 11 70" },
        { "int64 min", MsgpackValue(std::numeric_limits<std::int64_t>::min()), "d3 80 00 00 00 00 00 00 00" },
        { "uint64 max", MsgpackValue(std::numeric_limits<std::uint64_t>::max()), "cf ff ff ff ff ff ff ff ff" },
        { "double", MsgpackValue(1.5), "cb 3f f8 00 00 00 00 00 00" },
        { "text", MsgpackValue("abc"), "a3 'abc'" },
        { "cyrillic text", MsgpackValue("цель"), "a8 d1 86 d0 b5 d0 bb d1 8c" },
        { "binary", MsgpackValue(MsgpackValue::Binary { 1, 2 }), "c4 02 01 02" },
        { "nested list", MsgpackValue(MsgpackValue::List { 1, MsgpackValue::List { 2 }, MsgpackValue::List {} }), "93 01 91 02 90" },
        { "map", MsgpackValue(MsgpackValue::Map { { "a", 1 }, { "b", nullptr } }), "82 a1 'a' 01 a1 'b' c0" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const bytes = HexBytes(c.bytes);
        EXPECT_EQ(ToHex(MsgpackCodec::Encode(c.value)), ToHex(bytes));
        EXPECT_EQ(MsgpackCodec::Decode(bytes), c.value);
    }
}

TEST(MsgpackCodec, DecodesWiderEncodingsOfTheSameNumberAsEqualValues)
{
    // The same five in the short form, in unsigned widths from 8 to 64 bits, and in signed 8 and
    // 64 bits. Equality must depend on the number, not on the width or signedness a peer picked.
    char const* const fives[]
        = { "05", "cc 05", "cd 00 05", "ce 00 00 00 05", "cf 00 00 00 00 00 00 00 05", "d0 05", "d3 00 00 00 00 00 00 00 05" };
    for (auto const* bytes : fives) {
        SCOPED_TRACE(bytes);
        auto const value = MsgpackCodec::Decode(HexBytes(bytes));
        EXPECT_EQ(value, MsgpackValue(5));
        EXPECT_EQ(value.AsInt64(), 5);
    }
    // A text with a separate length byte, though three bytes would fit the short form.
    EXPECT_EQ(MsgpackCodec::Decode(HexBytes("d9 03 'abc'")), MsgpackValue("abc"));
    // 1.5 is exact in both 32 and 64 bits, so the widened float can be compared for equality.
    EXPECT_EQ(MsgpackCodec::Decode(HexBytes("ca 3f c0 00 00")), MsgpackValue(1.5));
    EXPECT_EQ(MsgpackCodec::Decode(HexBytes("dc 00 01 c3")), MsgpackValue(MsgpackValue::List { true }));
}

TEST(MsgpackCodec, RefusesMalformedInputWithoutTrustingDeclaredSizes)
{
    // Byte 0x91 opens an array of one element, so this goes one level past MaxDepth. The 01
    // appended below completes the innermost array, leaving depth as the only reason to refuse.
    std::string deep(MsgpackCodec::MaxDepth + 1, '\x91');
    std::vector<std::uint8_t> tooDeep(deep.begin(), deep.end());
    tooDeep.push_back(0x01);

    // The array claiming four billion elements has one byte behind its count, so memory must not
    // be reserved on the strength of that count. The 400,000 levels check that decoding stops at
    // the depth limit instead of exhausting the call stack.
    struct BadCase {
        char const* name;
        std::vector<std::uint8_t> bytes;
    } const cases[] = {
        { "empty", {} },
        { "truncated array", HexBytes("92 01") },
        { "truncated text", HexBytes("a5 'ab'") },
        { "array claiming four billion elements", HexBytes("dd ff ff ff ff 01") },
        { "trailing bytes", HexBytes("01 02") },
        { "reserved byte", HexBytes("c1") },
        { "extension type", HexBytes("d4 01 00") },
        { "nested too deeply", tooDeep },
        { "nested 400,000 levels", std::vector<std::uint8_t>(400'000, 0x91) },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(MsgpackCodec::Decode(c.bytes), HubProtocolError);
    }
}

TEST(MsgpackValue, FreesTreesOfAnyDepthWithoutRecursion)
{
    // Lists in lists, and maps nesting through both their keys and their values.
    MsgpackValue lists = MsgpackValue::List {};
    // Points at the innermost list, so the tree is built by a loop and not by recursion.
    MsgpackValue* tip = &lists;
    for (int i = 0; i < 400'000; ++i) {
        auto& list = tip->AsList();
        list.emplace_back("leaf");
        // The nested list goes in after the leaf: tip then refers to the last element added, and
        // no later append to this list can move it.
        tip = &list.emplace_back(MsgpackValue::List {});
    }
    MsgpackValue maps = MsgpackValue::Map {};
    tip = &maps;
    for (int i = 0; i < 400'000; ++i) {
        auto& entry = tip->AsMap().emplace_back(MsgpackValue::Map {}, MsgpackValue::Map {});
        entry.first.AsMap().emplace_back("k", 1);
        // Odd steps descend into the key and even ones into the value, so freeing has to follow
        // both sides of an entry to reach the bottom.
        tip = i % 2 ? &entry.first : &entry.second;
    }
    MsgpackValue moved = std::move(lists);
    EXPECT_TRUE(moved.IsList());
    moved = MsgpackValue(1); // the old tree goes through assignment
    EXPECT_EQ(moved, MsgpackValue(1));
    // Assigning nil releases the deep map tree here, where a destructor calling itself per level
    // could overflow the stack.
    maps = MsgpackValue();
    EXPECT_TRUE(maps.IsNil());

    // A shallow tree still frees every part (the sanitizers see leaks).
    MsgpackValue shallow = MsgpackValue::List { MsgpackValue::List { "a", MsgpackValue::Map {} }, MsgpackValue::Map {} };
    // Gives the second, so far empty, map a list as its key. JSON keys must be texts, so Render
    // writes that key as the quoted text "[1,2]".
    shallow.AsList()[1].AsMap().emplace_back(MsgpackValue::List { 1, 2 }, "b");
    EXPECT_EQ(shallow.Render(), R"([["a",{}],{"[1,2]":"b"}])");
}

TEST(MsgpackValue, TextFormIsWhatScalarParsersRead)
{
    // Booleans are capitalised, nil becomes an empty text, and a text comes back without quotes. A
    // list takes its JSON form, where the inner text does keep its quotes. 0.1 must print as its
    // short decimal, not with the extra digits of its binary value.
    struct TextCase {
        MsgpackValue value;
        char const* text;
    } const cases[] = {
        { MsgpackValue(true), "True" },
        { MsgpackValue(false), "False" },
        { MsgpackValue(1), "1" },
        { MsgpackValue(-42), "-42" },
        { MsgpackValue(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615" },
        { MsgpackValue(0.1), "0.1" },
        { MsgpackValue("10.25"), "10.25" },
        { MsgpackValue(), "" },
        { MsgpackValue(MsgpackValue::List { 1, "a", nullptr }), "[1,\"a\",null]" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(c.value.ToText(), c.text);
}

TEST(MsgpackValue, StrictAccessorsNameTheKindTheyFound)
{
    MsgpackValue const text("x");
    EXPECT_THROW(text.AsList(), MsgpackTypeError);
    // There is no conversion between kinds: 1 is not read as true.
    EXPECT_THROW(MsgpackValue(1).AsBoolean(), MsgpackTypeError);
    // Integers that do not fit the requested type raise the same error as a wrong kind. Here -1
    // has no unsigned value, and below the largest unsigned number exceeds the signed range.
    EXPECT_THROW(MsgpackValue(-1).AsUInt64(), MsgpackTypeError);
    EXPECT_THROW(MsgpackValue(std::numeric_limits<std::uint64_t>::max()).AsInt64(), MsgpackTypeError);
    // EXPECT_THROW would not show the message, so the exception is caught by hand, and FAIL covers
    // the case where nothing is thrown.
    try {
        MsgpackValue().AsText();
        FAIL() << "nil read as a text";
    } catch (MsgpackTypeError const& error) {
        EXPECT_STREQ(error.what(), "MessagePack value is nil, expected a text");
    }
}
