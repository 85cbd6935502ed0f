// The document tree: the nesting limit of the parser and the freeing of deep trees.
#include "platform/json/JsonError.h"
#include "platform/json/Value.h"

#include <gtest/gtest.h>

using namespace Platform::Json;

namespace {

// Builds very deep JSON trees to test the parser's nesting limit and the release of such trees.
// This helper writes the text: objects need a value at the centre, so depth 2 gives {"a":{"a":1}},
// while arrays may end empty, as in [[]].
std::string Nested(std::size_t depth, char open, char close, std::string const& inner = "")
{
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
        text += open == '{' ? std::string("{\"a\":") : std::string(1, open);
    text += inner.empty() ? (open == '{' ? "1" : "") : inner;
    text.append(depth, close);
    return text;
}

} // namespace

TEST(Value, ParsesDocumentsUpToTheDepthLimitAndRefusesDeeperOnes)
{
    auto const atLimit = Value::Parse(Nested(Value::MaxDepth, '[', ']'));
    std::size_t depth = 0;
    // Follows the first element down and counts arrays, the empty innermost one included.
    for (Value const* v = &atLimit; v && v->IsArray(); v = v->Items().empty() ? nullptr : &v->Items().front())
        ++depth;
    EXPECT_EQ(depth, Value::MaxDepth);

    struct Case {
        char const* name;
        std::string text;
    };
    // 400,000 levels is what a hostile server can send in 800 KB.
    for (auto const& c :
        { Case { "one level too deep", Nested(Value::MaxDepth + 1, '[', ']') }, Case { "deep arrays", Nested(400'000, '[', ']') },
            Case { "deep objects", Nested(400'000, '{', '}') }, Case { "deep and unclosed", std::string(400'000, '[') } }) {
        // The message is checked as well as the type. Even the unclosed text must fail on depth
        // and not on its missing brackets, so the limit has to apply on the way down.
        try {
            Value::Parse(c.text);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (JsonError const& error) {
            EXPECT_NE(std::string(error.what()).find("nested deeper than"), std::string::npos) << c.name << ": " << error.what();
        }
    }
}

TEST(Value, FreesTreesOfAnyDepthWithoutRecursion)
{
    for (auto const kind : { Value::Kind::Array, Value::Kind::Object }) {
        Value root = Value::MakeArray();
        Value* tip = &root;
        // Built through the API and not from text, so the parser's limit does not apply.
        for (int i = 0; i < 400'000; ++i) {
            Value child = kind == Value::Kind::Array ? Value::MakeArray() : Value::MakeObject();
            // A leaf beside the next level.
            if (child.IsObject())
                child.Add("leaf", Value::MakeString("sibling"));
            else
                child.Append(Value::MakeString("sibling"));
            if (tip->IsObject())
                tip->Add("next", std::move(child));
            else
                tip->Append(std::move(child));
            // The leaf went in first, so the next level is the last item. The pointer is taken
            // after the move, when the child has reached its place in the tree.
            tip = &tip->Items().back();
        }
        Value moved = std::move(root);
        EXPECT_TRUE(moved.IsArray());
        moved = Value::MakeInteger(1); // the old tree goes through assignment
        EXPECT_EQ(moved.GetInteger(), 1);
    }
}
