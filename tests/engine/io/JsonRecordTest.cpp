/*
 * Checks the conversion of plain structs to compact JSON and back. Each struct lists its members
 * with their JSON names in jsonFields, and toJson and fromJson work from that list, going into
 * nested records and vectors. Reading sets absent members to zero and skips unknown ones; values
 * that do not fit raise a JsonError that gives the path to the member. The tests compare exact
 * text, round trips and error messages.
 */
#include "engine/io/JsonRecord.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using engine::fromJson;
using engine::JsonError;
using engine::jsonField;
using engine::toJson;

namespace {

// Stored in JSON as its number. The fixed 32-bit type sets the accepted range and lets numbers
// without a name be held.
enum class SkinId : std::int32_t { Skin_01, Skin_02, Skin_03 };

// The save manager's user record, with non-zero initialisers to show that absent members read as 0.
struct UserData {
    SkinId skinId = SkinId::Skin_02;
    std::int32_t moneyAmount = 99;
    std::int32_t levelCurrent = 1;
    std::int32_t percentPrize = 5;
    // Ties each JSON name to a member pointer. The order of this list is the order of the written
    // text, and a member left out would be neither written nor read.
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("skinId", &UserData::skinId),
                          jsonField("moneyAmount", &UserData::moneyAmount),
                          jsonField("levelCurrent", &UserData::levelCurrent),
                          jsonField("percentPrize", &UserData::percentPrize)};
    }
    bool operator==(const UserData&) const = default;
};

struct SkinData {
    SkinId skinId{};
    // True by default, so an absent member that reads as false proves the initialiser was
    // overwritten.
    bool isUnlock = true;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("skinId", &SkinData::skinId), jsonField("isUnlock", &SkinData::isUnlock)};
    }
    bool operator==(const SkinData&) const = default;
};

struct ShopData {
    std::vector<SkinData> allSkin;
    static constexpr auto jsonFields() { return std::tuple{jsonField("allSkin", &ShopData::allSkin)}; }
};

// Every other kind of member the serializer supports.
struct Mixed {
    std::string name = "x";
    float ratio = 1.0f;
    double precise = 2.0;
    std::int64_t big = 3;
    std::uint8_t small = 4;
    std::vector<std::int32_t> numbers{1};
    std::vector<std::string> words{"w"};
    SkinData nested;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("name", &Mixed::name),       jsonField("ratio", &Mixed::ratio),
                          jsonField("precise", &Mixed::precise), jsonField("big", &Mixed::big),
                          jsonField("small", &Mixed::small),     jsonField("numbers", &Mixed::numbers),
                          jsonField("words", &Mixed::words),     jsonField("nested", &Mixed::nested)};
    }
    bool operator==(const Mixed&) const = default;
};

// Turns a thrown JsonError into its text for comparison. Other exception types pass through and
// fail the test, and a call that does not throw gives a text that matches no expected message.
std::string errorOf(auto&& parse) {
    try {
        parse();
    } catch (const JsonError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(JsonRecord, SaveRecordsAreWrittenCompactInFieldOrder) {
    EXPECT_EQ(toJson(UserData{SkinId::Skin_03, 150, 4, 30}),
              R"({"skinId":2,"moneyAmount":150,"levelCurrent":4,"percentPrize":30})");
    EXPECT_EQ(toJson(UserData{SkinId::Skin_01, -7, 0, 100}),
              R"({"skinId":0,"moneyAmount":-7,"levelCurrent":0,"percentPrize":100})");

    ShopData shop{{{SkinId::Skin_01, true}, {SkinId::Skin_02, false}, {SkinId::Skin_03, false}}};
    EXPECT_EQ(
        toJson(shop),
        R"({"allSkin":[{"skinId":0,"isUnlock":true},{"skinId":1,"isUnlock":false},{"skinId":2,"isUnlock":false}]})");
    EXPECT_EQ(toJson(ShopData{}), R"({"allSkin":[]})");
}

TEST(JsonRecord, OtherMemberKindsAreWrittenAndReadBack) {
    // -9007199254740993 is one beyond the whole numbers a double holds without gaps, so a detour
    // through double would change it. 255 and 2147483647 are the largest values of their member
    // types.
    Mixed m{"say \"hi\"\n\xC3\xA9", 0.1f,      1.0 / 3.0, -9007199254740993, 255,
            {-1, 0, 2147483647},    {"", "b"}, {}};
    // Differs from the defaults in both members, so a nested record that was not read back would
    // show.
    m.nested = {SkinId::Skin_03, false};
    const std::string text = toJson(m);
    // The float is written as 0.1; widened to double first it would come out as
    // 0.10000000149011612. Quotes and the newline are escaped, while the accented letter stays as
    // raw UTF-8.
    EXPECT_EQ(text,
              "{\"name\":\"say \\\"hi\\\"\\n\xC3\xA9\",\"ratio\":0.1,\"precise\":0.3333333333333333,"
              "\"big\":-9007199254740993,\"small\":255,\"numbers\":[-1,0,2147483647],\"words\":[\"\",\"b\"],"
              "\"nested\":{\"skinId\":2,\"isUnlock\":false}}");
    EXPECT_EQ(fromJson<Mixed>(text), m);
}

TEST(JsonRecord, FloatsUseTheShortestTextThatReadsBackExactly) {
    // The values include a negative zero and both ends of the positive float range, down to the
    // smallest denormal.
    for (const float f : {0.1f, 1.0f / 3.0f, -2.5f, 1e20f, -0.0f, std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min()}) {
        Mixed m;
        m.ratio = f;
        const Mixed back = fromJson<Mixed>(toJson(m));
        EXPECT_EQ(back.ratio, f) << toJson(m);
        // -0.0f equals 0.0f, so the comparison above cannot notice a lost sign.
        EXPECT_EQ(std::signbit(back.ratio), std::signbit(f));
    }
    Mixed whole;
    whole.ratio = 3.0f;
    // A whole float is written without a decimal point; the comma in the search text rules out
    // "3.0".
    EXPECT_NE(toJson(whole).find("\"ratio\":3,"), std::string::npos);
}

TEST(JsonRecord, AbsentMembersReadAsZeroAndUnknownOnesAreIgnored) {
    // The money reads as 0 and not as its initialiser 99, so absent members are really set.
    EXPECT_EQ(fromJson<UserData>("{}"), (UserData{SkinId::Skin_01, 0, 0, 0}));
    EXPECT_EQ(fromJson<UserData>(R"({"levelCurrent":7})"), (UserData{SkinId::Skin_01, 0, 7, 0}));
    EXPECT_EQ(fromJson<Mixed>("{}"), (Mixed{"", 0.0f, 0.0, 0, 0, {}, {}, {SkinId::Skin_01, false}}));
    // The same rule holds inside array elements: isUnlock is absent here and becomes false.
    EXPECT_EQ(fromJson<ShopData>(R"({"allSkin":[{"skinId":4}]})").allSkin,
              (std::vector<SkinData>{{static_cast<SkinId>(4), false}}))
        << "an enum number outside the declared names is kept as it is";

    // The members come in another order than in jsonFields, and "Skin" must not be taken for
    // "skinId".
    const char* withExtras =
        R"({"percentPrize":30,"extra":[1,{"x":null}],"skinId":2,"moneyAmount":150,"Skin":"no","levelCurrent":4})";
    EXPECT_EQ(fromJson<UserData>(withExtras), (UserData{SkinId::Skin_03, 150, 4, 30}));
}

TEST(JsonRecord, BadTextThrowsJsonErrorNamingTheMember) {
    struct Case {
        const char* text;
        const char* message;  // a fragment of what() that must be there
    };
    // The last two rows lie one step outside the 32-bit range, at 2147483648 and -2147483649.
    // Whole-text errors name no member, and 1.5 is refused instead of being cut to 1.
    const Case cases[] = {
        {"", "malformed JSON"},
        {"{\"skinId\":2", "malformed JSON"},
        {"{\"skinId\":2,}", "malformed JSON"},
        {"{} {}", "malformed JSON"},
        {"[]", "expected a JSON object, found an array"},
        {"{\"moneyAmount\":\"150\"}", "member 'moneyAmount': expected an integer, found a string"},
        {"{\"moneyAmount\":1.5}", "member 'moneyAmount': expected an integer, found a number"},
        {"{\"moneyAmount\":true}", "member 'moneyAmount': expected an integer, found a boolean"},
        {"{\"moneyAmount\":null}", "member 'moneyAmount': expected an integer, found null"},
        {"{\"moneyAmount\":2147483648}", "member 'moneyAmount': integer 2147483648 is out of range"},
        {"{\"skinId\":-2147483649}", "member 'skinId': integer -2147483649 is out of range"},
    };
    for (const Case& c : cases)
        EXPECT_NE(errorOf([&] { fromJson<UserData>(c.text); }).find(c.message), std::string::npos)
            << c.text << " gave: " << errorOf([&] { fromJson<UserData>(c.text); });

    // The path counts elements from zero, so the second skin is allSkin[1]; the first one is valid
    // and must not be blamed.
    EXPECT_EQ(errorOf([] { fromJson<ShopData>(R"({"allSkin":[{"isUnlock":true},{"isUnlock":1}]})"); }),
              "member 'allSkin[1].isUnlock': expected true or false, found a number");
    EXPECT_EQ(errorOf([] { fromJson<ShopData>(R"({"allSkin":{}})"); }),
              "member 'allSkin': expected an array, found an object");
    // 256 is one more than eight bits hold; a plain cast would quietly turn it into 0.
    EXPECT_EQ(errorOf([] { fromJson<Mixed>(R"({"small":256})"); }),
              "member 'small': integer 256 is out of range");
    // 1e39 fits a double but not a float, whose limit is about 3.4e38, so the member check rejects
    // it.
    EXPECT_EQ(errorOf([] { fromJson<Mixed>(R"({"ratio":1e39})"); }),
              "member 'ratio': number 1e+39 is out of range");
    // 1e400 is too large even for a double. The parser itself fails before any member is looked
    // at, so the message carries no member name.
    EXPECT_EQ(errorOf([] { fromJson<Mixed>(R"({"precise":1e400})"); }),
              "malformed JSON: number overflow parsing '1e400'");
    EXPECT_EQ(errorOf([] { fromJson<Mixed>(R"({"words":["a",2]})"); }),
              "member 'words[1]': expected a string, found a number");
}

TEST(JsonRecord, ValuesJsonCannotHoldThrowOnWrite) {
    Mixed nan;
    // JSON has no notation for NaN, so writing must throw instead of producing text that cannot be
    // read back.
    nan.ratio = std::numeric_limits<float>::quiet_NaN();
    EXPECT_NE(errorOf([&] { toJson(nan); }).find("member 'ratio'"), std::string::npos);

    Mixed badText;
    // The bytes FF and FE do not occur in valid UTF-8. The first word is fine, so the error has to
    // point at index 1.
    badText.words = {"ok", "\xFF\xFE"};
    EXPECT_EQ(errorOf([&] { toJson(badText); }), "member 'words[1]': text is not valid UTF-8");
}
