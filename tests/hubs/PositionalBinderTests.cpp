// The generic positional reader and writer: failures name their path and keep one wrap per model; enums, optionals, nesting.
#include "api/exceptions/MsgpackSerializationException.h"
#include "hubs/MessagePayloads.h"
#include "hubs/pve/InitPveMessage.h"
#include "hubs/pve/PositionalBinder.h"
#include "hubs/pve/StepResponseMessage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Data::Models::PveHub;
using Data::Exceptions::MsgpackSerializationException;
using Platform::Net::MsgpackTypeError;
using namespace TestSupport;

namespace {

// What a failure comes down to: how many models wrapped it, and the original error.
struct Cause {
    // Counts the MsgpackSerializationException layers around the original error; 0 means it was
    // not wrapped at all.
    int wraps = 0;
    // A fixed label set by the matching handler in Unwrap, not a compiler type name, so it can be
    // compared as text.
    std::string type;
    std::string message;
};

// Peels the layers by rethrowing: a wrapper adds one to the count and hands over its inner
// exception for the next round, and the first exception of another type ends the loop. The pointer
// passed in must not be null, as rethrow_exception requires.
Cause Unwrap(std::exception_ptr error)
{
    Cause cause;
    for (;;) {
        try {
            std::rethrow_exception(error);
        } catch (MsgpackSerializationException const& wrapped) {
            ++cause.wraps;
            // Replaces the current error with the one inside it, then goes round again; the return
            // below the handlers is reached only for the original error.
            error = wrapped.InnerException();
            continue;
        } catch (std::out_of_range const& e) {
            // The whole struct is reassigned, so the count gathered so far has to be passed along.
            cause = { cause.wraps, "out_of_range", e.what() };
        } catch (std::invalid_argument const& e) {
            cause = { cause.wraps, "invalid_argument", e.what() };
        } catch (std::overflow_error const& e) {
            cause = { cause.wraps, "overflow_error", e.what() };
        } catch (MsgpackTypeError const& e) {
            cause = { cause.wraps, "MsgpackTypeError", e.what() };
        } catch (std::exception const& e) {
            // Handlers are tried in order, so this general one stays last; placed earlier, it
            // would catch out_of_range and the other standard errors and label them "other".
            cause = { cause.wraps, "other", e.what() };
        }
        return cause;
    }
}

// Sends the elements through the wire format before constructing the message, so the reader sees
// decoded values. Whatever is thrown comes back as a Cause.
template<typename Message> Cause FailureOf(List elements)
{
    try {
        Message const message(FromWire(MsgpackValue(std::move(elements))));
    } catch (...) {
        return Unwrap(std::current_exception());
    }
    // Reached only when the constructor accepted the payload: the test is marked failed, and the
    // empty Cause lets the remaining cases run.
    ADD_FAILURE() << "the payload was read";
    return {};
}

// One table row: a label for the trace, an edit that damages a well-formed payload, and the wrap
// count, error label and exact message expected from reading it.
struct Spoiled {
    char const* what;
    std::function<void(List&)> spoil;
    int wraps;
    char const* type;
    char const* message;
};

// Builds a new payload for each row, so one edit cannot leak into the next. Both callbacks are
// plain function pointers, so a lambda passed for elements must not capture anything.
void ExpectFailures(std::vector<Spoiled> const& cases, List (*elements)(), Cause (*read)(List))
{
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        auto payload = elements();
        c.spoil(payload);
        auto const cause = read(std::move(payload));
        EXPECT_EQ(cause.wraps, c.wraps);
        EXPECT_EQ(cause.type, c.type);
        EXPECT_EQ(cause.message, c.message);
    }
}

// Steps into one element and returns its list by reference, so that edits land in the payload
// itself. The value and the chosen element must both be lists. At(s[3], 1)[4], for example, is the
// fifth element of the second action.
List& At(MsgpackValue& value, std::size_t index)
{
    return value.AsList()[index].AsList();
}

} // namespace

// The wrap count equals the number of models on the path. A bad Turn gives 1, a bad action 2, a
// bad board cell 3 (step, change, field) and a short cell index 4 (step, change, match, index).
// Plain lists add an index to the path but no wrap. Two stages and two actions are built so that
// index 1 exists in both lists.
TEST(PositionalBinder, AStepFailureNamesItsPathAndIsWrappedOncePerModel)
{
    ExpectFailures(
        {
            { "too short", [](List& s) { s.pop_back(); }, 1, "out_of_range", "Timeout (position 8): missing, the array has 8 elements" },
            { "boolean turn", [](List& s) { s[0] = true; }, 1, "invalid_argument", "Turn (position 0): 'True' is not a 32-bit integer" },
            { "wide turn", [](List& s) { s[0] = std::int64_t { 1 } << 33; }, 1, "overflow_error",
                "Turn (position 0): '8589934592' does not fit a 32-bit integer" },
            { "nil list", [](List& s) { s[5] = MsgpackValue(); }, 1, "invalid_argument",
                "PlayerAbilities (position 5): nil where a list is required" },
            { "action not a list", [](List& s) { s[3].AsList()[1] = 7; }, 2, "MsgpackTypeError",
                "Actions[1]: an integer where a list is required" },
            { "multiplier text", [](List& s) { At(s[3], 1)[4] = "fast"; }, 2, "invalid_argument",
                "Actions[1].Multiplier (position 4): 'fast' is not a number" },
            { "nil cell", [](List& s) { At(At(s[2], 0)[0], 0)[2].AsList()[3] = MsgpackValue(); }, 3, "invalid_argument",
                "Changes[0].Field.Items[2][3]: nil where a 32-bit integer is required" },
            { "short cell index", [](List& s) { At(At(At(s[2], 1)[1], 0)[1], 1).pop_back(); }, 4, "out_of_range",
                "Changes[1].Matches[0].Indices[1].Column (position 1): missing, the array has 1 element" },
            { "nil ability flag", [](List& s) { At(s[6], 0)[3] = MsgpackValue(); }, 2, "invalid_argument",
                "EnemyAbilities[0].WillBeActivated (position 3): nil where a boolean is required" },
            { "one element", [](List& s) { s = List { 3 }; }, 1, "out_of_range",
                "TimeMicroseconds (position 1): missing, the array has 1 element" },
        },
        [] { return StepElements(2, 2); }, FailureOf<StepResponseMessage>);
}

TEST(PositionalBinder, AnInitFailureNamesItsPathDownToTheHeroStats)
{
    // The edits reach the third hero with At(s[4], 2), and its element 3 is the stats list. A nil
    // inside four stats is reported with the full path and two wraps.
    ExpectFailures(
        {
            { "id", [](List& s) { s[0] = "nope"; }, 1, "invalid_argument", "Id (position 0): 'nope' is not a GUID" },
            { "nil id", [](List& s) { s[0] = MsgpackValue(); }, 1, "invalid_argument", "Id (position 0): nil where a GUID is required" },
            { "short timers", [](List& s) { s[11].AsList().pop_back(); }, 2, "out_of_range",
                "Timers.StepRemainingMilliseconds (position 1): missing, the array has 1 element" },
            { "nil stat", [](List& s) { At(s[4], 2)[3].AsList()[1] = MsgpackValue(); }, 2, "invalid_argument",
                "EnemyArmy[2].Stats[1]: nil where a 32-bit integer is required" },
            // The stats' own positional form wraps once more and words its own errors.
            { "three stats", [](List& s) { At(s[4], 2)[3].AsList().pop_back(); }, 3, "out_of_range", "hero stats: element 3 is missing" },
            { "colour index", [](List& s) { At(s[7], 4)[0] = 1.5; }, 2, "invalid_argument",
                "Colors[4].Index (position 0): '1.5' is not a 32-bit integer" },
            { "reconnection step",
                [](List& s) {
                    // A well-formed step comes first, so the failure must be reported at index 1
                    // and not at the start of the list.
                    s[9] = List { MsgpackValue(StepElements()), 4 };
                },
                2, "MsgpackTypeError", "StepsOnReconnection[1]: an integer where a list is required" },
        },
        InitElements, FailureOf<InitPveMessage>);
}

TEST(PositionalBinder, NilReadsAsAbsentOnlyWhereTheMemberIsOptional)
{
    auto elements = StepElements();
    elements[4] = 12; // Result: a scalar other than text reads as its text form
    EXPECT_EQ(StepResponseMessage(FromWire(elements)).Result, "12");
    // Nil is accepted here because Result is optional; the same value in PlayerAbilities is an
    // error.
    elements[4] = MsgpackValue();
    EXPECT_FALSE(StepResponseMessage(FromWire(elements)).Result.has_value());

    // Extra trailing elements are left alone, so a server that adds members stays readable.
    elements.push_back("added later");
    // The payload now has ten elements and still reads; only a missing element is refused, not a
    // surplus one.
    EXPECT_EQ(StepResponseMessage(FromWire(elements)).Turn, 3);
}

namespace {

// The one-byte underlying type matters below: 300 does not fit in it.
enum class Side : std::uint8_t { Player = 0, Enemy = 1 };

// A small model with one member of each kind under test: an enumeration, an optional, a list of
// nested models and a required text.
struct Tagged {
    Side Owner = Side::Player;
    std::optional<std::int32_t> Bonus;
    std::vector<FieldIndex> Cells;
    std::string Note;

    // The order of this tuple sets the positions on the wire, Owner at 0 to Note at 3. Reordering
    // it changes both the layout and the positions named in errors.
    static constexpr auto JsonMembers()
    {
        using Platform::Json::Field;
        return std::tuple(
            Field("Owner", &Tagged::Owner), Field("Bonus", &Tagged::Bonus), Field("Cells", &Tagged::Cells), Field("Note", &Tagged::Note));
    }
};

// Adds no wrapping of its own, so a wrap counted in the test below comes from the binder's Read.
Tagged ReadTagged(MsgpackValue const& value)
{
    Tagged out;
    PositionalBinder<Tagged>::Read(value, out);
    return out;
}

} // namespace

TEST(PositionalBinder, EnumsTravelAsIntegersAndOptionalsAsNilWhenAbsent)
{
    Tagged const written { Side::Enemy, std::nullopt, { FieldIndex(1, 2), FieldIndex(3, 4) }, "x" };
    auto const wire = FromWire(PositionalBinder<Tagged>::Write(written));
    EXPECT_EQ(wire, MsgpackValue(List { 1, MsgpackValue(), List { List { 1, 2 }, List { 3, 4 } }, "x" }));

    auto const read = ReadTagged(wire);
    EXPECT_EQ(read.Owner, Side::Enemy);
    EXPECT_FALSE(read.Bonus.has_value());
    EXPECT_EQ(read.Cells, written.Cells);
    EXPECT_EQ(read.Note, "x");

    // Scalars may arrive as text: "1" reads as an enumeration value and "+7" as the number 7. The
    // integer 5 is likewise accepted for the text member.
    EXPECT_EQ(ReadTagged(List { "1", "+7", List {}, 5 }).Bonus, 7);

    // An accepted value yields an empty Cause, which then fails the comparisons on count, type or
    // message.
    auto const cause = [](MsgpackValue value) {
        try {
            ReadTagged(value);
        } catch (...) {
            return Unwrap(std::current_exception());
        }
        return Cause {};
    };
    auto const outOfRange = cause(List { 300, MsgpackValue(), List {}, "" });
    EXPECT_EQ(outOfRange.wraps, 1);
    EXPECT_EQ(outOfRange.message, "Owner (position 0): 300 is not a value of the enumeration");
    auto const nilNote = cause(List { 0, 1, List {}, MsgpackValue() });
    EXPECT_EQ(nilNote.message, "Note (position 3): nil where a text is required");
    // The value itself is not a list, so no member has been reached and the message carries no
    // path.
    auto const notList = cause(MsgpackValue("flat"));
    EXPECT_EQ(notList.type, "MsgpackTypeError");
    EXPECT_EQ(notList.message, "a text where a list is required");
}
