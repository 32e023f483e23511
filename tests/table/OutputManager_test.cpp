/*
 * Checks how many calls of OutputInfoRed it takes before a card counts as spent, and that the
 * tally belongs to the card rather than to the OutputEntity row.
 */
#include "table/OutputManager.hpp"

#include "TableKit.hpp"

TEST(OutputManager, FirstUseNeverUsesAProducerUp) {
    struct Case {
        int times;
        int usesUntilSpent;
    };
    const Case cases[] = {{3, 3}, {2, 2}, {1, 2}, {0, 2}};
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    for (const Case& c : cases) {
        BasicEntity* card = k.Spawn(fx::kWood);
        OutputEntity row;
        row.times = c.times;
        // Counts calls up to and including the first true: with times 1 the first returns false,
        // uses becomes 2, and the second returns true. The limit of 10 ends the loop if true never
        // comes.
        int uses = 1;
        while (!OutputManager::Instance()->OutputInfoRed(&row, card) && uses < 10) ++uses;
        EXPECT_EQ(uses, c.usesUntilSpent) << c.times;
    }
}

TEST(OutputManager, CountsArePerCard) {
    TableKit k;
    ASSERT_TRUE(k.ok()) << k.h.errorText();
    BasicEntity* a = k.Spawn(fx::kField);
    BasicEntity* b = k.Spawn(fx::kField, 3, 0);
    OutputEntity row;
    row.times = 2;
    auto& om = *OutputManager::Instance();
    EXPECT_FALSE(om.OutputInfoRed(&row, a));
    EXPECT_FALSE(om.OutputInfoRed(&row, b));
    EXPECT_TRUE(om.OutputInfoRed(&row, a));
    om.DeleteOutPut(b);
    EXPECT_FALSE(om.OutputInfoRed(&row, b));  // forgotten: starts afresh
}
