#pragma once
// A bot that plays a whole game through the driver's input path: it buys and opens packs, stacks
// cards into the recipes it knows, keeps food for the year's end, sells surplus and fights.
#include <iosfwd>

class Driver;

class Autoplay {
public:
    Autoplay(Driver& driver, std::ostream& out);
    /// Plays until the game ends or the year limit; one progress line per year, a summary at the end.
    /// The exit code: 0 when the game ran (however it ended), 1 when it could not start.
    int Play();

private:
    Driver& driver_;
    std::ostream& out_;
};
