/*
 * Checks how NetWorkManager::GetRequestData turns an endpoint and a list of values into a JSON
 * body and an authorization flag. Values carry no names: their position and the type they hold
 * decide which key they fill, so the order in each list is part of what is tested. Short bodies
 * are compared as whole text, the long numbered ones are parsed and sampled by position, and lists
 * that do not fit must raise NetWorkBodyError with a telling message.
 */
#include "network/NetWorkBodyBuilder.h"

#include "network/NetWorkBodyError.h"
#include "network/NetWorkManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace network_NetWorkBodyBuilderTest {

namespace {

// Consecutive numbers make each value reveal its own position: with first 0, the value at position
// 7 is 7. A count of zero gives an empty list.
std::vector<RequestValue> Ints(int first, int count) {
    std::vector<RequestValue> values;
    for (int i = 0; i < count; ++i)
        values.emplace_back(first + i);
    return values;
}

// The head is taken by value, so the caller's list stays as it was.
std::vector<RequestValue> Join(std::vector<RequestValue> head, const std::vector<RequestValue>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(NetWorkBodyBuilderTest, BodiesCarryTheKeysInTableOrder) {
    struct Case {
        NetWorkURLType type;
        // Merge bodies take a count and one flat array of four numbers per merge: the group key,
        // then indexA, indexB and indexC. So 1001,1,2,3,1001,4,5,6 becomes two entries under the
        // single key 1001.
        std::vector<RequestValue> values;
        // Compared as exact text, so key order, spacing and escaping all count. An endpoint
        // without values gives an empty string rather than an empty object, while zero merges
        // still give an empty Synthesis object.
        std::string json;
        // False for the two login requests in the table, and true for the others.
        bool authorization;
    };
    // In the unit and equipment bodies the leading bool is not sent; it decides whether index is
    // written. With false, the -1 in that position is dropped. Merge groups keep the order in
    // which they first appear, so 9 stays ahead of 4.
    const Case cases[] = {
        {NetWorkURLType::Get_Energy, {}, "", true},
        {NetWorkURLType::POST_GuestLogin, {}, "", false},
        {NetWorkURLType::POST_TokenLogin, {std::string("tok")}, R"({"token":"tok"})", false},
        {NetWorkURLType::POST_UseMoneys, {100, 5}, R"({"gold":100,"vel":5})", true},
        {NetWorkURLType::POST_UnitExpAndTickets, Ints(10, 6),
         R"({"nScroll":10,"hScroll":11,"gTicket0":12,"gTicket1":13,"gTicket2":14,"gTicket3":15})", true},
        {NetWorkURLType::POST_UseDungeonTiket,
         {false, true, false, false, false},
         R"({"dungeonTicket0":false,"dungeonTicket1":true,"dungeonTicket2":false,"dungeonTicket3":false,)"
         R"("dungeonTicket4":false})",
         true},
        {NetWorkURLType::Get_DailyQuest, {3}, R"({"questIndex":3})", true},
        {NetWorkURLType::Get_EquipmentMaxIndex, {std::string("7")}, R"({"equipmentN":"7"})", true},
        {NetWorkURLType::POST_UseIPDungeonInfo, {std::string("ip_2"), 4}, R"({"dungeonKey":"ip_2","stageN":4})", true},
        {NetWorkURLType::POST_SetNickName, {std::string("\"Kim\"\\")}, R"({"nickName":"\"Kim\"\\"})", true},
        {NetWorkURLType::POST_UseHeroCharacts, Join({3, true, 4, 1, 25}, Ints(-1, 10)),
         R"({"heroData":{"heroN":3,"isHave":true,"lv":4,"rank":1,"hPiece":25,"slot0":-1,"slot1":0,"slot2":1,)"
         R"("slot3":2,"slot4":3,"slot5":4,"slot6":5,"slot7":6,"slot8":7,"slot9":8}})",
         true},
        {NetWorkURLType::POST_UseNormalCharacts, Join({true, 7, 12, 2, 1}, Ints(0, 10)),
         R"({"7":{"index":12,"lv":2,"rank":1,"slot0":0,"slot1":1,"slot2":2,"slot3":3,"slot4":4,"slot5":5,)"
         R"("slot6":6,"slot7":7,"slot8":8,"slot9":9}})",
         true},
        {NetWorkURLType::POST_UseNormalCharacts, Join({false, 7, -1, 1, 2}, Ints(0, 10)),
         R"({"7":{"lv":1,"rank":2,"slot0":0,"slot1":1,"slot2":2,"slot3":3,"slot4":4,"slot5":5,"slot6":6,)"
         R"("slot7":7,"slot8":8,"slot9":9}})",
         true},
        {NetWorkURLType::POST_UseEquipments,
         {true, 4, 30, 3, 2, 5},
         R"({"4":{"index":30,"lv":3,"rank":2,"heroN":5}})",
         true},
        {NetWorkURLType::POST_UseEquipments, {false, 4, -1, 1, 0, -1}, R"({"4":{"lv":1,"rank":0,"heroN":-1}})", true},
        {NetWorkURLType::POST_UseUnitMerge,
         {2, std::vector<std::int32_t>{1001, 1, 2, 3, 1001, 4, 5, 6}},
         R"({"Synthesis":{"1001":[{"indexA":1,"indexB":2,"indexC":3},{"indexA":4,"indexB":5,"indexC":6}]}})",
         true},
        {NetWorkURLType::POST_UseEquipmentMerge,
         {2, std::vector<std::int32_t>{9, 1, 2, 3, 4, 5, 6, 7}},
         R"({"Synthesis":{"9":[{"indexA":1,"indexB":2,"indexC":3}],"4":[{"indexA":5,"indexB":6,"indexC":7}]}})",
         true},
        {NetWorkURLType::POST_UseUnitMerge, {0, std::vector<std::int32_t>{}}, R"({"Synthesis":{}})", true},
        {NetWorkURLType::POST_PakageStates,
         {2, std::vector<bool>{true, false, true}},
         R"({"pkind":2,"pakageStates":[true,false,true]})",
         true},
        {NetWorkURLType::POST_OfflineReward, {}, "", true},
    };
    for (const Case& c : cases) {
        const ServerJson built = NetWorkManager::GetRequestData(c.type, c.values);
        EXPECT_EQ(built.json, c.json) << NetWorkURLTypeName(c.type);
        EXPECT_EQ(built.need_Authorization, c.authorization) << NetWorkURLTypeName(c.type);
    }
}

// The long numbered bodies: every key takes the value at its own position.
TEST(NetWorkBodyBuilderTest, NumberedPassBodiesTakeEachPosition) {
    struct Case {
        NetWorkURLType type;
        // How many values are sent, and also how many keys the body must have.
        int values;
        // A sample of keys with the position each must take its value from, picked mostly at the
        // edges of the numbered groups, where a shifted index would show.
        std::vector<std::pair<std::string, int>> keys;
    };
    // The grow pass has the season plus six groups of five, 1 + 6 * 5 = 31, so growPassExp2_4 ends
    // the second group at position 10. The chapter pass has groups of four, 1 + 6 * 4 = 25.
    const Case cases[] = {
        {NetWorkURLType::Post_SetGrowPassInfo,
         31,
         {{"seasonN", 0},
          {"growPassExp1_0", 1},
          {"growPassExp2_4", 10},
          {"rewardCount1_0", 11},
          {"rewardCount2_4", 20},
          {"growPassExpFree0", 21},
          {"rewardCountFree4", 30}}},
        {NetWorkURLType::Post_SetChapterPassInfo,
         25,
         {{"seasonN", 0},
          {"chapterPassExp1_3", 4},
          {"chapterPassExp2_0", 5},
          {"rewardCount1_0", 9},
          {"rewardCount2_3", 16},
          {"chapterPassExpFree0", 17},
          {"rewardCountFree3", 24}}},
        {NetWorkURLType::POST_UseBattlePassInfo,
         7,
         {{"seasonN", 0},
          {"battlePassExp0", 1},
          {"battlePassExp1", 2},
          {"rewardCount0", 3},
          {"rewardCount1", 4},
          {"battlePassExpFree", 5},
          {"rewardCountFree", 6}}},
    };
    for (const Case& c : cases) {
        // The ordered variant keeps the keys as they stand in the text; the default json type
        // would sort them, and the check on the first key would mean nothing.
        const auto body = nlohmann::ordered_json::parse(NetWorkManager::GetRequestData(c.type, Ints(0, c.values)).json);
        // A key written twice would merge into one when parsed and make the count too small.
        EXPECT_EQ(body.size(), static_cast<std::size_t>(c.values)) << NetWorkURLTypeName(c.type);
        // The fallback of -100 is never among the values sent, so a missing key fails instead of
        // passing by chance.
        for (const auto& [key, value] : c.keys)
            EXPECT_EQ(body.value(key, -100), value) << NetWorkURLTypeName(c.type) << " " << key;
        EXPECT_EQ(body.begin().key(), "seasonN");
    }
    // Ten flags follow the season, true at 0, 3, 6 and 9. The first five give true at 1_0 and 1_3,
    // the last five at 2_1 and 2_4, so swapping the two groups would be noticed.
    std::vector<RequestValue> flags{3};
    for (int i = 0; i < 10; ++i)
        flags.emplace_back(i % 3 == 0);
    const auto growPass =
        nlohmann::ordered_json::parse(NetWorkManager::GetRequestData(NetWorkURLType::Post_GrowPass, flags).json);
    EXPECT_EQ(growPass.dump(), R"({"seasonN":3,"buyGrowPass1_0":true,"buyGrowPass1_1":false,"buyGrowPass1_2":false,)"
                               R"("buyGrowPass1_3":true,"buyGrowPass1_4":false,"buyGrowPass2_0":false,)"
                               R"("buyGrowPass2_1":true,"buyGrowPass2_2":false,"buyGrowPass2_3":false,)"
                               R"("buyGrowPass2_4":true})");
}

TEST(NetWorkBodyBuilderTest, ValuesThatDoNotFitTheBodyAreSenderErrors) {
    struct Case {
        NetWorkURLType type;
        std::vector<RequestValue> values;
        // Part of the expected text, searched for within the whole message, so most cases leave
        // out the endpoint's name.
        std::string message;
    };
    // Types are not converted: an int 1 does not pass for a bool, nor a single bool for an array.
    // Two merges need 2 * 4 = 8 numbers, so four are refused, as is a negative count. The byte ff
    // can never occur in valid UTF-8.
    const Case cases[] = {
        {NetWorkURLType::POST_UseEnergy,
         {std::string("5")},
         "POST_UseEnergy body: value 0 is a string, expected an int"},
        {NetWorkURLType::POST_UseMoneys, {100}, "POST_UseMoneys body: value 1 is missing, expected an int"},
        {NetWorkURLType::POST_UseNormalCharacts, {1, 7}, "value 0 is an int, expected a bool"},
        {NetWorkURLType::POST_UseUnitMerge, {2, std::vector<std::int32_t>{1, 2, 3, 4}}, "2 merges need 8"},
        {NetWorkURLType::POST_UseUnitMerge, {-1, std::vector<std::int32_t>{}}, "counts -1 merges"},
        {NetWorkURLType::POST_PakageStates, {1, true}, "value 1 is a bool, expected a bool array"},
        {NetWorkURLType::POST_SetNickName, {std::string("bad\xff")}, "not valid UTF-8"},
        {NetWorkURLType::End, {}, "outside the endpoint table"},
    };
    for (const Case& c : cases) {
        try {
            NetWorkManager::GetRequestData(c.type, c.values);
            // Reached when nothing was thrown. An exception of another type is not caught here and
            // fails the test through the framework.
            ADD_FAILURE() << c.message;
        } catch (const NetWorkBodyError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

} // namespace

} // namespace network_NetWorkBodyBuilderTest
