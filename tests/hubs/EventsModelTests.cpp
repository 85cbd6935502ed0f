// Account event payloads: balances with exact amounts, ticks, maintenance, and refusals.
#include "api/exceptions/MsgpackSerializationException.h"
#include "hubs/events/AccountListSumChangeModel.h"
#include "hubs/events/ExpeditionTickProcessedModel.h"
#include "hubs/events/MaintenanceModelReader.h"
#include "platform/net/signalr/MsgpackCodec.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace Data::Models::EventsHub;
using Data::Exceptions::MsgpackSerializationException;
using Platform::Json::Decimal;
using Platform::Net::MsgpackCodec;
using Platform::Net::MsgpackValue;
using List = MsgpackValue::List;

namespace {

// Feeds the account event models payloads that are either encoded and decoded again, given as raw
// MessagePack bytes or built directly as values, and checks the fields they read. The helper
// builds one balance change of account id, currency and amount, where the amount may be text, a
// number or something malformed. Bad payloads must surface as a serialization exception.
MsgpackValue Change(MsgpackValue amount)
{
    return List { "0f8fad5b-d9cb-469f-a165-70867728950e", "FUR", std::move(amount) };
}

} // namespace

TEST(AccountEvents, ReadsBalancesWithAPointWhateverTheDeviceLanguage)
{
    // A decimal-comma locale must not change how the point reads.
    char const* const previous = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string behind the returned pointer.
    std::string const saved = previous ? previous : "C";
    std::setlocale(LC_ALL, "ru_RU.UTF-8");

    // The outer list is the event and its one element is the list of changes; one amount is text
    // and the other an integer, and both must be accepted.
    auto const payload = MsgpackCodec::Decode(MsgpackCodec::Encode(List { List { Change("10.25"), Change(7) } }));
    AccountListSumChangeModel const model(payload);
    ASSERT_EQ(model.Changes.size(), 2u);
    EXPECT_EQ(model.Changes[0].AccountId.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(model.Changes[0].Currency, "FUR");
    EXPECT_EQ(model.Changes[0].AvailableAfter, Decimal::Parse("10.25"));
    EXPECT_EQ(model.Changes[1].AvailableAfter, Decimal(7));
    std::setlocale(LC_ALL, saved.c_str());

    // 91 is an array of one element and 90 an empty array, so this is an event with no changes.
    EXPECT_TRUE(AccountListSumChangeModel(MsgpackCodec::Decode(TestSupport::HexBytes("91 90"))).Changes.empty());
}

TEST(AccountEvents, AmountsAcceptAnyNumberStyleButNoGarbage)
{
    // Separators, outer spaces, exponents, a currency sign and a leading plus are accepted, and
    // parentheses mean a negative amount: "(2.5)" is -2.5.
    struct Case {
        char const* text;
        char const* value;
    } const cases[] = {
        { "1,234.5", "1234.5" },
        { " -3.5 ", "-3.5" },
        { "1e3", "1000" },
        { "$12.00", "12.00" },
        { "+4", "4" },
        { "(2.5)", "-2.5" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(AccountSumChangeModel::ParseAmount(c.text), Decimal::Parse(c.value)) << c.text;
    for (char const* bad : { "", "abc", "1.2.3", "--" }) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(AccountSumChangeModel(MsgpackCodec::Decode(MsgpackCodec::Encode(Change(bad)))), MsgpackSerializationException);
    }
}

TEST(AccountEvents, ReadsTicksAndMaintenanceAndRefusesNilAndIntegerBooleans)
{
    // 91 opens a one-element array and ce a 32-bit unsigned integer: 0x6553F100 is 1700000000.
    EXPECT_EQ(ExpeditionTickProcessedModel(MsgpackCodec::Decode(TestSupport::HexBytes("91 ce 65 53 f1 00"))).LastProcessedTick, 1700000000);
    auto const maintenance = MaintenanceModelReader::Read(MsgpackValue(List { std::int64_t { 638000000000000000 }, 5, true }));
    EXPECT_EQ(maintenance.NotBefore, 638000000000000000);
    EXPECT_EQ(maintenance.NotAfter, 5);
    EXPECT_TRUE(maintenance.IsStarted);
    // The third element is the integer 1 where a boolean is required, and it is not converted.
    EXPECT_THROW(MaintenanceModelReader::Read(MsgpackValue(List { 1, 2, 1 })), MsgpackSerializationException);
    EXPECT_THROW(ExpeditionTickProcessedModel(MsgpackValue(List { nullptr })), MsgpackSerializationException);
}
