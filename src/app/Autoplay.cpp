#include "app/Autoplay.hpp"

#include <ostream>

#include "app/Driver.hpp"

Autoplay::Autoplay(Driver& driver, std::ostream& out) : driver_(driver), out_(out) {}

int Autoplay::Play() {
    out_ << "autoplay: not ready\n";
    return 1;
}
