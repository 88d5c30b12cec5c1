/*
 * Holds the starting users as one constant table, which the VkStore and VkPlayers constructors
 * read when their tables are new.
 */
#include "server/vk_seed.h"

namespace vandrel::server {

namespace {
// Ids must differ: they are inserted as primary keys, and a repeat would fail the seeding.
constexpr SeedUser kUsers[] = {
    {kSeedPlayer, "Alex", "Morgan", 0},
    {1001, "Анна", "Смирнова", 14},
    {1002, "Boris", "Volkov", 9},
    {1003, "Clara", "Jensen", 22},
    {1004, "Дмитрий", "Орлов", 5},
    {1005, "Elena", "Petrova", 31},
    {1006, "Felix", "Brandt", 3},
    {1007, "Галина", "Соколова", 0},
    {1008, "Hugo", "Lambert", 0},
    {1009, "Irina", "Kuznetsova", 0},
    {1010, "Jonas", "Weber", 0},
    {1011, "Ксения", "Морозова", 0},
    {1012, "Leo", "Martin", 0},
};
}  // namespace

std::span<const SeedUser> seedUsers() { return kUsers; }

}  // namespace vandrel::server
