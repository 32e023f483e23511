#pragma once
// A bot that plays a whole game through the driver's input path: it buys and opens packs, stacks
// cards into the recipes it knows, keeps food for the year's end, works the producers, sells surplus
// and claims task rewards. Like a player with the recipe book open, it works toward the next realm:
// what that pill takes and the table lacks comes first, in crafting and in the packs it buys. It reads the table from the game's objects but acts only as a player can:
// taps, drags and button presses.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/Math.hpp"

class Driver;
class BasicEntity;

class Autoplay {
public:
    struct Options {
        int maxYears = 30;    ///< stop (alive) after this many years
        bool craft = true;    ///< false: only buy and open packs (the naive player of the balance check)
        uint64_t seed = 0;    ///< for the summary line only
    };
    struct Result {
        int years = 0;         ///< whole years lived through (the year under way at the end does not count)
        int year = 0;          ///< the year under way when the game ended or the bot stopped
        int humans = 0;
        int cards = 0;
        int stones = 0;
        int maxHumanId = 0;    ///< the highest human reached (its realm)
        std::string realm;     ///< that human's name
        int realmRank = 0;     ///< 1 for the lowest human that counts for recipes, 2 for the next...
        std::string ending;    ///< "alive", "starved", "gave up", "stuck"
    };

    Autoplay(Driver& driver, std::ostream& out, Options options);
    /// Plays from the title screen until the game ends or maxYears have passed; one progress line per
    /// year and a summary at the end. 0 when a game was played, 1 when it could not start.
    int Play();
    const Result& result() const { return result_; }

private:
    // One decision: true when it acted (and ran the frames of its action).
    bool Act();
    bool HandleDialogs();
    bool ClaimTask();
    bool OpenPacks();
    bool BuyPack();
    bool SellSurplus(bool mustSell);
    bool BreakIdleStack();
    bool Craft();
    bool WorkProducer();

    /// Drags the cards, top first, into one stack on the first (which stays where it lies).
    bool BuildStack(const std::vector<BasicEntity*>& cards);
    void Sell(BasicEntity* card);
    /// A table point away from every card, pack and the sale zone.
    lk::Vec2 FreeSpot() const;
    void ReportYear();
    void Finish(const std::string& ending);

    Driver& driver_;
    std::ostream& out_;
    Options options_;
    Result result_;
    int lastYear_ = 0;
    std::map<uint64_t, int> breakTries_;  ///< idle stacks the bot tried to take apart, by top uid
};
