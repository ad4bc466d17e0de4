/*
 * Checks the endpoint table without sending anything. Some tests walk every row for rules that
 * hold across the table, such as unique paths and value positions without gaps; others look up
 * single rows or build a key by hand. Positions turns a row's body keys into the indices of the
 * request values they read, and two tests build on it.
 */
#include "network/NetWorkEndpoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace network_NetWorkEndpointsTest {

namespace {

// A numbered key adds one position per number. The order is that of the keys, unsorted, and a row
// without body keys gives an empty list.
std::vector<int> Positions(const NetWorkEndpoint& endpoint) {
    std::vector<int> positions;
    for (const NetWorkBodyKey& key : endpoint.Keys())
        for (int i = 0; i < key.KeyCount(); ++i)
            positions.push_back(key.KeyPosition(i));
    return positions;
}

TEST(NetWorkEndpointsTest, PathsAreUniqueAndGroupedAndMethodsFollowTheNames) {
    std::set<std::string_view> paths;
    for (const NetWorkEndpoint& row : NetWorkEndpoints) {
        const int value = static_cast<int>(row.type);
        const std::string_view name = NetWorkURLTypeName(row.type);
        EXPECT_TRUE(paths.insert(row.path).second) << row.path;
        // The enum value picks the group: 0 is the server time, 1 to 6 are game paths and 7
        // onwards are user paths, so inserting a type early shifts the limits.
        const std::string_view group = value == 0 ? "/GetServerTime" : value <= 6 ? "/game/" : "/user/";
        EXPECT_TRUE(row.path.starts_with(group)) << name << " " << row.path;
        // The prefix match is case-sensitive; POST_ and Post_ names both fall to POST.
        EXPECT_EQ(row.method, name.starts_with("Get_") ? HTTPMethods::GET : HTTPMethods::POST) << name;
    }
    // End has no row, so the lookup gives null. The lookups that are dereferenced at once need a
    // type with a row.
    EXPECT_EQ(FindNetWorkEndpoint(NetWorkURLType::End), nullptr);
    EXPECT_EQ(FindNetWorkEndpoint(NetWorkURLType::POST_UseEnergy)->path, "/user/setEnergy");
}

// Every position an endpoint reads is read once, and the positions run without gaps: from 0, or
// from 2 for the item records, whose values 0 and 1 say whether the row is sent and which item it is.
TEST(NetWorkEndpointsTest, EachEndpointReadsItsPositionsOnceWithoutGaps) {
    for (const NetWorkEndpoint& row : NetWorkEndpoints) {
        std::vector<int> positions = Positions(row);
        std::sort(positions.begin(), positions.end());
        // Sorted positions must equal first + i, which catches both faults: 0, 1, 1 fails at index
        // 2 and 0, 2 fails at index 1.
        const int first = row.shape == NetWorkBodyShape::ItemRecord ? 2 : 0;
        for (std::size_t i = 0; i < positions.size(); ++i)
            EXPECT_EQ(positions[i], first + static_cast<int>(i)) << NetWorkURLTypeName(row.type);
    }
}

TEST(NetWorkEndpointsTest, BodiesWhereTheTableGivesThem) {
    struct Case {
        NetWorkURLType type;
        std::size_t keys;
    };
    // GET requests that still carry a body, and the nested and numbered bodies.
    const Case cases[] = {
        {NetWorkURLType::Get_GameVersion, 1},         {NetWorkURLType::Get_UnitMaxIndex, 1},
        {NetWorkURLType::Get_EquipmentMaxIndex, 1},   {NetWorkURLType::Get_DailyQuest, 1},
        {NetWorkURLType::Get_Achievement, 1},         {NetWorkURLType::Get_DrawItem, 1},
        {NetWorkURLType::Get_PakageStates, 1},        {NetWorkURLType::POST_UseHeroCharacts, 15},
        {NetWorkURLType::POST_UseNormalCharacts, 13}, {NetWorkURLType::POST_UseEquipments, 4},
        {NetWorkURLType::POST_UnitExpAndTickets, 6},  {NetWorkURLType::Post_GrowPass, 11},
        {NetWorkURLType::Post_SetGrowPassInfo, 31},   {NetWorkURLType::Post_SetChapterPassInfo, 25},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Positions(*FindNetWorkEndpoint(c.type)).size(), c.keys) << NetWorkURLTypeName(c.type);

    std::vector<NetWorkURLType> getsWithBody;
    for (const NetWorkEndpoint& row : NetWorkEndpoints)
        if (row.method == HTTPMethods::GET && row.HasBody()) getsWithBody.push_back(row.type);
    EXPECT_EQ(getsWithBody,
              (std::vector<NetWorkURLType>{NetWorkURLType::Get_GameVersion, NetWorkURLType::Get_UnitMaxIndex,
                                           NetWorkURLType::Get_EquipmentMaxIndex, NetWorkURLType::Get_DailyQuest,
                                           NetWorkURLType::Get_Achievement, NetWorkURLType::Get_DrawItem,
                                           NetWorkURLType::Get_PakageStates}));
    EXPECT_FALSE(FindNetWorkEndpoint(NetWorkURLType::POST_OfflineReward)->HasBody());
    EXPECT_TRUE(FindNetWorkEndpoint(NetWorkURLType::POST_UseUnitMerge)->HasBody());
}

TEST(NetWorkEndpointsTest, NumberedKeysExpandInOrder) {
    // Four keys starting at position 2 read positions 2 to 5, so number 3 sits at 2 + 3 = 5.
    const NetWorkBodyKey tickets{"gTicket", RequestValueKind::Int, 2, 4};
    EXPECT_EQ(tickets.KeyCount(), 4);
    EXPECT_EQ(tickets.KeyName(0), "gTicket0");
    EXPECT_EQ(tickets.KeyName(3), "gTicket3");
    EXPECT_EQ(tickets.KeyPosition(3), 5);
    // Without a count the key stands for one value and its name gets no number.
    const NetWorkBodyKey gold{"gold", RequestValueKind::Int, 0};
    EXPECT_EQ(gold.KeyCount(), 1);
    EXPECT_EQ(gold.KeyName(0), "gold");
}

} // namespace

} // namespace network_NetWorkEndpointsTest
