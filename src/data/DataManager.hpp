#pragma once
// The data store: the twelve tables with their dictionaries (DataTables), the year lookups, the recipe
// tests, the random rolls and the current save record. One per run, on a scene object.
#include <optional>
#include <string>
#include <vector>

#include "data/DataTables.hpp"
#include "data/SaveText.hpp"
#include "data/User.hpp"
#include "platform/Behaviour.hpp"
#include "platform/KeyValueStore.hpp"
#include "platform/Random.hpp"

namespace lk {
struct Sprite;
}

class DataManager : public lk::Behaviour, public DataTables {
public:
    LK_CLONEABLE(DataManager)
    DataManager() = default;
    DataManager(const DataManager& o);
    ~DataManager() override;

    /// Registers the store as the instance (tables are loaded by LoadTables, see SetupData).
    void Awake() override;

    /// The store of this run; nullptr before one was created.
    static DataManager* Instance() { return inst; }

    /// The current save record, changed in place by the game.
    User userData;

    // Year lookups: the first row of Year.Sheet1 (table order) whose "from;to" covers the year.
    int GetYearSatiety(int year) const;
    int GetNowYearSatiety(int year) const;
    int GetYearTime(int year) const;
    /// Base limit of the year plus 5 for every card 20201 and 10 for every card 20202 on the table.
    int GetYearCard(int year) const;
    /// The bonus part of GetYearCard for these item IDs.
    static int CardLimitBonus(const std::vector<int>& itemIds);
    /// Item IDs of every card on the table (EntityManager's GoodIcons); empty without a registry.
    std::vector<int> TableCardIds() const;
    /// The year's row, nullptr when no row covers it.
    const YearEntity* FindYearRow(int year) const;

    /// The card frame of an item type, from the game controller's card atlas (nullptr if unavailable).
    const lk::Sprite* GetTypeSprite(int type) const;
    /// "card1" ... "card9" for an item type.
    static std::string GetTypeSpriteName(int type);

    // Recipe tests. ids: the stack's item IDs, top card first.
    bool GetHasNeedIDS(const std::string& needIDs, const std::vector<int>& ids, int needHuman) const;
    /// First Compose1 row (table order) the stack satisfies, or nullptr.
    const Compose1Entity* GetIsCompose(const std::vector<int>& ids) const;
    /// First Compose3 row the stack satisfies, or nullptr.
    const Compose3Entity* GetIsCompose3(const std::vector<int>& ids) const;
    /// First Compose2 row whose needspecial equals needspecialID exactly and that the stack satisfies.
    const Compose2Entity* GetIsSpecial(const std::string& needspecialID, const std::vector<int>& ids) const;
    /// Type 101 and not item 10100.
    bool IsRecipeHuman(int itemId) const;
    /// IDs of the recipes the book lists and packs reveal (show 1): Compose2 rows, then Compose1 rows.
    std::vector<int> ShownRecipeIds() const;

    // Random rolls. Without a generator they draw from the game controller's _random.
    /// 0 to 3 loot rows of the enemy, in slot order.
    std::vector<const ItemEntity*> GetEnemyDrop(int enemyID);
    std::vector<const ItemEntity*> GetEnemyDrop(int enemyID, lk::Random& rng);
    /// One yield of a producer; nullptr only when the chosen item has no row.
    const ItemEntity* OutPutGetItem(const OutputEntity& row);
    const ItemEntity* OutPutGetItem(const OutputEntity& row, lk::Random& rng);
    /// Returned by GetRemainingRandom when every candidate is excluded: place no recipe card.
    static constexpr int kNoRecipe = -1;
    /// A uniformly drawn element of arr1 not in arr2 (duplicates weigh double), from a fresh generator.
    static int GetRemainingRandom(const std::vector<int>& arr1, const std::vector<int>& arr2);
    static int GetRemainingRandom(const std::vector<int>& arr1, const std::vector<int>& arr2, lk::Random& rng);
    /// The shared generator: GameControll's _random when there is a controller, else a private one.
    lk::Random& SharedRandom();

    // Save record.
    /// Refreshes every card's and pack's position in its record, then writes userData under "localUser".
    void SaveUserData();
    /// Writes the record's text form under key, replacing any earlier value.
    template <class T>
    void SetData(const std::string& key, const T& record) {
        const std::string& text = KeptText(record);
        TraceWrite(key, text);  // before the write: the trace holds every text the store may hold
        lk::KeyValueStore::Get().SetString(key, text);
    }
    /// With LINGKA_SAVE_TRACE=FILE set, appends every text about to be written to FILE, one per line
    /// after its key and a tab, so a test can tell the stored text is one the game wrote.
    static void TraceWrite(const std::string& key, const std::string& text);
    /// The record stored under key; nothing when the key is missing or its text is not a record.
    template <class T>
    static std::optional<T> GetJson(const std::string& key) {
        auto& store = lk::KeyValueStore::Get();
        if (!store.HasKey(key)) return std::nullopt;
        T out;
        std::string error;
        if (!SaveText::Read(store.GetString(key), out, error)) return std::nullopt;
        return out;
    }
    /// Marks a task achieved (once) and refreshes the HUD's task panel. Does not write the record.
    void AddOverTask(int taskID);

    /// Key of the save record, and where an unreadable one is kept so it is not lost.
    static constexpr const char* kUserKey = "localUser";
    static constexpr const char* kBadUserKey = "localUser.bad";
    /// For the title screen: the stored record, or nothing when there is none or it cannot be used
    /// (not a record, or it names items/packs the tables lack). An unusable text is copied to
    /// "localUser.bad" with a log line. Reference checks use the instance's tables when there is one.
    static std::optional<User> LoadStoredUser();
    /// Why a readable record does not fit these tables; empty when it fits.
    std::string CheckUserAgainstTables(const User& user) const;
    /// Most cards and packs a stored record may put on the table. A real game stays far below (the
    /// card limit makes the player sell at every year's end); thousands of piled-up cards would take
    /// minutes to restore.
    static constexpr size_t kMaxStoredCards = 500;
    static constexpr size_t kMaxStoredPacks = 100;
    /// Moves every card and pack lying off the visible table (the main camera's view) back onto it,
    /// whole; false when nothing had to move. Done to every stored record read, with a log line.
    static bool BringOntoTable(User& user);
    /// Largest size a counter of a stored record may have (stones, years, seconds, card numbers, task
    /// IDs, purchase counts): far beyond any real game, far enough below the int limit that the game's
    /// own additions cannot overflow.
    static constexpr int kMaxStoredCount = 100000000;
    /// Brings every counter of the record within +-kMaxStoredCount; false when none was outside.
    static bool ClampCounters(User& user);

private:
    // The game's record takes the kept buffer; any other record a text of its own.
    static const std::string& KeptText(const User& u) { return SaveText::WriteKept(u); }
    template <class T>
    static std::string KeptText(const T& record) {
        return SaveText::Write(record);
    }
    static DataManager* inst;
    lk::Random fallbackRandom_;
};
